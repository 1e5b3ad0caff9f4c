#pragma once
// The name under which the windows and reports show a trader.

#include <string>

// TraderNames[Trader - 1] from the language file when it holds a name there (not empty), else
// "Trader " and the number, so a short name list never leaves a trader unnamed.
std::string TraderDisplayName(int Trader);

#pragma once
// The map statistics export: the current map's county statistics as text.

#include <string>

// "Nr;Name;Route;QML;Fields", then one line per used county 1..16 from
// Counties as it stands (number; name; the three town traders run together;
// quarries, mines and lumber camps run together; fields). Lines end in CR LF.
std::string MapStatsText();

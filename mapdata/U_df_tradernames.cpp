/*
 * Picks a trader's shown name from the language file's list, falling back to a numbered label.
 */
#include "U_df_tradernames.h"

#include "U_df_lang.h"

std::string TraderDisplayName(int Trader) {
  if (Trader >= 1 && std::size_t(Trader) <= TraderNames.size() && !TraderNames[std::size_t(Trader - 1)].empty())
    return TraderNames[std::size_t(Trader - 1)];
  return "Trader " + std::to_string(Trader);
}

/*
 * Builds a semicolon-separated text table of the used counties among slots 1 to 16, with one line
 * per county and CR LF line ends.
 */
#include "U_df_mapstats.h"

#include "U_df_stats.h"

std::string MapStatsText() {
  constexpr const char* LineEnd = "\r\n";
  std::string Text = std::string("Nr;Name;Route;QML;Fields") + LineEnd;
  for (int n = 1; n <= 16; ++n) {
    const Acounty& c = Counties[std::size_t(n)];
    if (!c.Used) continue;
    // The digits of each group are run together, so traders 1, 2 and 3 give "123", and 2 quarries,
    // 0 mines and 1 lumber camp give "201".
    Text += std::to_string(n) + ";" + c.Name + ";" + std::to_string(c.TownTrader[1]) +
            std::to_string(c.TownTrader[2]) + std::to_string(c.TownTrader[3]) + ";" +
            std::to_string(c.Quarries) + std::to_string(c.Mines) + std::to_string(c.Lumbers) +
            ";" + std::to_string(c.Fields) + LineEnd;
  }
  return Text;
}

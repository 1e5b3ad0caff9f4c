/*
 * Maps the three settings onto ini keys: zchrpath and pl8 under Path, textfile under LangFile.
 * When reading, an empty language file name falls back to the default name, and so does one that
 * is not a bare file name; only the second case fills Warning.
 */
#include "U_df_settings.h"

#include "IniFile.h"
#include "Paths.h"

TGameSettings ReadGameSettings(const TIniFile& Ini, std::string& Warning) {
  Warning.clear();
  TGameSettings s;
  s.GameDir = Ini.ReadString("Path", "zchrpath", "");
  s.LangFileName = Ini.ReadString("LangFile", "textfile", "");
  s.Pl8Dir = Ini.ReadString("Path", "pl8", "");
  if (s.LangFileName.empty()) {
    s.LangFileName = DefaultLangFileName;
  } else if (!IsBareFileName(s.LangFileName)) {
    // The setting names a file inside the game directory, never a path elsewhere.
    Warning = "The language file name \"" + s.LangFileName + "\" in " + SettingsFileName +
              " is not a plain file name; \"" + DefaultLangFileName + "\" is used.";
    s.LangFileName = DefaultLangFileName;
  }
  return s;
}

void WriteGameSettings(TIniFile& Ini, const TGameSettings& Settings) {
  Ini.WriteString("Path", "zchrpath", Settings.GameDir);
  Ini.WriteString("Path", "pl8", Settings.Pl8Dir);
  Ini.WriteString("LangFile", "textfile", Settings.LangFileName);
}

#pragma once
// The settings file the editor and the importer share: where the game is, which language file
// it uses and where its graphics are.

#include <string>

class TIniFile;

constexpr const char* SettingsFileName = "ZmEdit.ini";
constexpr const char* DefaultLangFileName = "Zm.ENG";

struct TGameSettings {
  std::string GameDir;
  std::string LangFileName;  // a bare file name inside GameDir
  std::string Pl8Dir;        // empty: derived from GameDir
};

// Reads the three values. An empty language file name becomes "Zm.ENG"; one that is not a bare
// file name does too, and Warning says so (else Warning is empty).
TGameSettings ReadGameSettings(const TIniFile& Ini, std::string& Warning);
// Sets the three values in Ini; the caller writes the file.
void WriteGameSettings(TIniFile& Ini, const TGameSettings& Settings);

#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Text of the game files is bytes, shown as Latin-1 so every byte survives the round trip.
// Paths are UTF-8. These are the conversions between them and QString.
QString BytesToQString(const std::string& bytes);
QStringList BytesToQStringList(const std::vector<std::string>& lines);
// Bytes as a label or message box shows them: a line feed and a carriage return next to each
// other (either order; the editor's texts break lines with LF CR) or either alone is one line
// break, so no line starts with the blank Qt draws for a carriage return.
QString ShownText(const std::string& bytes);
std::string QStringToBytes(const QString& text); // characters above 0xFF become '?'
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

// Equal but for the case of ASCII letters, as names on the game's file system compare.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

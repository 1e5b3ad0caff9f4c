#pragma once

#include <QString>

#include <string>
#include <vector>

// Text of the game files is bytes; the windows show it as Latin-1 so every byte survives the
// round trip.
QString Latin1ToQString(const std::string& Bytes);
std::string QStringToLatin1(const QString& Text);
QStringList Latin1ToQStringList(const std::vector<std::string>& Lines);

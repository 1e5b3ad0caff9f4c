/*
 * Converts between byte strings and QString through Latin-1, which maps each byte 0 to 255 to the
 * code point of the same value.
 */
#include "U_text.h"

#include <QStringList>

QString Latin1ToQString(const std::string& Bytes)
{
    return QString::fromLatin1(Bytes.data(), qsizetype(Bytes.size()));
}

std::string QStringToLatin1(const QString& Text)
{
    // Characters above U+00FF have no Latin-1 byte; toLatin1 turns each into '?'.
    const QByteArray bytes = Text.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QStringList Latin1ToQStringList(const std::vector<std::string>& Lines)
{
    QStringList list;
    list.reserve(qsizetype(Lines.size()));
    for (const std::string& line : Lines)
        list.append(Latin1ToQString(line));
    return list;
}

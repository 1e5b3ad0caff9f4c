/*
 * Converts between the game's byte strings and QString. Text bytes map one-to-one onto Latin-1
 * characters, paths go through UTF-8, and ShownText also folds each line-break pair into one
 * break.
 */
#include "Text.h"

#include <algorithm>

namespace {
char FoldAscii(char c)
{
    // Only 'A' to 'Z' fold, so bytes above 0x7F, such as Latin-1 letters, must match exactly.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string FromByteArray(const QByteArray& b)
{
    return std::string(b.constData(), std::size_t(b.size()));
}
} // namespace

QString BytesToQString(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

QString ShownText(const std::string& bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') {
            // Going through uchar keeps bytes above 0x7F from turning negative, so byte 0xE9
            // becomes U+00E9.
            text += QChar(uchar(c));
            continue;
        }
        text += QChar('\n');
        // Each break swallows at most one following partner byte: "\n\r" and "\r\n" give one
        // break, while "\n\n" and "\r\n\r" give two.
        const char pair = c == '\n' ? '\r' : '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == pair)
            ++i;
    }
    return text;
}

QStringList BytesToQStringList(const std::vector<std::string>& lines)
{
    QStringList list;
    list.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        list.append(BytesToQString(line));
    return list;
}

std::string QStringToBytes(const QString& text)
{
    return FromByteArray(text.toLatin1());
}

QString PathToQString(const std::string& path)
{
    return QString::fromUtf8(path.data(), qsizetype(path.size()));
}

std::string QStringToPath(const QString& path)
{
    return FromByteArray(path.toUtf8());
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    // The size check comes first, so std::equal never reads past the end of b.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

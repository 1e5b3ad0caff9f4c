#include "XwdImage.h"

#include <QFile>

#include <cstdint>

namespace {
// The header: 32-bit words, the most significant byte first as Xvfb writes them (a dump written
// the other way round is read too: its version, 7, tells). Its byte order field is the pixels'.
enum THeaderField {
    HeaderSize = 0,
    FileVersion = 1,
    PixmapFormat = 2,
    Depth = 3,
    Width = 4,
    Height = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    VisualClass = 13,
    ColourCount = 19,
    HeaderFields = 25,
};
constexpr std::uint32_t ZPixmap = 2, TrueColour = 4, LsbFirst = 0;
constexpr int ColourEntrySize = 12;

std::uint32_t Word(const QByteArray& Bytes, int Field, bool Swapped)
{
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.constData()) + 4 * Field;
    const std::uint32_t bigEndian =
        std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    const std::uint32_t littleEndian =
        std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    return Swapped ? littleEndian : bigEndian;
}
} // namespace

QImage ReadXwdFile(const QString& Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 4 * HeaderFields)
        return {};
    // The version is 7 in either byte order.
    const bool swapped = Word(bytes, FileVersion, false) != 7;
    if (Word(bytes, FileVersion, swapped) != 7 || Word(bytes, PixmapFormat, swapped) != ZPixmap
        || Word(bytes, VisualClass, swapped) != TrueColour || Word(bytes, BitsPerPixel, swapped) != 32
        || Word(bytes, ByteOrder, swapped) != LsbFirst || Word(bytes, Depth, swapped) < 24)
        return {};
    const qint64 width = Word(bytes, Width, swapped), height = Word(bytes, Height, swapped);
    const qint64 perLine = Word(bytes, BytesPerLine, swapped);
    const qint64 pixels =
        qint64(Word(bytes, HeaderSize, swapped)) + qint64(Word(bytes, ColourCount, swapped)) * ColourEntrySize;
    if (width <= 0 || height <= 0 || perLine < 4 * width || pixels + perLine * height > bytes.size())
        return {};
    // Pixels of the least significant byte first hold blue, green, red, unused: RGB32's words.
    const QImage view(reinterpret_cast<const uchar*>(bytes.constData()) + pixels, int(width), int(height), int(perLine),
                      QImage::Format_RGB32);
    return view.copy();
}

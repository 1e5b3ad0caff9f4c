/*
 * Encodes a QImage as an uncompressed 32-bit BMP, made of a 14-byte file header and a 40-byte info
 * header followed by the pixels, and writes it through the atomic file writer, either directly or
 * after a save dialog. Pixels go out with the bottom row first as blue, green, red and a fourth
 * byte that holds alpha only when the image has an alpha channel, and 0 otherwise.
 */
#include "Bmp32.h"

#include "Dialogs.h"
#include "FileIO.h"

namespace {
// Little-endian, as BMP header fields are: 0x1234 goes out as 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
} // namespace

std::vector<std::uint8_t> EncodeBmp32(const QImage& image)
{
    const bool withAlpha = image.hasAlphaChannel();
    // A 4-byte-per-pixel format lets each scan line be read as QRgb values.
    const QImage src = image.convertToFormat(withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const std::uint32_t w = std::uint32_t(src.width());
    const std::uint32_t h = std::uint32_t(src.height());
    // Rows of 4-byte pixels need no padding, so the pixel block is exactly w*h*4; e.g. 128 x 128
    // gives 65536 bytes and a file of 65590.
    const std::uint32_t pixelBytes = w * h * 4;
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize;

    std::vector<std::uint8_t> out;
    out.reserve(offset + pixelBytes);
    // BITMAPFILEHEADER
    out.push_back('B');
    out.push_back('M');
    PutU32(out, offset + pixelBytes);
    PutU32(out, 0);
    PutU32(out, offset);
    // BITMAPINFOHEADER
    PutU32(out, InfoHeaderSize);
    PutU32(out, w);
    PutU32(out, h); // positive height: rows bottom-up
    PutU16(out, 1);
    PutU16(out, 32);
    PutU32(out, 0); // BI_RGB
    PutU32(out, pixelBytes);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);

    // Bottom-up order matches the positive height written in the header.
    for (int y = int(h) - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (std::uint32_t x = 0; x < w; ++x) {
            const QRgb p = row[x];
            out.push_back(std::uint8_t(qBlue(p)));
            out.push_back(std::uint8_t(qGreen(p)));
            out.push_back(std::uint8_t(qRed(p)));
            out.push_back(withAlpha ? std::uint8_t(qAlpha(p)) : 0);
        }
    }
    return out;
}

bool WriteBmp32(const std::string& path, const QImage& image, std::string* error)
{
    return WriteFileAtomic(path, EncodeBmp32(image), error);
}

void SaveBmp32As(FileDialogSpec& dialog, const QImage& image, const std::string& caption)
{
    std::string path, error;
    if (!Dialogs().SaveFile(dialog, path))
        return;
    // A cancelled dialog writes nothing and shows no message.
    if (!WriteBmp32(path, image, &error))
        Dialogs().Message(caption, error);
}

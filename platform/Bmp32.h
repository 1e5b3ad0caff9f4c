#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

// Writer for 32-bit BMP files (Qt writes only 24-bit ones). Reading is done with QImage.

// BITMAPFILEHEADER + BITMAPINFOHEADER, 32 bpp, BI_RGB, rows bottom-up, pixels B G R X where X is
// the alpha of images with an alpha channel and 0 for opaque formats.
std::vector<std::uint8_t> EncodeBmp32(const QImage& image);
bool WriteBmp32(const std::string& path, const QImage& image, std::string* error);

struct FileDialogSpec;

// The save dialog as the caller left it, then image written where the user chose; a failed
// write is shown in a message box under caption. Nothing happens on cancel.
void SaveBmp32As(FileDialogSpec& dialog, const QImage& image, const std::string& caption);

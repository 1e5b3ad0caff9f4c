#include "BitmapFile.h"

#include "Dialogs.h"
#include "FileIO.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <climits>
#include <vector>

namespace {
bool HasSize(const QSize& Size, int Width, int Height)
{
    return (Width <= 0 || Size.width() == Width) && (Height <= 0 || Size.height() == Height);
}

// The caller's sentence for a bitmap of another size, or one naming the file and both sizes.
std::string SizeFault(const std::string& Path, const QSize& Size, int Width, int Height,
                      const std::string& SizeMessage)
{
    if (!SizeMessage.empty())
        return SizeMessage;
    return "The bitmap " + Path + " is " + std::to_string(Size.width()) + " x " + std::to_string(Size.height())
         + " pixels, not " + std::to_string(Width) + " x " + std::to_string(Height) + ".";
}
} // namespace

bool ReadBitmapFile(const std::string& Path, int Width, int Height, QImage& Bitmap, std::string& Error,
                    const std::string& SizeMessage)
{
    std::vector<std::uint8_t> data;
    if (!ReadWholeFile(Path, data, &Error))
        return false;
    const std::string unreadable = "The file " + Path + " is not a bitmap that can be read.";
    if (data.empty() || data.size() > std::size_t(INT_MAX)) {
        Error = unreadable;
        return false;
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header's size first: a small file may claim a huge picture, and decoding it only to
    // refuse its size would cost that picture's memory and time.
    const QSize claimed = reader.size();
    if (claimed.isValid() && !HasSize(claimed, Width, Height)) {
        Error = SizeFault(Path, claimed, Width, Height, SizeMessage);
        return false;
    }
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) {
        Error = unreadable;
        return false;
    }
    // Again on the picture, for a format whose header gives no size.
    if (!HasSize(picture.size(), Width, Height)) {
        Error = SizeFault(Path, picture.size(), Width, Height, SizeMessage);
        return false;
    }
    Bitmap = picture.convertToFormat(QImage::Format_RGB32);
    return true;
}

bool OpenBitmapFile(FileDialogSpec& Dialog, const std::string& Caption, int Width, int Height, QImage& Bitmap,
                    const std::string& SizeMessage)
{
    Dialog.defaultExt = "bmp";
    Dialog.filter = "Bitmap|*.bmp";
    std::string path, error;
    if (!Dialogs().OpenFile(Dialog, path))
        return false;
    if (!ReadBitmapFile(path, Width, Height, Bitmap, error, SizeMessage)) {
        Dialogs().Message(Caption, error);
        return false;
    }
    return true;
}

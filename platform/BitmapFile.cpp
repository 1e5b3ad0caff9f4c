#include "BitmapFile.h"

#include "Dialogs.h"
#include "FileIO.h"

#include <climits>
#include <vector>

bool ReadBitmapFile(const std::string& Path, int Width, int Height, QImage& Bitmap, std::string& Error)
{
    std::vector<std::uint8_t> data;
    if (!ReadWholeFile(Path, data, &Error))
        return false;
    QImage picture;
    if (data.empty() || data.size() > std::size_t(INT_MAX) || !picture.loadFromData(data.data(), int(data.size())) || picture.isNull()) {
        Error = "The file " + Path + " is not a bitmap that can be read.";
        return false;
    }
    if ((Width > 0 && picture.width() != Width) || (Height > 0 && picture.height() != Height)) {
        Error = "The bitmap " + Path + " is " + std::to_string(picture.width()) + " x "
              + std::to_string(picture.height()) + " pixels, not " + std::to_string(Width) + " x "
              + std::to_string(Height) + ".";
        return false;
    }
    Bitmap = picture.convertToFormat(QImage::Format_RGB32);
    return true;
}

bool OpenBitmapFile(FileDialogSpec& Dialog, const std::string& Caption, int Width, int Height, QImage& Bitmap)
{
    Dialog.defaultExt = "bmp";
    Dialog.filter = "Bitmap|*.bmp";
    std::string path, error;
    if (!Dialogs().OpenFile(Dialog, path))
        return false;
    if (!ReadBitmapFile(path, Width, Height, Bitmap, error)) {
        Dialogs().Message(Caption, error);
        return false;
    }
    return true;
}

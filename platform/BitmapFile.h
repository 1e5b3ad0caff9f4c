#pragma once

#include <QImage>

#include <string>

// Reading a bitmap the user chose (any depth QImage reads). Writing is Bmp32's.

// The picture of the file at Path as Format_RGB32. A Width or Height above 0 is the size the
// caller needs, checked against the file's header before the picture is decoded. False with one
// sentence naming the file and the fault (unreadable, not a picture, another size; SizeMessage,
// when given, is the sentence for another size); Bitmap is left untouched then.
bool ReadBitmapFile(const std::string& Path, int Width, int Height, QImage& Bitmap, std::string& Error,
                    const std::string& SizeMessage = {});

struct FileDialogSpec;

// Dialog set to bitmaps and opened, then the chosen file read as ReadBitmapFile reads it; a file
// it refuses is shown in a message box under Caption. False on cancel or refusal.
bool OpenBitmapFile(FileDialogSpec& Dialog, const std::string& Caption, int Width, int Height, QImage& Bitmap,
                    const std::string& SizeMessage = {});

#pragma once
// A screen picture in the X Window Dump format, as Xvfb keeps its screen in a file (-fbdir).

#include <QImage>
#include <QString>

// The picture in the dump at Path, RGB32; null where the file is missing, short or not a 24- or
// 32-bit true-colour dump in pixels of 32 bits.
QImage ReadXwdFile(const QString& Path);

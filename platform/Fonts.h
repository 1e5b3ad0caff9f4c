#pragma once
// The one face the programs draw every text in, windows and pictures alike: the windows are laid
// out for it, and a map picture holds the same pixels on every machine that has it.

#include <QFont>
#include <QString>

// DejaVu Sans (Debian's fonts-dejavu-core), also where the game's windows named Tahoma. Where it is
// missing, fontconfig's sans-serif stands in.
inline const QString ProgramFace = QStringLiteral("DejaVu Sans");

// The programs' face at Points, fixed in pixels for 96 dpi so drawings do not depend on the screen,
// and hinted the same whatever the desktop's hint style is, so no text changes its width with it.
QFont ProgramFont(double Points);

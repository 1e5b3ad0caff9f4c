#pragma once

#include <QFont>
#include <QString>

// A font whose size in points is fixed in pixels for 96 dpi, so drawings do not depend on the screen.
QFont FontAtPoints(const QString& family, double points);

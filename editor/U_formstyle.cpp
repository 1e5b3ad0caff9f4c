#include "U_formstyle.h"

#include <QWidget>

void SetClientSize(QWidget* Form, int Width, int Height, bool Fixed)
{
    if (Fixed)
        Form->setFixedSize(Width, Height);
    else
        Form->resize(Width, Height);
}

#include "U_formstyle.h"

#include <QWidget>

#include "ScreenPlacement.h"

void SetClientSize(QWidget* Form, int Width, int Height, bool Fixed)
{
    if (Fixed)
        Form->setFixedSize(Width, Height);
    else
        Form->resize(Width, Height);
    // A shown form that grows keeps inside the screen as a form being shown does.
    if (Form->isVisible())
        KeepOnScreen(Form);
}

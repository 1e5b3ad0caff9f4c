/*
 * Builds the Town Values dialog with three spinners side by side. The first runs 1..6 starting at
 * 1, and the others run 0..6 starting at 0. OK accepts and Cancel rejects; setting and reading the
 * values is left to the caller.
 */
#include "U_tv.h"

#include <QPushButton>

#include "Controls.h"
#include "U_formstyle.h"

Ttvform* tvform = nullptr;

Ttvform::Ttvform(QWidget* parent) : QDialog(parent, FormBorder::SingleSystemMenu)
{
    setWindowTitle("Town Values");
    SetClientSize(this, 200, 100, true);
    // These are pointers to the member fields, so the loop stores each new spinner in UpDown1..3.
    // Columns start at 16, 76 and 136.
    TUpDown** spinners[] = {&UpDown1, &UpDown2, &UpDown3};
    for (int i = 0; i < 3; ++i) {
        *spinners[i] = new TUpDown(this);
        (*spinners[i])->setGeometry(16 + 60 * i, 16, 48, 21);
        (*spinners[i])->SetMin(i == 0 ? 1 : 0);
        (*spinners[i])->SetMax(6);
        (*spinners[i])->SetPosition(i == 0 ? 1 : 0);
    }
    Button1 = new QPushButton("OK", this);
    Button1->setGeometry(16, 64, 75, 25);
    Button2 = new QPushButton("Cancel", this);
    Button2->setGeometry(108, 64, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

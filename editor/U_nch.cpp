#include "U_nch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "U_formstyle.h"

Tnchform* nchform = nullptr;

Tnchform::Tnchform(QWidget* parent) : QDialog(parent, FormBorder::DialogWithClose)
{
    setWindowTitle("Change Name");
    SetClientSize(this, 245, 128, false);
    ed_name = new QLineEdit(this);
    ed_name->setGeometry(56, 15, 121, 21);
    bt_gen = new QPushButton("Random", this);
    bt_gen->setGeometry(184, 14, 55, 23);
    bt_gen->hide();
    genpanel = new QWidget(this);
    genpanel->setGeometry(8, 42, 229, 40);
    const char* captions[] = {"Prefix", "Infix", "Suffix"};
    QPushButton** buttons[] = {&bt_pre, &bt_in, &bt_suf};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], genpanel);
        label->move(8 + 76 * i, 0);
        *buttons[i] = new QPushButton("Reroll", genpanel);
        (*buttons[i])->setGeometry(8 + 76 * i, 16, 60, 22);
    }
    genpanel->hide();
    Button1 = new QPushButton("OK", this);
    Button2 = new QPushButton("Cancel", this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_gen, &QPushButton::clicked, this, [this] { bt_genClick(); });
    connect(bt_pre, &QPushButton::clicked, this, [this] { bt_preClick(); });
    connect(bt_in, &QPushButton::clicked, this, [this] { bt_inClick(); });
    connect(bt_suf, &QPushButton::clicked, this, [this] { bt_sufClick(); });
    Button1->setGeometry(40, 95, 75, 25);
    Button2->setGeometry(128, 95, 75, 25);
    FormCreate();
}

void Tnchform::FormCreate()
{
    FPrefixes.clear();
    FInfixes.clear();
    FSuffixes.clear();
}

void Tnchform::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tnchform::FormShow()
{
    genpanel->hide();
    ed_name->setFocus();
    // TODO(name dialog): height and "Random" by name kind.
}

void Tnchform::LoadNameParts()
{
    // TODO(name dialog): read "names.txt" beside the program.
    FGenAvailable = false;
}

void Tnchform::RollAll()
{
    RollPrefix();
    RollInfix();
    RollSuffix();
}

void Tnchform::RollPrefix()
{
    // TODO(name dialog)
}

void Tnchform::RollInfix()
{
    // TODO(name dialog)
}

void Tnchform::RollSuffix()
{
    // TODO(name dialog)
}

void Tnchform::BuildName(int)
{
    // TODO(name dialog)
}

void Tnchform::bt_genClick()
{
    RollAll();
    BuildName(0);
    genpanel->show();
}

void Tnchform::bt_preClick()
{
    RollPrefix();
    BuildName(1);
}

void Tnchform::bt_inClick()
{
    RollInfix();
    BuildName(2);
}

void Tnchform::bt_sufClick()
{
    RollSuffix();
    BuildName(3);
}

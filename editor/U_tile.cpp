#include "U_tile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "Controls.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Ttileform* tileform = nullptr;

Ttileform::Ttileform(QWidget* parent) : QWidget(parent, FormBorder::ToolWithClose)
{
    setWindowTitle("tileform");
    SetClientSize(this, 232, 427, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    layout->addWidget(PaintBox1, 1);
    StatusBar1 = new TStatusBar({50, 50, 50}, this);
    layout->addWidget(StatusBar1);

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(189);
    layout->addWidget(Panel1);
    Label3 = new QLabel("Current Frame", Panel1);
    Label3->move(8, 4);
    ed_fr = new QLineEdit("0", Panel1);
    ed_fr->setReadOnly(true);
    ed_fr->setGeometry(8, 20, 49, 21);
    ud_fr = new TUpDown(Panel1);
    ud_fr->SetMax(139);
    ud_fr->hide();
    ud_fr->setEnabled(false);
    rd_ttp = new TRadioGroup("Type", Panel1);
    rd_ttp->SetItems({"Base", "Roads", "Mtns", "Towns", "Castles"});
    rd_ttp->setGeometry(64, 0, 80, 118);
    rd_ttp->SetItemIndex(0);
    rd_ttp->OnClick = [this] { rd_ttpClick(); };
    Memo1 = new TMemo(Panel1);
    Memo1->setReadOnly(true);
    Memo1->setGeometry(152, 4, 72, 56);
    QLabel** labels[] = {&lm0, &lm1, &lm2, &lm3, &lm4, &lm5, &lext};
    for (int i = 0; i < 7; ++i) {
        *labels[i] = new QLabel(Panel1);
        (*labels[i])->setGeometry(8 + (i / 4) * 112, 122 + (i % 4) * 16, 112, 16);
    }
    Label1 = new QLabel("Framecount", Panel1);
    Label1->hide();
    ed_frcnt = new QLineEdit(Panel1);
    ed_frcnt->hide();
    Label2 = new QLabel("PxSize", Panel1);
    Label2->hide();
    ed_px = new QLineEdit("4", Panel1);
    ed_px->hide();
    Ud_px = new TUpDown(Panel1);
    Ud_px->SetMin(1);
    Ud_px->SetMax(16);
    Ud_px->SetPosition(4);
    Ud_px->hide();
    Ud_px->setEnabled(false);

    FormCreate();
}

void Ttileform::FormCreate()
{
    FLastFrame = -1;
}

void Ttileform::SetFrameRange(int Set)
{
    if (Set < 0 || Set >= int(TileSets.size()))
        return;
    const int count = TileSets[std::size_t(Set)].Count;
    ud_fr->SetMax(count - 1);
    ed_frcnt->setText(QString::number(count));
}

void Ttileform::InspectCell(int, int)
{
    // TODO(tile inspector): show the cell's tile.
}

void Ttileform::ShowSeaNeighbourhood(int, int)
{
    // TODO(tile inspector): the 3 x 3 sea pattern.
}

void Ttileform::PaintBox1Paint(QPainter& Canvas)
{
    Canvas.fillRect(PaintBox1->rect(), palette().window());
    // TODO(tile inspector): the magnified tile.
}

void Ttileform::rd_ttpClick()
{
    SetFrameRange(rd_ttp->ItemIndex());
    PaintBox1->repaint();
}

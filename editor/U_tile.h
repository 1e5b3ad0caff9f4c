#pragma once
// The tile inspector: one tile of the current tile sets magnified, the cell it came from and the
// raw plane values of the cell under the mouse (written by the map window).

#include <QWidget>

class QLabel;
class QLineEdit;
class QPainter;
class TMemo;
class TPaintBox;
class TRadioGroup;
class TStatusBar;
class TUpDown;

class Ttileform : public QWidget {
public:
    explicit Ttileform(QWidget* parent = nullptr);

    TPaintBox* PaintBox1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* ed_fr = nullptr;
    TUpDown* ud_fr = nullptr;
    TRadioGroup* rd_ttp = nullptr;
    TMemo* Memo1 = nullptr;
    QLabel *lm0 = nullptr, *lm1 = nullptr, *lm2 = nullptr, *lm3 = nullptr, *lm4 = nullptr,
           *lm5 = nullptr, *lext = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* ed_frcnt = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* ed_px = nullptr;
    TUpDown* Ud_px = nullptr;

    int FLastFrame = -1;

    void FormCreate();
    void InspectCell(int x, int y);
    // Frame range of tile set Set (0..4): largest frame TileCount - 1, count text TileCount.
    void SetFrameRange(int Set);
    void ShowSeaNeighbourhood(int x, int y);
    void PaintBox1Paint(QPainter& Canvas);
    void rd_ttpClick();
};

extern Ttileform* tileform;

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
struct TTileImage;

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
    // The frame shown, as InspectCell set it: ud_fr clamps to the set's range, but a number the
    // set does not hold must show no tile rather than the last one.
    int FFrame = 0;

    void FormCreate();
    void LayOutPanel();
    void InspectCell(int x, int y);
    // Frame range of tile set Set (0..4): largest frame TileCount - 1, count text TileCount.
    void SetFrameRange(int Set);
    // Three lines for rows y-1..y+1: "4 " open sea, "X " anything else, "- " off the map.
    void ShowSeaNeighbourhood(int x, int y);
    // Black box, then Image (nullptr: none) with every stored pixel a px x px square.
    void DrawTileMagnified(QPainter& Canvas, const TTileImage* Image, int px);
    void PaintBox1Paint(QPainter& Canvas);
    void rd_ttpClick();
};

extern Ttileform* tileform;

#pragma once
// The trade-route window: the current map as a coloured overview for editing a trader's stops
// (mode 1), the AI's expected first counties (mode 2) and the climate zones (mode 3).

#include <QImage>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPainter;
class TMemo;
class TOwnerDrawListBox;
class TPaintBox;
class TRadioGroup;
class TStatusBar;

class Ttraderform : public QWidget {
public:
    explicit Ttraderform(QWidget* parent = nullptr);

    QLabel* lb_desc = nullptr;
    QListWidget* selbox = nullptr;
    TRadioGroup* rd_view = nullptr;
    TOwnerDrawListBox* lb_climate = nullptr;
    QCheckBox* cb_exall = nullptr;
    TMemo* Memo1 = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;

    QImage FViewBmp;
    int FCellPx = 6;
    int FMode = 1;
    int FAIPick1 = 0, FAIPick2 = 0;

    void FormCreate();
    void SetMode(int Mode, int View);
    void Redraw();
    void DrawGridView();
    void DrawDiamondView();
    void ClearView();
    void PredictAIExpansion();
    void PaintBox1Paint(QPainter& Canvas);
};

extern Ttraderform* traderform;

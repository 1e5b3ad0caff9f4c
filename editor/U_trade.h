#pragma once
// The trade-route window: the current map as a coloured overview for editing a trader's stops
// (mode 1), the AI's expected first counties (mode 2) and the climate zones (mode 3). It owns its
// overview bitmap; the map is read from the model when a view is drawn.

#include <QImage>
#include <QPoint>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QMouseEvent;
class QPainter;
class QRect;
class TMemo;
class TOwnerDrawListBox;
class TPaintBox;
class TRadioGroup;
class TStatusBar;

// The cell under paint-box pixel Pixel: in the grid view CellPx screen pixels a cell, in the
// diamond view CellPx div 2 screen pixels a bitmap pixel, a cell covering the two bitmap pixels
// (x - y + 64, x + y) and (x - y + 64, x + y + 1). Pixels of no cell give a cell off the map.
QPoint GridViewCell(QPoint Pixel, int CellPx);
QPoint DiamondViewCell(QPoint Pixel, int CellPx);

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

    // The main window's openers: mode 1 "Traderoutes", 2 AI preferences, 3 climate zones, each
    // in the diamond view, shown beside the map window (not modal).
    void Open(int Mode);

    void FormCreate();
    // The window set up for Mode 1..3 and View drawn (0 grid, else diamond); the list's choice
    // is lost (mode 3: summer).
    void SetMode(int Mode, int View);
    void Redraw();
    void DrawGridView();
    void DrawDiamondView();
    void ClearView();
    void PredictAIExpansion();
    // Labels in paint-box pixels at the town anchor of County; nothing for county 0 or a county
    // without a town on the map.
    void DrawGridLabel(QPainter& Canvas, int County, const QString& Text);
    void DrawDiamondLabel(QPainter& Canvas, int County, const QString& Text);

    void selboxClick();
    void rd_viewClick();
    void PaintBox1MouseDown(QMouseEvent* Event);
    void PaintBox1MouseMove(QMouseEvent* Event);
    void PaintBox1Paint(QPainter& Canvas);
    void lb_climateDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected);
    void cb_exallClick();

    // The list's selected row, -1 for none (a current row that is not selected is no choice).
    int SelectedRow() const;
    // Mode 1: the selected trader 1..6, else 0. Mode 2: the county of the selected start, else 0.
    int SelectedTrader() const;
    int SelectedStartDomain() const;
    // Mode 3: 2 summer, 4 winter, 0 when no season is selected.
    int SelectedSeason() const;

private:
    void DrawCurrentView();
    bool GridViewShown() const;
    QPoint CellAt(QPoint Pixel) const;
    void ShowCellInStatus(QPoint Cell);
    void FillTraders();
    void FillStarts();

    bool Filling = false; // the list is refilled from code: no click
};

extern Ttraderform* traderform;

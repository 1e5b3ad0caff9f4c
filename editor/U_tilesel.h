#pragma once
// The tile palette: one of the four tile sheets; a pick sets SelectedTile, frames the item and
// gives the map window its cursor preview. Only items the sheet shows can be picked: a place
// without one (or whose tiles the loaded sets lack) keeps the previous selection.

#include <QImage>
#include <QWidget>

#include "U_tilesel_sheets.h"

class QMouseEvent;
class QPainter;
class QScrollArea;
class QShowEvent;
class TImage;
class TPaintBox;

class Ttileselectform : public QWidget {
public:
    explicit Ttileselectform(QWidget* parent = nullptr);

    QScrollArea* SheetView = nullptr; // holds Image1; scrolls where the screen cannot show it whole
    TPaintBox* Image1 = nullptr; // shows Image1Picture, a copy of the current sheet
    QImage Image1Picture;
    TImage* frameImage = nullptr; // highlight frame; Tag = footprint it was drawn for
    QImage FFrameBmp;
    int FTileset = 0; // 0 base, 1 roads, 2 mountains, 3 buildings

    void FormCreate();
    void ShowTileset(int Group);
    void SelectTile(int Item, int Scale);
    void Image1MouseDown(QMouseEvent* Event);
    void PickAt(int X, int Y, int Scale);
    void MarkGridTile(int Columns, int Item, int Scale);
    void MarkAt(int Left, int Top, int Item);
    void SetFrameSize(int Scale, int Size);
    void FormShortCut(int Key, bool& Handled);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    // The client area as large as the sheet, as far as the screen allows.
    void FitToSheet();
    // The selection steps shared by a pick and SelectTile; ForceFrame redraws the frame even when
    // its footprint is unchanged.
    void SelectItem(const TSheetItem& Item, int Scale, bool ForceFrame);
};

extern Ttileselectform* tileselectform;

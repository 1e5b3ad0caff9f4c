#pragma once
// Number labels over map cells, drawn on a bitmap's canvas: county numbers,
// the Domain view's county layer and trader numbers. Fonts are sized in
// points at 96 dpi in the canvas's default face and drawn without
// antialiasing, so a label's pixels are exactly its colour. Positions are
// the top-left (X, Y) of the cell's 58*Scale x 30*Scale box, pixels.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

QFont LabelFont(int Points);

// Text measured in the painter's font and placed with its top-left at
// (X + (58*Scale - w) div 2, Y + (30*Scale - h) div 2); with Fill the text's
// rectangle is filled in that colour first.
void PaintCellText(QPainter& Painter, int X, int Y, int Scale, const QString& Text, QRgb TextColour,
                   const QRgb* Fill = nullptr);

// " n " at 2*Scale + 6 points in DomainColor(n, DomainColorScheme); Filled:
// black text on that colour. Nothing for county 0.
void PaintDomainNumber(QPainter& Painter, int X, int Y, int Number, int Scale, bool Filled);
// The Domain view's layer: "n", unfilled, same font and colour. Nothing for 0.
void PaintCountyNumber(QPainter& Painter, int X, int Y, int Number, int Scale);
// A town part's trader number at 2*Scale + 12 points in
// DomainColor(Trader + 8, TraderColorScheme). Nothing for 0.
void PaintTraderNumber(QPainter& Painter, int X, int Y, int Trader, int Scale);

/*
 * Draws number labels centred in a map cell's box. LabelFont gives the program font with
 * antialiasing off. PaintCellText centres text, measured in whatever font the painter already
 * holds, and draws it. The three Paint…Number routines set a font sized from Scale, pick a colour
 * with DomainColor and pass both to PaintCellText; each draws nothing for the number 0.
 */
#include "U_df_labels.h"

#include <QFontMetrics>
#include <QRect>

#include "Fonts.h"
#include "U_df_colors.h"
#include "U_df_model.h"
#include "U_df_tiles.h"

QFont LabelFont(int Points) {
  QFont Font = ProgramFont(Points);
  Font.setStyleStrategy(QFont::NoAntialias);
  return Font;
}

void PaintCellText(QPainter& Painter, int X, int Y, int Scale, const QString& Text, QRgb TextColour,
                   const QRgb* Fill) {
  const QFontMetrics Metrics = Painter.fontMetrics();
  const int w = Metrics.horizontalAdvance(Text), h = Metrics.height();
  // Integer halves centre the text; with TileWidth 58, Scale 1 and a text 20 pixels wide, Left is
  // X + 19. A text wider than the box gives a negative offset and starts left of X.
  const int Left = X + (TileWidth * Scale - w) / 2, Top = Y + (TileHeight * Scale - h) / 2;
  // The fill covers the same w by h rectangle the text occupies, so a filled label is a solid
  // block behind its digits.
  if (Fill) Painter.fillRect(QRect(Left, Top, w, h), QColor(*Fill));
  Painter.setPen(QColor(TextColour));
  // drawText takes the baseline, so adding the ascent puts the text's top edge at Top.
  Painter.drawText(QPoint(Left, Top + Metrics.ascent()), Text);
}

// Scale 1 gives 8 points, Scale 2 gives 10.
static int CountyLabelPoints(int Scale) { return 2 * Scale + 6; }

void PaintDomainNumber(QPainter& Painter, int X, int Y, int Number, int Scale, bool Filled) {
  if (Number == 0) return;
  Painter.setFont(LabelFont(CountyLabelPoints(Scale)));
  const QRgb Colour = DomainColor(Number, DomainColorScheme);
  const QString Text = QStringLiteral(" %1 ").arg(Number);
  if (Filled)
    PaintCellText(Painter, X, Y, Scale, Text, qRgb(0, 0, 0), &Colour);
  else
    PaintCellText(Painter, X, Y, Scale, Text, Colour);
}

void PaintCountyNumber(QPainter& Painter, int X, int Y, int Number, int Scale) {
  if (Number == 0) return;
  Painter.setFont(LabelFont(CountyLabelPoints(Scale)));
  PaintCellText(Painter, X, Y, Scale, QString::number(Number),
                DomainColor(Number, DomainColorScheme));
}

void PaintTraderNumber(QPainter& Painter, int X, int Y, int Trader, int Scale) {
  if (Trader == 0) return;
  // The colour index is the trader number plus 8, so trader 1 uses DomainColor(9,
  // TraderColorScheme).
  Painter.setFont(LabelFont(2 * Scale + 12));
  PaintCellText(Painter, X, Y, Scale, QString::number(Trader),
                DomainColor(Trader + 8, TraderColorScheme));
}

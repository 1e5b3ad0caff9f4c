#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

// A row of text panels along the bottom of a window; every panel but the last has a fixed width,
// the last one takes the rest. No panel's text ever widens the bar or its window.
class TStatusBar : public QWidget {
public:
    TStatusBar(const std::vector<int>& PanelWidths, QWidget* parent = nullptr);

    int PanelCount() const { return int(Panels.size()); }
    void SetPanelText(int Panel, const QString& Text); // a panel that does not exist is ignored
    QString PanelText(int Panel) const;

    // A fixed panel grown to show Widest whole; as designed where that fits.
    void FitPanelTo(int Panel, const QString& Widest);
    // The last panel breaks its text onto further lines, between "name: value" pairs, where a bar
    // Width pixels wide cannot show it on one; the bar grows in height to hold Widest.
    void WrapLastPanel(const QString& Widest, int Width);

private:
    // The text as the panel shows it: a wrapping panel keeps each "name: value" together.
    QString Shown(const QString& Text) const;

    std::vector<QLabel*> Panels;
    std::vector<QString> Texts;
    bool Wraps = false;
};

#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

// A row of text panels along the bottom of a window; every panel but the last has a fixed width,
// the last one takes the rest.
class TStatusBar : public QWidget {
public:
    TStatusBar(const std::vector<int>& PanelWidths, QWidget* parent = nullptr);

    int PanelCount() const { return int(Panels.size()); }
    void SetPanelText(int Panel, const QString& Text); // a panel that does not exist is ignored
    QString PanelText(int Panel) const;

private:
    std::vector<QLabel*> Panels;
};

#include "U_statusbar.h"

#include <QHBoxLayout>
#include <QLabel>

TStatusBar::TStatusBar(const std::vector<int>& PanelWidths, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    for (std::size_t i = 0; i < PanelWidths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i + 1 < PanelWidths.size())
            panel->setFixedWidth(PanelWidths[i]);
        layout->addWidget(panel, i + 1 < PanelWidths.size() ? 0 : 1);
        Panels.push_back(panel);
    }
    setFixedHeight(19);
}

void TStatusBar::SetPanelText(int Panel, const QString& Text)
{
    if (Panel >= 0 && Panel < PanelCount())
        Panels[std::size_t(Panel)]->setText(Text);
}

QString TStatusBar::PanelText(int Panel) const
{
    return Panel >= 0 && Panel < PanelCount() ? Panels[std::size_t(Panel)]->text() : QString();
}

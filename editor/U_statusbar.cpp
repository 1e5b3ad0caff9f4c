/*
 * Lays out sunken labels in a row and keeps each panel's text apart from what its label shows, so
 * the last panel can show a variant. FitPanelTo and WrapLastPanel put a sample text in, measure
 * it, then restore the stored text. Shown adds non-breaking spaces only after WrapLastPanel has
 * turned wrapping on.
 */
#include "U_statusbar.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {
constexpr int BarHeight = 19, Margin = 1, Spacing = 2;
}

TStatusBar::TStatusBar(const std::vector<int>& PanelWidths, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Spacing);
    for (std::size_t i = 0; i < PanelWidths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        const bool last = i + 1 == PanelWidths.size();
        // The last panel ignores its size hint and gets stretch 1, so it takes the leftover width
        // and its text cannot widen the bar.
        if (last)
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        else
            panel->setFixedWidth(PanelWidths[i]);
        layout->addWidget(panel, last ? 1 : 0);
        Panels.push_back(panel);
        // Texts runs parallel to Panels, index for index.
        Texts.emplace_back();
    }
    setFixedHeight(BarHeight);
}

void TStatusBar::SetPanelText(int Panel, const QString& Text)
{
    if (Panel < 0 || Panel >= PanelCount())
        return;
    Texts[std::size_t(Panel)] = Text;
    // Only the last panel's text goes through Shown.
    Panels[std::size_t(Panel)]->setText(Panel + 1 == PanelCount() ? Shown(Text) : Text);
}

QString TStatusBar::PanelText(int Panel) const
{
    return Panel >= 0 && Panel < PanelCount() ? Texts[std::size_t(Panel)] : QString();
}

void TStatusBar::FitPanelTo(int Panel, const QString& Widest)
{
    // The last panel is refused too, as it has no fixed width to grow.
    if (Panel < 0 || Panel + 1 >= PanelCount())
        return;
    QLabel* panel = Panels[std::size_t(Panel)];
    panel->setText(Widest);
    const int needed = panel->sizeHint().width();
    panel->setText(Texts[std::size_t(Panel)]);
    // The width never shrinks: it is the larger of the current and the measured one.
    panel->setFixedWidth(std::max(panel->width(), needed));
}

void TStatusBar::WrapLastPanel(const QString& Widest, int Width)
{
    // Needs at least one panel.
    QLabel* last = Panels.back();
    Wraps = true;
    last->setWordWrap(true);
    last->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With Width 400 and two fixed panels of 50: 400 - 2 - 52 - 52 = 294 pixels for the last
    // panel.
    int room = Width - 2 * Margin;
    for (std::size_t i = 0; i + 1 < Panels.size(); ++i)
        room -= Panels[i]->width() + Spacing;
    last->setText(Shown(Widest));
    // At least 1, so heightForWidth is never asked about a zero or negative width.
    const int needed = last->heightForWidth(std::max(room, 1));
    last->setText(Shown(Texts.back()));
    setFixedHeight(std::max(BarHeight, needed + 2 * Margin));
}

QString TStatusBar::Shown(const QString& Text) const
{
    if (!Wraps)
        return Text;
    QString shown = Text;
    // "X: 1 Y: 2" becomes "X:" NBSP "1 Y:" NBSP "2", so a wrap can only break between "1" and "Y".
    return shown.replace(QStringLiteral(": "), QStringLiteral(":") + QChar(QChar::Nbsp));
}

#include "CaptionsFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>

#include <algorithm>
#include <sstream>

namespace {
// A widget as the fault lines name it: its class (the windows' components carry no object names).
QString NameOf(const QWidget* W)
{
    return QString::fromLatin1(W->metaObject()->className());
}

// The widget's rectangle in the coordinates of its window.
QRect InWindow(const QWidget* W)
{
    return QRect(W->mapTo(W->window(), QPoint(0, 0)), W->size());
}

// True when an opaque widget stacked above W, or above a box that holds it, covers it whole: the
// user does not see it.
bool Covered(const QWidget* W, const QWidget* Window)
{
    const QRect rect = InWindow(W);
    for (const QWidget* w = W; w != Window && w->parentWidget(); w = w->parentWidget()) {
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisibleTo(Window) && above->autoFillBackground()
                && InWindow(above).contains(rect))
                return true;
        }
    }
    return false;
}

// The rectangle the style draws a button's caption in.
QRect CaptionRect(const QAbstractButton* Button)
{
    QStyleOptionButton option;
    option.initFrom(Button);
    option.text = Button->text();
    option.icon = Button->icon();
    option.iconSize = Button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(Button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(Button))
        element = QStyle::SE_RadioButtonContents;
    return Button->style()->subElementRect(element, &option, Button);
}

// Why Widget's caption does not show whole; empty when it does or it has none.
std::string CaptionFault(const QWidget* Widget)
{
    const QFontMetrics metrics(Widget->font());
    std::ostringstream why;
    if (const auto* button = qobject_cast<const QAbstractButton*>(Widget)) {
        if (button->text().isEmpty())
            return {};
        // A check box or radio item needs the width of its indicator and text (its size hint) and
        // the height of the taller; a push button its text inside the frame (its hint adds a
        // style's minimum width).
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        const bool indicator = check || qobject_cast<const QRadioButton*>(button);
        QSize need = metrics.size(Qt::TextShowMnemonic, button->text());
        QRect room = CaptionRect(button);
        if (indicator) {
            const int mark = button->style()->pixelMetric(
                check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight, nullptr, button);
            need = QSize(button->sizeHint().width(), std::max(need.height(), mark));
            room = button->rect();
        }
        if (need.width() > room.width() || need.height() > room.height())
            why << "needs " << need.width() << "x" << need.height() << ", has " << room.width() << "x" << room.height();
    } else if (const auto* label = qobject_cast<const QLabel*>(Widget)) {
        if (label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            return {};
        const QRect room = label->contentsRect();
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        const QSize need =
            metrics.boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000), flags, label->text()).size();
        if (need.width() > room.width() || need.height() > room.height())
            why << "needs " << need.width() << "x" << need.height() << ", has " << room.width() << "x" << room.height();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(Widget)) {
        if (group->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        if (!group->rect().contains(title))
            why << "title needs " << title.right() + 1 << " of " << group->width();
    }
    return why.str();
}

bool HasCaption(const QWidget* W)
{
    return qobject_cast<const QAbstractButton*>(W) || qobject_cast<const QLabel*>(W) || qobject_cast<const QGroupBox*>(W);
}

QString CaptionText(const QWidget* W)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(W))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(W))
        return l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(W))
        return g->title();
    return {};
}

} // namespace

void CheckCaptions(QWidget* Window, const std::string& Name, std::vector<std::string>& Faults)
{
    QCoreApplication::processEvents();
    // Each fault once, in the first state that shows it.
    const auto report = [&](const QWidget* W, const std::string& Why) {
        const std::string what = NameOf(W).toStdString() + " \"" + CaptionText(W).toStdString() + "\" " + Why;
        for (const std::string& known : Faults)
            if (known.size() >= what.size() && known.compare(known.size() - what.size(), what.size(), what) == 0)
                return;
        Faults.push_back(Name + ": " + what);
    };
    std::vector<const QWidget*> shown;
    for (const QWidget* w : Window->findChildren<QWidget*>()) {
        if (!HasCaption(w) || !w->isVisibleTo(Window) || CaptionText(w).isEmpty() || Covered(w, Window))
            continue;
        const std::string fault = CaptionFault(w);
        if (!fault.empty())
            report(w, fault);
        // Inside every box that holds it, up to the window or a scrolled view.
        for (const QWidget* box = w->parentWidget(); box; box = box->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea*>(box->parentWidget()))
                break;
            if (!InWindow(box).contains(InWindow(w))) {
                report(w, "is cut by " + NameOf(box).toStdString());
                break;
            }
            if (box == Window)
                break;
        }
        if (!qobject_cast<const QGroupBox*>(w))
            shown.push_back(w);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (InWindow(shown[i]).intersects(InWindow(shown[j])))
                report(shown[i], "overlaps " + NameOf(shown[j]).toStdString() + " \"" + CaptionText(shown[j]).toStdString() + "\"");
}

void CheckCaptionsOnEveryTab(QWidget* Window, const std::string& Name, std::vector<std::string>& Faults)
{
    const QList<QTabWidget*> tabs = Window->findChildren<QTabWidget*>();
    CheckCaptions(Window, Name, Faults);
    for (QTabWidget* tab : tabs) {
        if (!tab->isVisibleTo(Window))
            continue;
        const int before = tab->currentIndex();
        for (int page = 0; page < tab->count(); ++page) {
            if (page == before)
                continue;
            tab->setCurrentIndex(page);
            CheckCaptions(Window, Name + " tab \"" + tab->tabText(page).toStdString() + "\"", Faults);
        }
        tab->setCurrentIndex(before);
    }
}

std::string FaultLines(const std::vector<std::string>& Faults)
{
    std::string all;
    for (const std::string& f : Faults)
        all += f + "\n";
    return all;
}

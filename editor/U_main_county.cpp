// The county list's commands: starting positions, the town's trader order and values, and the
// exchange of two county numbers.
#include "U_main.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QVariant>

#include <array>

#include "Controls.h"
#include "Dialogs.h"
#include "Text.h"
#include "U_county_exchange.h"
#include "U_df.h"
#include "U_dialogactive.h"
#include "U_dselect.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_paintbox.h"
#include "U_tv.h"

namespace {
constexpr const char* StartCaption = "Startpos";
constexpr const char* TownsCaption = "Towns";
constexpr const char* InvalidCounty = "Invalid County Nr!";
// "Switch Trader Order": the five orders after the current one, as indexes into t1 t2 t3.
constexpr std::array<std::array<int, 3>, 5> TraderOrders{{{0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

using TTownValues = std::array<int, 3>;

TTownValues TownValuesOf(int County)
{
    TTownValues t{};
    GetTownValues(t[0], t[1], t[2], County);
    return t;
}

QString DigitsText(const TTownValues& t)
{
    return QString::number(t[0]) + QString::number(t[1]) + QString::number(t[2]);
}

// The items of "Switch Trader Order" without its separator: the current order, then the five others.
QList<QAction*> TraderOrderItems(const QMenu* Menu)
{
    QList<QAction*> items;
    for (QAction* a : Menu->actions())
        if (!a->isSeparator())
            items.push_back(a);
    return items;
}

} // namespace

void Tmainform::Startposition1Click(QAction* Sender)
{
    if (!MapLoaded)
        return;
    const int k = Sender ? Sender->data().toInt() : 0;
    const int row = SelectedCountyRow();
    if (row <= 0) {
        Dialogs().Message(StartCaption, InvalidCounty);
        return;
    }
    if (k < 1 || k > StartPositionCount)
        return;
    // The position stays where it was unless the county has a castle to take it.
    if (!HasStartCastle(row)) {
        Dialogs().Message(StartCaption, "No Castle found!");
        return;
    }
    ClearStartPosition(k);
    SetStartPosition(k, row);
    ctybox->viewport()->update();
}

void Tmainform::SetTraderOrderCaptions()
{
    const QList<QAction*> items = TraderOrderItems(SwitchTraderOrder1);
    if (items.size() != int(TraderOrders.size()) + 1)
        return;
    const TTownValues t = TownValuesOf(SelectedCountyRow());
    items[0]->setText("Current: " + DigitsText(t));
    for (std::size_t i = 0; i < TraderOrders.size(); ++i) {
        const TTownValues order{t[std::size_t(TraderOrders[i][0])], t[std::size_t(TraderOrders[i][1])],
                                t[std::size_t(TraderOrders[i][2])]};
        QAction* item = items[int(i) + 1];
        item->setText(DigitsText(order));
        // The order travels as data: a caption is for reading, not for parsing back.
        item->setData(QVariantList{order[0], order[1], order[2]});
    }
}

void Tmainform::SwitchTraderClick(QAction* Sender)
{
    if (!MapLoaded)
        return;
    const int row = SelectedCountyRow();
    if (!Sender || row < 0)
        return;
    const QVariantList data = Sender->data().toList();
    if (data.size() != 3)
        return;
    TTownValues order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = data[qsizetype(i)].toInt();
        // One digit each, as the caption shows them.
        if (order[i] < 0 || order[i] > 9)
            return;
    }
    if (order == TTownValues{})
        return;
    SetTownValues(order[0], order[1], order[2], row);
    MarkAllTraderRoutesDirty();
    if (ViewMode == 2)
        RenderMap(MapScale);
}

void Tmainform::SetTownvalues1Click()
{
    if (!MapLoaded)
        return;
    const int row = SelectedCountyRow();
    if (row <= 0) {
        Dialogs().Message(TownsCaption, InvalidCounty);
        return;
    }
    TDialogActive active(DialogActive);
    const TTownValues t = TownValuesOf(row);
    tvform->UpDown1->SetPosition(t[0]); // cannot go below 1
    tvform->UpDown2->SetPosition(t[1]);
    tvform->UpDown3->SetPosition(t[2]);
    if (tvform->exec() != QDialog::Accepted)
        return;
    SetTownValues(tvform->UpDown1->Position(), tvform->UpDown2->Position(), tvform->UpDown3->Position(), row);
    MarkAllTraderRoutesDirty();
    RenderMap(MapScale);
}

void Tmainform::p_SwitchDomainNrClick()
{
    if (!MapLoaded)
        return;
    const int a = SelectedCountyRow();
    if (a <= 0)
        return;
    const std::string nameA = QStringToBytes(ctybox->item(a)->text());
    domselectform->setWindowTitle("Switch Domain " + QString::number(a) + " to:");
    domselectform->dombox->SetItems(ctybox->Items());
    if (domselectform->exec() != QDialog::Accepted)
        return;
    const int b = SelectedListRow(domselectform->dombox);
    if (b < 0 || b >= ctybox->Count())
        return;
    const std::string nameB = QStringToBytes(domselectform->dombox->item(b)->text());

    // Unlike the county list, the picker's row 0 is county 0, the land of no county.
    ExchangeCountyCells(a, b);
    std::string error;
    if (!SetCountyName(CurrentMap, a, nameB, error) || !SetCountyName(CurrentMap, b, nameA, error))
        Dialogs().Message("Switch Domain", error);
    ctybox->item(a)->setText(BytesToQString(Counties[std::size_t(a)].Name));
    ctybox->item(b)->setText(BytesToQString(Counties[std::size_t(b)].Name));
    ctybox->viewport()->update();
    // Towns changed county: the routes through them are rebuilt when next shown.
    MarkAllTraderRoutesDirty();
    RefreshMinimap();
    DrawOverlays(MapScale);
    mapform->mapbox->update();
}

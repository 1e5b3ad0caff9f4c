// Adding and removing a trader's stop at a town.
#include "U_main.h"

#include <QListWidget>

#include "U_df.h"
#include "U_trsel.h"

namespace {
constexpr const char* TradeStopCaption = "Traderoute";

bool IsTrader(int Trader)
{
    return Trader >= 1 && Trader <= TraderCount;
}

// Trader into the town's first free slot, when there is one, and onto the map.
void PutIntoFreeSlot(int Domain, int Trader)
{
    // When no slot in 1..3 is free, no slot changes, but the town's traders are still written back
    // to the map.
    const int slot = FirstFreeTownTrader(Domain);
    if (slot >= 1 && slot <= 3)
        Counties[std::size_t(Domain)].TownTrader[std::size_t(slot)] = Trader;
    WriteTownTraders(Domain);
}
} // namespace

void Tmainform::AddTradeStop(int Domain, int Trader)
{
    // A trader number out of range, or a county index outside the records, is ignored without a
    // message.
    if (!IsTrader(Trader) || Domain < 0 || Domain >= CountyRecords)
        return;
    if (TownHasTrader(Domain, Trader)) {
        Dialogs().Message(TradeStopCaption, "Tradestop already exists at this Town for this Trader");
        return;
    }
    // With all three slots taken, the user must first pick one of the three traders to drop, from
    // the trselform list.
    if (CountTownTraders(Domain) == 3) {
        if (!Dialogs().Question(TradeStopCaption, "This Town already has 3 traderoutes. Do you want to remove one?"))
            return;
        trselform->trbox->clear();
        for (int k = 1; k <= 3; ++k)
            trselform->trbox->addItem(QString::number(Counties[std::size_t(Domain)].TownTrader[std::size_t(k)]));
        // The list's current row is not a choice: focusing the list makes its first row current.
        if (trselform->exec() != QDialog::Accepted || trselform->trbox->selectedItems().size() != 1)
            return;
        // The dropped trader is read back from the row's text. A slot that held 0 reads as 0 and
        // fails IsTrader, so no list is marked.
        const int dropped = trselform->trbox->selectedItems().front()->text().toInt();
        RemoveTownTrader(Domain, dropped);
        if (IsTrader(dropped))
            TraderListDirty[std::size_t(dropped)] = true;
    }
    // The trader's list is marked dirty before the slot is written, so the refresh below rebuilds
    // its route when it is the one shown.
    TraderListDirty[std::size_t(Trader)] = true;
    PutIntoFreeSlot(Domain, Trader);
    RefreshTraderView();
}

void Tmainform::RemoveTradeStop(int Domain, int Trader)
{
    if (!IsTrader(Trader) || Domain < 0 || Domain >= CountyRecords)
        return;
    if (!TownHasTrader(Domain, Trader)) {
        Dialogs().Message(TradeStopCaption, "Tradestop does not exist here for this Trader.");
        return;
    }
    RemoveTownTrader(Domain, Trader);
    TraderListDirty[std::size_t(Trader)] = true;
    RefreshTraderView();
}

void Tmainform::RefreshTraderView()
{
    // Outside the Traders view nothing is redrawn here; the change shows on the next render.
    if (ViewMode != 2)
        return;
    // Only the shown trader's list is rebuilt now. Other dirty lists wait until their trader is
    // chosen.
    if (TraderFilter >= 1 && TraderFilter <= TraderCount && TraderListDirty[std::size_t(TraderFilter)])
        UpdateFilteredRoute();
    RenderMap(MapScale);
}

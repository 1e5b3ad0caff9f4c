// The map list, the county list and their shared popup menu; renaming a map or a county.
#include "U_main.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <functional>

#include "Controls.h"
#include "Guarded.h"
#include "Text.h"
#include "U_df.h"
#include "U_countyrow.h"
#include "U_dialogactive.h"
#include "U_map.h"
#include "U_nch.h"
#include "U_paintbox.h"

namespace {
constexpr int CountyListTag = 5, MapListTag = 15;
constexpr const char* RenameCaption = "Change Name";

// Mouse presses on a list's rows, seen before the list handles them.
class TListPressHook : public QObject {
public:
    TListPressHook(QWidget* Viewport, std::function<bool(QMouseEvent*)> OnPress)
        : QObject(Viewport), OnPress(std::move(OnPress))
    {
        Viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick)
            return OnPress(static_cast<QMouseEvent*>(Event));
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<bool(QMouseEvent*)> OnPress;
};

// The map list. Its highlight must stay on the current map, so every key or mouse release that
// leaves it elsewhere (Home, End, the pages, the list's own type-ahead search, a drag) is handed to
// OnUserInput after the list has moved; a plain click comes first through itemClicked.
class TMapListBox : public QListWidget {
public:
    TMapListBox(QWidget* Parent, std::function<void()> OnUserInput)
        : QListWidget(Parent), OnUserInput(std::move(OnUserInput))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* Event) override
    {
        QListWidget::keyPressEvent(Event);
        OnUserInput();
    }
    // Type-ahead text composed by an input method searches the list as typed keys do.
    void inputMethodEvent(QInputMethodEvent* Event) override
    {
        QListWidget::inputMethodEvent(Event);
        OnUserInput();
    }
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        QListWidget::mouseReleaseEvent(Event);
        OnUserInput();
    }

private:
    std::function<void()> OnUserInput;
};

// The name dialog for a name of Kind (1 county, 0 map) with its length limit; true with the name
// the dialog accepted.
bool AskForName(bool& DialogActive, int Kind, int MaxLength, std::string& Name)
{
    nchform->ed_name->clear();
    TDialogActive active(DialogActive);
    nchform->FNameKind = Kind;
    nchform->ed_name->setMaxLength(MaxLength);
    if (nchform->exec() != QDialog::Accepted)
        return false;
    std::string error;
    return nchform->AcceptableName(Name, error);
}
} // namespace

void Tmainform::BuildLists()
{
    QWidget* client = centralWidget();
    Label1 = new QLabel("Maplist (Kingdoms)", client);
    mapbox = new TMapListBox(client, [this] {
        // A row the input moved to is chosen as by a click; Ctrl+Space or a Ctrl+click can
        // unselect the current row, which keeps its highlight.
        const int row = mapbox->currentRow();
        if (row < 0)
            return;
        if (row != CurrentMap)
            mapboxClick();
        else if (!mapbox->item(row)->isSelected())
            mapbox->setCurrentRow(row);
    });
    Label2 = new QLabel("Domains in Map", client);
    ctybox = new TOwnerDrawListBox(client);
    ctybox->SetItemHeight(CountyRowHeight);
    ctybox->OnDrawItem = [this](QPainter& p, int i, const QRect& r, bool s) { ctyboxDrawItem(p, i, r, s); };

    QObject::connect(mapbox, &QListWidget::itemClicked, this, [this] { mapboxClick(); });
    ctybox->OnClick = [this] { ctyboxClick(); };
    QObject::connect(ctybox, &QListWidget::itemDoubleClicked, this, [this] { ctyboxDblClick(); });

    // The popup opens on the right press itself; the lists offer no context menu of their own.
    mapbox->setContextMenuPolicy(Qt::PreventContextMenu);
    ctybox->setContextMenuPolicy(Qt::PreventContextMenu);
    new TListPressHook(ctybox->viewport(), [this](QMouseEvent* e) {
        if (e->button() != Qt::RightButton)
            return false;
        if (e->type() == QEvent::MouseButtonPress) {
            const QPoint at = e->position().toPoint();
            ctyboxMouseDown(e->button(), at.x(), at.y());
            OpenListPopup(CountyListTag, e->globalPosition().toPoint());
        }
        return true;
    });
    // A right press on the map list leaves its selection alone: the popup acts on the selected map.
    new TListPressHook(mapbox->viewport(), [this](QMouseEvent* e) {
        if (e->button() != Qt::RightButton)
            return false;
        if (e->type() == QEvent::MouseButtonPress)
            OpenListPopup(MapListTag, e->globalPosition().toPoint());
        return true;
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addSeparator();
    p_changename = AddMenuItem(PopupMenu1, "Change Name", &Tmainform::p_changenameClick);
    p_Startposition = PopupMenu1->addMenu("Starting Position");
    static const char* const positions[StartPositionCount] = {"1", "2", "3", "4", "5"};
    for (int k = 1; k <= StartPositionCount; ++k)
        AddMenuItem(p_Startposition, positions[k - 1], &Tmainform::Startposition1Click, k);
    PopupMenu1->addSeparator();
    SwitchTraderOrder1 = PopupMenu1->addMenu("Switch Trader Order");
    SwitchTraderOrder1->addAction("123");
    SwitchTraderOrder1->addSeparator();
    for (const char* order : {"132", "213", "231", "312", "321"})
        AddMenuItem(SwitchTraderOrder1, order, &Tmainform::SwitchTraderClick, 0);
    SwitchTraderOrder1->menuAction()->setVisible(false);
    SetTownvalues1 = AddMenuItem(PopupMenu1, "Set Townvalues", &Tmainform::SetTownvalues1Click);
    SetTownvalues1->setVisible(false);
    p_SwitchDomainNr = AddMenuItem(PopupMenu1, "Switch Domain Nr...", &Tmainform::p_SwitchDomainNrClick);
    p_SwitchDomainNr->setVisible(false);
}

void Tmainform::mapboxClick()
{
    const int row = mapbox->currentRow();
    if (row < 0)
        return;
    if (!ActivateMap(row)) {
        // The refused slot (past the end of the maps data file) must not look current.
        mapbox->setCurrentRow(CurrentMap);
        return;
    }
    mapform->mapbox->update();
}

void Tmainform::FillCountyList(int Map)
{
    ctybox->clear();
    CountyNames.clear();
    for (int i = CountyNamesPerMap * Map; i <= CountyNamesPerMap * Map + 16; ++i) {
        const std::string& name = AllCountyNames[std::size_t(i)];
        ctybox->AddItem(BytesToQString(name));
        CountyNames.push_back(name);
        Counties[std::size_t(i - CountyNamesPerMap * Map)].Name = name;
    }
    ctybox->SetItemIndex(1);
}

int Tmainform::SelectedCountyRow() const
{
    const int row = SelectedListRow(ctybox);
    return row < ShownCountyRows ? row : -1;
}

void Tmainform::ctyboxClick()
{
    const int row = SelectedCountyRow();
    if (row < 0 || EditType != EditDomains)
        return;
    mapform->SetCursorDomainLabel(DomainOfRow(row), MapScale);
}

void Tmainform::ctyboxDblClick()
{
    const int row = SelectedCountyRow();
    if (row < 0)
        return;
    const int county = DomainOfRow(row);
    // No man's land has no record: it is in use where any cell holds it.
    const Acounty* record = county < CountyRecords ? &Counties[std::size_t(county)] : nullptr;
    if (record && !record->Used)
        return;
    TPoint target{-1, -1};
    if (record && record->Towns == 1 && InMap(record->TownPos.x, record->TownPos.y))
        target = record->TownPos;
    for (int x = 0; x < MapSize && target.x < 0; ++x)
        for (int y = 0; y < MapSize; ++y)
            if (MapCells.Domain[x][y] == county) {
                target = {x, y};
                break;
            }
    if (target.x < 0)
        return;
    mapform->ScrollToCell(std::max(target.x - 6, 0), std::max(target.y - 6, 0));
    mapform->mapbox->update();
}

void Tmainform::ctyboxDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool)
{
    const int county = DomainOfRow(Index);
    DrawCountyRowStart(Canvas, Rect, county, county, ctybox->ItemHeight());
    QFont font = Canvas.font();
    bool start = false;
    for (int k = 1; k <= StartPositionCount; ++k)
        if (StartDomain[std::size_t(k)] == Index) {
            font.setBold(true);
            Canvas.setFont(font);
            DrawCountyRowText(Canvas, Rect, 25, QString::number(k));
            start = true;
        }
    font.setBold(start);
    Canvas.setFont(font);
    DrawCountyRowText(Canvas, Rect, 42, BytesToQString(CurrentCountyName(Index)));
    font.setBold(false);
    Canvas.setFont(font);
}

void Tmainform::ctyboxMouseDown(Qt::MouseButton Button, int X, int Y)
{
    if (Button != Qt::RightButton)
        return;
    const QModelIndex under = ctybox->indexAt(QPoint(X, Y));
    ctybox->SetItemIndex(under.isValid() ? under.row() : -1);
}

void Tmainform::OpenListPopup(int ListTag, QPoint Global)
{
    // Without a map the lists are empty: nothing to rename, no county to give a position.
    if (!MapLoaded)
        return;
    PopupTag = ListTag;
    RunGuarded("Popup", [this] { PopupMenu1Popup(); });
    PopupMenu1->popup(Global);
}

void Tmainform::PopupMenu1Popup()
{
    p_changename->setVisible(true);
    bool startItems = false, switchItem = false;
    if (PopupTag == CountyListTag) {
        const int row = SelectedCountyRow();
        const Acounty* record = row >= 0 ? &Counties[std::size_t(row)] : nullptr;
        if (record && record->Used && record->Towns == 1) {
            startItems = true;
            switchItem = row > 0;
            if (switchItem)
                SetTraderOrderCaptions();
        }
    }
    p_Startposition->menuAction()->setVisible(startItems);
    p_SwitchDomainNr->setVisible(switchItem);
}

void Tmainform::p_changenameClick()
{
    if (!MapLoaded)
        return;
    std::string name, error;
    if (PopupTag == CountyListTag) {
        const int row = SelectedCountyRow();
        if (row < 0 || !AskForName(DialogActive, 1, MaxCountyNameLength, name))
            return;
        if (!SetCountyName(CurrentMap, row, name, error))
            Dialogs().Message(RenameCaption, error);
        ctybox->item(row)->setText(BytesToQString(CurrentCountyName(row)));
        ctybox->viewport()->update();
    } else if (PopupTag == MapListTag) {
        const int row = SelectedListRow(mapbox);
        if (row < 0 || !AskForName(DialogActive, 0, MaxMapNameLength, name))
            return;
        TStringList list = MapListItems();
        list[std::size_t(row)] = name;
        // The language image first: a refused list leaves the map list as it was.
        if (!SetLangNameList(LangEntryMapNames, list, error)) {
            Dialogs().Message(RenameCaption, error);
            return;
        }
        LangDirty = true;
        MapNames = list;
        mapbox->item(row)->setText(BytesToQString(name));
        mapbox->viewport()->update();
    }
}

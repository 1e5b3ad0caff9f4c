// The map list, the county list and their shared popup menu.
#include "U_main.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>

#include "Controls.h"
#include "U_df.h"
#include "U_map.h"
#include "U_minimap.h"
#include "U_paintbox.h"
#include "Text.h"

void Tmainform::BuildLists()
{
    QWidget* client = centralWidget();
    Label1 = new QLabel("Maplist (Kingdoms)", client);
    Label1->setGeometry(8, 4, 120, 16);
    mapbox = new QListWidget(client);
    mapbox->setGeometry(8, 20, 120, 160);
    Label2 = new QLabel("Domains in Map", client);
    Label2->setGeometry(136, 4, 134, 16);
    ctybox = new TOwnerDrawListBox(client);
    ctybox->SetItemHeight(13);
    ctybox->setGeometry(136, 20, 134, 230);
    ctybox->OnDrawItem = [this](QPainter& p, int i, const QRect& r, bool s) { ctyboxDrawItem(p, i, r, s); };

    QObject::connect(mapbox, &QListWidget::itemClicked, this, [this] { mapboxClick(); });
    ctybox->OnClick = [this] { ctyboxClick(); };
    QObject::connect(ctybox, &QListWidget::itemDoubleClicked, this, [this] { ctyboxDblClick(); });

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
    if (!ActivateMap(row))
        return;
    mapform->mapbox->update();
    minform->update();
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

void Tmainform::ctyboxClick()
{
    // TODO(county list): county brush label.
}

void Tmainform::ctyboxDblClick()
{
    // TODO(county list): scroll the map window to the county.
}

void Tmainform::ctyboxDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool)
{
    // TODO(county list): swatch, number, start position and name.
    Canvas.fillRect(Rect, Canvas.brush());
    if (QListWidgetItem* item = ctybox->item(Index))
        Canvas.drawText(Rect.adjusted(42, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, item->text());
}

void Tmainform::PopupMenu1Popup()
{
    // TODO(county list): item visibility by the list the popup opened on.
}

void Tmainform::p_changenameClick()
{
    // TODO(county list)
}

void Tmainform::Startposition1Click(QAction*)
{
    // TODO(county list)
}

void Tmainform::SwitchTraderClick(QAction*)
{
    // TODO(county list)
}

void Tmainform::SetTownvalues1Click()
{
    // TODO(county list)
}

void Tmainform::p_SwitchDomainNrClick()
{
    // TODO(county list)
}

void Tmainform::SetTraderOrderCaptions()
{
    // TODO(county list)
}

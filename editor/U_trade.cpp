/*
 * Runs one tool window in three modes that share a description label, a list, a view choice and a
 * 64-cell square paint box: 1 trade routes, 2 a prediction of the AI's first domains, 3 climate
 * zones. SetMode sets each mode's texts and controls, refills the list, then draws the grid or
 * diamond view. The Filling flag is set while the list is refilled, so the selection signals
 * raised by that refill do not reach selboxClick. Only mode 1 changes data, adding or removing a
 * trade stop for the clicked town's domain. The climate legend is owner-drawn, with columns
 * measured from its font.
 */
#include "U_trade.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "Colour.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Text.h"
#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_main.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Ttraderform* traderform = nullptr;

namespace {
// The descriptions break their lines with a line feed followed by a carriage return.
constexpr const char* TradeRoutesText
    = "A Town can be connected to three traderoutes.\n\rLeftclick: Add \n\rRightclick: Remove ";
constexpr const char* AIText = "At the start the AI prefers Domains where town-to-town distance is closest.\n\r"
                               "(and odd Domain numbers).";
constexpr const char* ClimateText = "Climate depends on Domain numbers and is only different in summer and winter.";
constexpr int SwatchLeft = 20, SwatchWidth = 20, ValueRight = 17, RangeLeft = 42;
constexpr int ColumnWidth = 121; // the list, the view choice and the legend; the description 5 less

// The legend's columns: as designed (value ending at 17, swatch from 20, range from 42), moved
// right by what the widest value needs beyond 17 at the list's font.
struct TLegendColumns {
    int ValueRight, SwatchLeft, RangeLeft;
};

// Suppose the widest value text is 21 px. The shift is then 4 and the columns become 21, 24 and
// 46. If the widest is 15 px, the designed 17, 20 and 42 stay.
TLegendColumns LegendColumns(const QFontMetrics& Metrics)
{
    int widest = 0;
    for (int row = 0; row < ClimateRows; ++row)
        widest = std::max(widest, Metrics.horizontalAdvance(QString::number(ClimateValue(row))));
    const int shift = std::max(0, widest - ValueRight);
    return {ValueRight + shift, SwatchLeft + shift, RangeLeft + shift};
}

QString LegendRangeText(int Row, int Season)
{
    const std::string range = ClimateRangeText(Row, Season);
    // A row without a range gives an empty string. It adds no width here, and lb_climateDrawItem
    // draws no text for it.
    return range.empty() ? QString() : QStringLiteral("Domains ") + BytesToQString(range);
}

// A legend row's width that shows the range text of either season whole.
int LegendRowWidth(const QFontMetrics& Metrics)
{
    int widest = 0;
    // Both seasons are measured, so switching between summer and winter in mode 3 never needs a
    // wider column.
    for (const int season : {ClimateSummer, ClimateWinter})
        for (int row = 0; row < ClimateRows; ++row)
            widest = std::max(widest, Metrics.horizontalAdvance(LegendRangeText(row, season)));
    return LegendColumns(Metrics).RangeLeft + widest;
}
} // namespace

Ttraderform::Ttraderform(QWidget* parent) : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::SingleSystemMenu);
    setWindowTitle("Traderoutes");
    lb_climate = new TOwnerDrawListBox(this);
    // The left column as designed, wider where the legend's rows need it at the window's font.
    const int column = std::max(ColumnWidth, LegendRowWidth(lb_climate->fontMetrics()) + 2 * lb_climate->frameWidth());
    lb_desc = new QLabel(this);
    lb_desc->setWordWrap(true);
    lb_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Designed 82 high; as high as the longest description needs at the window's font, the
    // controls below moved down by as much.
    int desc = 82;
    // Each description is wrapped at the label's width, column - 5; the 1000-pixel height only
    // bounds the measurement. The tallest one decides `down`, which moves the list, the view
    // choice and the legend together.
    for (const char* text : {TradeRoutesText, AIText, ClimateText})
        desc = std::max(desc, fontMetrics()
                                  .boundingRect(QRect(0, 0, column - 5, 1000), Qt::TextWordWrap, ShownText(text))
                                  .height());
    const int down = desc - 82;
    lb_desc->setGeometry(0, 0, column - 5, desc);
    selbox = new QListWidget(this);
    // The list starts 4 pixels below the description's designed 82-pixel height.
    selbox->setGeometry(0, 86 + down, column, 120);
    selbox->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(selbox, &QListWidget::itemSelectionChanged, this, [this] {
        if (!Filling)
            selboxClick();
    });
    rd_view = new TRadioGroup("Map", this);
    rd_view->SetItems({"View 1", "View 2"});
    // Designed 60 high; as high as its two items need at the window's font.
    rd_view->setGeometry(0, 210 + down, column, std::max(60, rd_view->sizeHint().height()));
    rd_view->OnClick = [this] { rd_viewClick(); };
    lb_climate->SetItemHeight(16);
    lb_climate->SetItems({"4", "2", "0", "-2", "-4", "-6", "-8", "-10", "-12"});
    lb_climate->setGeometry(0, 210 + down, column, 150);
    // The legend only displays colours and ranges; its rows are painted by lb_climateDrawItem.
    lb_climate->setEnabled(false);
    lb_climate->OnDrawItem = [this](QPainter& p, int i, const QRect& r, bool s) { lb_climateDrawItem(p, i, r, s); };
    lb_climate->hide();
    cb_exall = new QCheckBox("Exclude Startpositions", this);
    cb_exall->setChecked(true);
    QObject::connect(cb_exall, &QCheckBox::clicked, this, [this] { cb_exallClick(); });
    cb_exall->hide();
    Memo1 = new TMemo(this);
    Memo1->hide();
    PaintBox1 = new TPaintBox(this);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    PaintBox1->OnMouseDown = [this](QMouseEvent* e) { PaintBox1MouseDown(e); };
    PaintBox1->OnMouseMove = [this](QMouseEvent* e) { PaintBox1MouseMove(e); };
    StatusBar1 = new TStatusBar({50, 50, 50, 50}, this);
    FormCreate();
}

void Ttraderform::FormCreate()
{
    FMode = 1;
    CreateBitmap32(FViewBmp, 64, 64);
    ClearView();
    FCellPx = 6;
    // With 6-pixel cells the view is 6 * 64 = 384 pixels a side. It stands 5 pixels right of the
    // list, with the status bar below it.
    const int side = FCellPx * 64;
    const int width = side + selbox->width() + 5;
    const int height = side + StatusBar1->height();
    SetClientSize(this, width, height, true);
    PaintBox1->setGeometry(selbox->width() + 5, 0, side, side);
    StatusBar1->setGeometry(0, side, width, StatusBar1->height());
}

void Ttraderform::Open(int Mode)
{
    // Every opening starts with the view choice at index 1.
    SetMode(Mode, 1);
    show();
    raise();
}

// ---- Modes

void Ttraderform::FillTraders()
{
    Filling = true;
    selbox->clear();
    for (int i = 1; i <= TraderCount; ++i) {
        // A trader the language file does not name (or names with nothing) is called by number.
        const bool named = TraderNames.size() >= std::size_t(i) && !TraderNames[std::size_t(i - 1)].empty();
        selbox->addItem(named ? BytesToQString(TraderNames[std::size_t(i - 1)]) : QStringLiteral("Trader %1").arg(i));
    }
    Filling = false;
}

void Ttraderform::FillStarts()
{
    Filling = true;
    selbox->clear();
    // Start positions without a domain get no row, so a row number need not match its start
    // number. The start number is stored in UserRole for SelectedStartDomain. A domain outside the
    // county records shows an empty name, such as "Start 2: (17)".
    for (int p = 1; p <= StartPositionCount; ++p) {
        const int d = StartDomain[std::size_t(p)];
        if (d <= 0)
            continue;
        const std::string name = d < CountyRecords ? Counties[std::size_t(d)].Name : std::string();
        auto* row = new QListWidgetItem(QStringLiteral("Start %1: %2(%3)").arg(p).arg(BytesToQString(name)).arg(d));
        row->setData(Qt::UserRole, p);
        selbox->addItem(row);
    }
    Filling = false;
}

void Ttraderform::SetMode(int Mode, int View)
{
    // The legend is hidden first; only mode 3 shows it again.
    lb_climate->hide();
    FMode = Mode;
    switch (Mode) {
    case 1:
        setWindowTitle("Traderoutes");
        lb_desc->setText(ShownText(TradeRoutesText));
        rd_view->show();
        cb_exall->hide();
        Memo1->hide();
        FillTraders();
        rd_view->SetItemIndex(View);
        break;
    case 2:
        setWindowTitle("Possible AI preferences (experimental!)");
        lb_desc->setText(ShownText(AIText));
        rd_view->show();
        FillStarts();
        rd_view->SetItemIndex(View);
        // With no row selected, FAIPick1 and FAIPick2 keep the values they held before.
        if (SelectedRow() >= 0)
            PredictAIExpansion();
        break;
    case 3:
        setWindowTitle("Climate Zones");
        lb_desc->setText(ShownText(ClimateText));
        lb_climate->show();
        rd_view->hide();
        // The hidden choice is set to index 1, so Redraw, which passes this index back, keeps the
        // diamond view in mode 3.
        rd_view->SetItemIndex(1);
        Filling = true;
        selbox->clear();
        selbox->addItems({"Summer", "Winter"});
        // Summer is selected while Filling is set, so selboxClick does not run. The legend is
        // repainted explicitly instead.
        selbox->setCurrentRow(0);
        Filling = false;
        lb_climate->viewport()->update();
        break;
    default:
        break;
    }
    // The view follows View alone, whatever the mode.
    if (View == 0)
        DrawGridView();
    else
        DrawDiamondView();
}

void Ttraderform::Redraw()
{
    // This reruns the whole mode setup, including the list refill, so the current list selection
    // is cleared.
    SetMode(FMode, rd_view->ItemIndex());
}

void Ttraderform::DrawCurrentView()
{
    if (rd_view->ItemIndex() == 0)
        DrawGridView();
    else
        DrawDiamondView();
}

// ---- Choices

int Ttraderform::SelectedRow() const
{
    const QList<QListWidgetItem*> chosen = selbox->selectedItems();
    // Anything other than exactly one selected item counts as none.
    return chosen.size() == 1 ? selbox->row(chosen.front()) : -1;
}

int Ttraderform::SelectedTrader() const
{
    const int row = SelectedRow();
    // Row 0 is trader 1; 0 means no trader.
    return FMode == 1 && row >= 0 && row < TraderCount ? row + 1 : 0;
}

int Ttraderform::SelectedStartDomain() const
{
    if (FMode != 2 || SelectedRow() < 0)
        return 0;
    const int p = selbox->item(SelectedRow())->data(Qt::UserRole).toInt();
    // A negative stored domain is clamped to 0, which means none.
    return p >= 1 && p <= StartPositionCount ? std::max(StartDomain[std::size_t(p)], 0) : 0;
}

int Ttraderform::SelectedSeason() const
{
    // Outside mode 3, or with no row selected, the result is 0.
    if (FMode != 3)
        return 0;
    switch (SelectedRow()) {
    case 0:
        return ClimateSummer;
    case 1:
        return ClimateWinter;
    default:
        return 0;
    }
}

void Ttraderform::PredictAIExpansion()
{
    // Both picks are cleared first, so a prediction that stops early leaves no stale pick.
    FAIPick1 = 0;
    FAIPick2 = 0;
    const int s = SelectedStartDomain();
    if (s == 0)
        return;
    // The first pick is chosen from the start domain, with only that domain excluded. The second
    // is chosen from the first pick, with both excluded. If the first pick is 0, the second stays
    // 0.
    FAIPick1 = AIPreferredDomain(s, CountySet({s}));
    if (FAIPick1 != 0)
        FAIPick2 = AIPreferredDomain(FAIPick1, CountySet({s, FAIPick1}));
}

// ---- Handlers

void Ttraderform::selboxClick()
{
    switch (FMode) {
    case 1:
        DrawCurrentView();
        break;
    case 2:
        if (SelectedRow() >= 0) {
            PredictAIExpansion();
            DrawCurrentView();
        }
        break;
    case 3:
        // Climate is always shown in the diamond view. The legend is repainted because its range
        // texts depend on the season.
        DrawDiamondView();
        lb_climate->viewport()->update();
        break;
    default:
        break;
    }
}

void Ttraderform::rd_viewClick()
{
    DrawCurrentView();
}

void Ttraderform::cb_exallClick()
{
    if (SelectedRow() >= 0)
        PredictAIExpansion();
    // The diamond view is drawn here whatever the view choice says.
    DrawDiamondView();
}

void Ttraderform::ShowCellInStatus(QPoint Cell)
{
    StatusBar1->SetPanelText(0, QStringLiteral("X: %1").arg(Cell.x()));
    StatusBar1->SetPanelText(1, QStringLiteral("Y: %1").arg(Cell.y()));
}

void Ttraderform::PaintBox1MouseMove(QMouseEvent* Event)
{
    ShowCellInStatus(CellAt(Event->position().toPoint()));
}

void Ttraderform::PaintBox1MouseDown(QMouseEvent* Event)
{
    const QPoint cell = CellAt(Event->position().toPoint());
    ShowCellInStatus(cell);
    // In modes 2 and 3 a click only reports the cell.
    if (FMode != 1)
        return;
    const int trader = SelectedTrader();
    if (trader == 0) {
        Dialogs().Message("Traderoute", "No trader selected!");
        return;
    }
    // A click on a cell that is not a town changes nothing.
    if (!IsTownCell(cell.x(), cell.y()))
        return;
    const int domain = MapCells.Domain[cell.x()][cell.y()];
    // Buttons other than left and right change nothing and skip the redraw.
    if (Event->button() == Qt::LeftButton)
        mainform->AddTradeStop(domain, trader);
    else if (Event->button() == Qt::RightButton)
        mainform->RemoveTradeStop(domain, trader);
    else
        return;
    DrawCurrentView();
}

void Ttraderform::lb_climateDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool)
{
    // The row is filled before the index check, so a row outside the legend is still cleared.
    Canvas.fillRect(Rect, Canvas.brush());
    if (Index < 0 || Index >= ClimateRows)
        return;
    // Bold, italic and underline are removed before measuring, so the columns are measured in the
    // same face the row is drawn in.
    QFont plain = Canvas.font();
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    Canvas.setFont(plain);
    const TLegendColumns columns = LegendColumns(Canvas.fontMetrics());
    Canvas.fillRect(QRect(Rect.left() + columns.SwatchLeft, Rect.top(), SwatchWidth, Rect.height()),
                    QColor(ColorFromBgr(ClimateColors[std::size_t(Index)])));
    Canvas.drawText(QRect(Rect.left(), Rect.top(), columns.ValueRight, Rect.height()), Qt::AlignRight | Qt::AlignVCenter,
                    QString::number(ClimateValue(Index)));
    // The range shown follows the season selected in the list.
    const QString range = LegendRangeText(Index, SelectedSeason());
    if (!range.isEmpty())
        Canvas.drawText(
            QRect(Rect.left() + columns.RangeLeft, Rect.top(), Rect.width() - columns.RangeLeft, Rect.height()),
            Qt::AlignLeft | Qt::AlignVCenter, range);
}

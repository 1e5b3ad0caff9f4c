#include "U_tile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "Colour.h"
#include "Controls.h"
#include "ToolWindow.h"
#include "U_df.h"
#include "U_formstyle.h"
#include "U_map.h"
#include "U_paintbox.h"
#include "U_statusbar.h"

Ttileform* tileform = nullptr;

Ttileform::Ttileform(QWidget* parent) : QWidget(parent)
{
    MakeToolWindow(this, FormBorder::ToolWithClose);
    setWindowTitle("tileform");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PaintBox1 = new TPaintBox(this);
    PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
    layout->addWidget(PaintBox1, 1);
    StatusBar1 = new TStatusBar({50, 50, 50}, this);
    layout->addWidget(StatusBar1);

    Panel1 = new QWidget(this);
    layout->addWidget(Panel1);
    LayOutPanel();
    Label1 = new QLabel("Framecount", Panel1);
    Label1->hide();
    ed_frcnt = new QLineEdit(Panel1);
    ed_frcnt->hide();
    Label2 = new QLabel("PxSize", Panel1);
    Label2->hide();
    ed_px = new QLineEdit("4", Panel1);
    ed_px->hide();
    Ud_px = new TUpDown(Panel1);
    Ud_px->SetMin(1);
    Ud_px->SetMax(16);
    Ud_px->SetPosition(4);
    Ud_px->hide();
    Ud_px->setEnabled(false);

    FormCreate();
}

namespace {
// The designed type box 80 x 118 at (64, 0), the sea pattern 72 x 56 right of it, the panel 189
// high; the frame label and number left of the box.
constexpr int TypeLeft = 64, TypeWidth = 80, TypeHeight = 118, MemoLeft = 152, MemoWidth = 72, MemoHeight = 56;
constexpr int PanelHeight = 189, Inside = 224; // the panel's controls end 8 from its right

// Texts as wide as the widest of the cell values each label column shows.
constexpr const char* WidestPlane = "M3: 888";
constexpr const char* WidestExt = "Ext4: 888 88888888";
} // namespace

// The panel as designed where its texts fit at the window's font; else the controls grow and
// those below or beside them move: the frame label breaks onto two lines beside the type box,
// the cell's flags take lines of their own under the box (breaking where they are long) and the
// other values two columns below them.
void Ttileform::LayOutPanel()
{
    const QFontMetrics metrics(font());
    const int line = std::max(16, metrics.height());
    Label3 = new QLabel("Current Frame", Panel1);
    Label3->setWordWrap(true);
    const int labelWidth = TypeLeft - 8 - 4;
    const int labelHeight =
        std::max(line, metrics.boundingRect(QRect(0, 0, labelWidth, 1000), Qt::TextWordWrap, Label3->text()).height());
    Label3->setGeometry(8, 4, labelWidth, labelHeight);
    ed_fr = new QLineEdit("0", Panel1);
    ed_fr->setReadOnly(true);
    ed_fr->setGeometry(8, std::max(20, Label3->geometry().bottom() + 2), 49, std::max(21, ed_fr->sizeHint().height()));
    ud_fr = new TUpDown(Panel1);
    ud_fr->SetMax(139);
    ud_fr->hide();
    ud_fr->setEnabled(false);
    rd_ttp = new TRadioGroup("Type", Panel1);
    rd_ttp->SetItems({"Base", "Roads", "Mtns", "Towns", "Castles"});
    const QSize type = rd_ttp->sizeHint().expandedTo(QSize(TypeWidth, TypeHeight));
    rd_ttp->setGeometry(TypeLeft, 0, type.width(), type.height());
    rd_ttp->SetItemIndex(0);
    rd_ttp->OnClick = [this] { rd_ttpClick(); };
    Memo1 = new TMemo(Panel1);
    Memo1->setReadOnly(true);
    // Always three short rows, shown whole.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int memoLeft = std::max(MemoLeft, rd_ttp->geometry().right() + 9);
    const int memoBorder = 2 * int(Memo1->document()->documentMargin()) + 2 * Memo1->frameWidth();
    const int memoHeight = std::max(MemoHeight, 3 * metrics.lineSpacing() + memoBorder);
    Memo1->setGeometry(memoLeft, 4, std::min(MemoWidth, Inside - memoLeft), memoHeight);
    const int flagsTop = std::max(rd_ttp->geometry().bottom(), Memo1->geometry().bottom()) + 5;
    lm0 = new QLabel(Panel1);
    lm0->setWordWrap(true);
    lm0->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As high as the cell's flags need when every flag is set.
    int flagsHeight = line;
    for (const int tileSet : {TileSetBase, TileSetBuildings}) {
        const QString every = QStringLiteral("M0: 255 ") + FlagWords(0xFF, tileSet);
        flagsHeight = std::max(
            flagsHeight, metrics.boundingRect(QRect(0, 0, Inside - 8, 1000), Qt::TextWordWrap, every).height());
    }
    lm0->setGeometry(8, flagsTop, Inside - 8, flagsHeight);
    QLabel** column0[] = {&lm1, &lm2, &lm3};
    QLabel** column1[] = {&lm4, &lm5, &lext};
    // The second column as designed at 120, further left where its widest value needs it.
    const int left1 = std::max(std::min(8 + 112, Inside - metrics.horizontalAdvance(WidestExt)),
                               8 + metrics.horizontalAdvance(WidestPlane) + 8);
    const int width1 = Inside - left1;
    const int valuesTop = lm0->geometry().bottom() + 1;
    for (int i = 0; i < 3; ++i) {
        *column0[i] = new QLabel(Panel1);
        (*column0[i])->setGeometry(8, valuesTop + i * line, left1 - 8, line);
        *column1[i] = new QLabel(Panel1);
        (*column1[i])->setGeometry(left1, valuesTop + i * line, width1, line);
    }
    // The panel and the window grow by what the controls grew; the tile keeps its 232 x 238.
    const int panelHeight = std::max(PanelHeight, valuesTop + 3 * line + 3);
    Panel1->setFixedHeight(panelHeight);
    SetClientSize(this, 232, 427 + panelHeight - PanelHeight, false);
}

void Ttileform::FormCreate()
{
    FLastFrame = -1;
}

void Ttileform::SetFrameRange(int Set)
{
    if (Set < 0 || Set >= int(TileSets.size()))
        return;
    const int count = TileSets[std::size_t(Set)].Count;
    ud_fr->SetMax(std::max(count - 1, 0)); // an empty set must not move the minimum below 0
    ed_frcnt->setText(QString::number(count));
}

namespace {
// The cell's TileSet plane value for a castle; the map draws castles as overlays, the inspector
// shows them from the castle set.
constexpr int CastleTileSet = 16;

// The set (TileSets index) and tile number the inspector shows for a cell of the map.
void InspectedTile(int x, int y, int& Set, int& Tile)
{
    Tile = MapCells.Tile[x][y];
    switch (MapCells.TileSet[x][y]) {
    case TileSetMountains:
        Set = TileSetIndexMountains;
        break;
    case TileSetRoads:
        Set = TileSetIndexRoads;
        break;
    case TileSetBuildings:
        Set = TileSetIndexBuildings;
        if (MapCells.Flags[x][y] == FlagTown)
            Tile += BuildingTownFirst;
        break;
    case CastleTileSet:
        Set = TileSetIndexCastle;
        break;
    default:
        Set = TileSetIndexBase;
    }
}

// Paints stored pixels of one tile image as px x px squares in palette colours, index 0 too.
// Each painter reads on from where the previous one stopped.
class TMagnifiedPainter {
public:
    TMagnifiedPainter(QPainter& Canvas, const std::uint8_t* Source, int px)
        : Canvas(Canvas), Next(Source), px(px)
    {
        for (std::size_t i = 0; i < Colors.size(); ++i)
            Colors[i] = QColor(ColorFromBgr(PalColors[i]));
    }

    void DrawPixelRun(int x0, int y, int n)
    {
        for (int i = 0; i < n; ++i)
            Pixel(x0 + i, y);
    }
    void DrawExtRowValley(int y0) { DrawExtRow(TileDirBelow, y0); }
    void DrawExtRowRidge(int y0) { DrawExtRow(TileDirAbove, y0); }
    void DrawExtRowLeft(int y0) { DrawExtRow(TileDirAboveLeft, y0); }
    void DrawExtRowRight(int y0) { DrawExtRow(TileDirAboveRight, y0); }

private:
    // One extra row with the rise and fall of Dir's rows, its first pixel in row y0.
    void DrawExtRow(int Dir, int y0)
    {
        const int shift = y0 - ExtraPixelPos(Dir, 0, 0).y();
        for (int i = 0; i < ExtraRowLength(Dir); ++i) {
            const QPoint p = ExtraPixelPos(Dir, 0, i);
            Pixel(p.x(), p.y() + shift);
        }
    }
    void Pixel(int Column, int Row) { Canvas.fillRect(Column * px, Row * px, px, px, Colors[*Next++]); }

    QPainter& Canvas;
    const std::uint8_t* Next;
    int px;
    std::array<QColor, 256> Colors;
};
} // namespace

void Ttileform::InspectCell(int x, int y)
{
    int Set = rd_ttp->ItemIndex(), tile = -1;
    if (InMap(x, y))
        InspectedTile(x, y, Set, tile);
    // The same tile again needs no repaint, but the cell's position and sea pattern are its own.
    const bool sameTile = tile >= 0 && tile == FLastFrame && rd_ttp->ItemIndex() == Set;
    ShowSeaNeighbourhood(x, y);
    StatusBar1->SetPanelText(2, QString("X: %1 Y: %2").arg(x).arg(y));
    if (sameTile)
        return;
    FLastFrame = tile;
    FFrame = tile; // before the radio's click handler repaints
    rd_ttp->SetItemIndex(Set);
    ud_fr->SetPosition(tile);
    ed_fr->setText(tile >= 0 ? QString::number(tile) : QString());
    PaintBox1->update();
}

void Ttileform::ShowSeaNeighbourhood(int x, int y)
{
    Memo1->Clear();
    for (int row = y - 1; row <= y + 1; ++row) {
        std::string line;
        for (int column = x - 1; column <= x + 1; ++column) {
            if (!InMap(column, row))
                line += "- ";
            else
                line += MapCells.Flags[column][row] == FlagSea ? "4 " : "X ";
        }
        Memo1->Add(line);
    }
}

void Ttileform::PaintBox1Paint(QPainter& Canvas)
{
    if (!GraphicsReady()) {
        Canvas.fillRect(PaintBox1->rect(), palette().window());
        return;
    }
    const int Set = rd_ttp->ItemIndex();
    TTileImage image;
    TTileEntry entry;
    const bool shown = Set >= 0 && Set < int(TileSets.size())
                    && LookupTile(TileSets[std::size_t(Set)].Data, FFrame, image)
                    && ReadTileEntry(TileSets[std::size_t(Set)].Data, FFrame, entry);
    const int px = Ud_px->Position();
    if (shown) {
        // Not inside the paint: growing relayouts the box being painted.
        const int needed = (entry.Ex + 30) * px + Panel1->height() + 24; // 213 as designed
        if (height() < needed)
            QMetaObject::invokeMethod(this, [this, needed] {
                if (height() < needed)
                    resize(width(), needed);
            }, Qt::QueuedConnection);
    }
    DrawTileMagnified(Canvas, shown ? &image : nullptr, px);
    StatusBar1->SetPanelText(0, shown ? QString("Ex: %1").arg(entry.Ex) : QString());
    StatusBar1->SetPanelText(1, shown ? QString("Dir: %1").arg(entry.Dir) : QString());
}

void Ttileform::DrawTileMagnified(QPainter& Canvas, const TTileImage* Image, int px)
{
    Canvas.fillRect(PaintBox1->rect(), Qt::black);
    if (!Image)
        return;
    const int Ex = Image->Ex, Dir = Image->Dir;
    // Rows above the diamond push it down.
    const int y0 = (Dir == TileDirAbove || Dir == TileDirAboveLeft || Dir == TileDirAboveRight) ? Ex : 0;
    TMagnifiedPainter painter(Canvas, Image->Diamond, px);
    for (int r = 0; r < TileDiamondRows; ++r)
        painter.DrawPixelRun(TileRowLeft(r), y0 + r, TileRowWidth(r));
    for (int n = 0; n < Ex; ++n) {
        switch (Dir) {
        case TileDirBelow:
            painter.DrawExtRowValley(y0 + 16 + n);
            break;
        case TileDirAbove:
            painter.DrawExtRowRidge(y0 + 13 - n);
            break;
        case TileDirAboveLeft:
            painter.DrawExtRowLeft(y0 + 13 - n);
            break;
        case TileDirAboveRight:
            painter.DrawExtRowRight(y0 - 1 - n);
            break;
        }
    }
}

void Ttileform::rd_ttpClick()
{
    SetFrameRange(rd_ttp->ItemIndex());
    PaintBox1->repaint();
}

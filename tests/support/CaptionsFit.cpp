#include "CaptionsFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextItem>

#include <cmath>

#include "LayoutLog.h"

namespace {

// ---- Recording what a window paints

// One text as it was drawn: the box of its ink and the clips in force, all in the coordinates of
// the window.
struct TShownText {
    QPointer<QWidget> Widget; // the widget whose paint event drew it
    QString Text;
    QRect Box;
    bool PainterClipped = false;
    QRegion PainterClip;
    QRegion SystemClip; // what of the widget is visible: its rectangle cut by every ancestor
    QColor Colour;
};

// A paint engine that draws nothing and keeps every text item.
class TTextRecorder : public QPaintEngine {
public:
    TTextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QPointer<QWidget> Painting;
    std::vector<TShownText> Texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}

    void drawTextItem(const QPointF& At, const QTextItem& Item) override
    {
        QPainter* painter = this->painter();
        const QString text = Item.text();
        if (text.trimmed().isEmpty() || !painter)
            return;
        // What shows of a text is its ink (the outline of its glyphs): a blank or a side bearing
        // may be cut unseen.
        QPainterPath outline;
        outline.addText(At, Item.font(), text);
        const QRectF logical = outline.boundingRect();
        const QTransform toDevice = painter->deviceTransform();
        const QRectF box = toDevice.mapRect(logical);
        TShownText shown;
        shown.Widget = Painting;
        shown.Text = text;
        shown.Box = QRect(QPoint(int(std::lround(box.left())), int(std::lround(box.top()))),
                          QPoint(int(std::lround(box.right())) - 1, int(std::lround(box.bottom())) - 1));
        shown.PainterClipped = painter->hasClipping();
        if (shown.PainterClipped)
            shown.PainterClip = toDevice.map(painter->clipRegion());
        shown.SystemClip = systemClip();
        shown.Colour = painter->pen().color();
        Texts.push_back(shown);
    }
};

class TRecordingDevice : public QPaintDevice {
public:
    explicit TRecordingDevice(const QWidget* Model) : Model(Model) {}

    TTextRecorder Recorder;

    QPaintEngine* paintEngine() const override { return const_cast<TTextRecorder*>(&Recorder); }

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmWidth:
            return Model->width();
        case PdmHeight:
            return Model->height();
        case PdmWidthMM:
            return Model->widthMM();
        case PdmHeightMM:
            return Model->heightMM();
        case PdmNumColors:
            return Model->colorCount();
        case PdmDepth:
            return Model->depth();
        case PdmDpiX:
            return Model->logicalDpiX();
        case PdmDpiY:
            return Model->logicalDpiY();
        case PdmPhysicalDpiX:
            return Model->physicalDpiX();
        case PdmPhysicalDpiY:
            return Model->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* Model;
};

// Tells the recorder which widget is painting: paint events come one widget at a time.
class TPaintWatcher : public QObject {
public:
    explicit TPaintWatcher(TTextRecorder& Recorder) : Recorder(Recorder) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(Watched))
                Recorder.Painting = w;
        return false;
    }

private:
    TTextRecorder& Recorder;
};

std::vector<TShownText> RecordTexts(QWidget* Window)
{
    TRecordingDevice device(Window);
    TPaintWatcher watcher(device.Recorder);
    qApp->installEventFilter(&watcher);
    Window->render(&device);
    qApp->removeEventFilter(&watcher);
    return device.Recorder.Texts;
}

// ---- Geometry and names

// The widget's rectangle in the coordinates of its window.
QRect InWindow(const QWidget* W, const QRect& R)
{
    return R.translated(W->mapTo(W->window(), QPoint(0, 0)));
}

QRect InWindow(const QWidget* W)
{
    return InWindow(W, W->rect());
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

// A scroll area's viewport: what lies in it is scrolled.
const QAbstractScrollArea* ScrolledBy(const QWidget* W)
{
    const auto* area = W ? qobject_cast<const QAbstractScrollArea*>(W->parentWidget()) : nullptr;
    return area && area->viewport() == W ? area : nullptr;
}

// A widget as the fault lines name it: its class and caption (the windows' components carry no
// object names), a viewport by its scroll area.
std::string NameOf(const QWidget* W)
{
    if (!W)
        return "?";
    if (const QAbstractScrollArea* area = ScrolledBy(W))
        W = area;
    std::string name = W->metaObject()->className();
    const QString caption = CaptionText(W);
    if (!caption.isEmpty())
        name += " \"" + caption.toStdString() + "\"";
    else {
        const QRect r = InWindow(W);
        name += " " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + ","
              + std::to_string(r.y());
    }
    return name;
}

std::string Size(const QRect& R)
{
    return std::to_string(R.width()) + "x" + std::to_string(R.height());
}

// The sides of Box that Visible does not show.
std::string CutSides(const QRect& Box, const QRegion& Visible)
{
    const QRect seen = (QRegion(Box) & Visible).boundingRect();
    if (seen.isEmpty())
        return "is not shown at all";
    std::string sides;
    const auto add = [&](bool cut, const char* side) {
        if (cut)
            sides += std::string(sides.empty() ? "" : " and ") + side;
    };
    add(seen.left() > Box.left(), "left");
    add(seen.right() < Box.right(), "right");
    add(seen.top() > Box.top(), "top");
    add(seen.bottom() < Box.bottom(), "bottom");
    if (sides.empty())
        sides = "inside";
    return "is cut at the " + sides + " (shows " + Size(seen) + " of " + Size(Box) + ")";
}

bool Inside(const QRect& Box, const QRegion& Visible)
{
    return QRegion(Box).subtracted(Visible).isEmpty();
}

// The rectangle the style draws a push button's caption in.
QRect CaptionRect(const QPushButton* Button)
{
    QStyleOptionButton option;
    option.initFrom(Button);
    option.text = Button->text();
    option.icon = Button->icon();
    option.iconSize = Button->iconSize();
    return Button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, Button);
}

// The room a widget leaves the texts it draws itself, in its own coordinates: a label's or
// frame's inside, a push button's bevel; other widgets' own rectangle is their clip.
QRect OwnRoom(const QWidget* W)
{
    if (const auto* button = qobject_cast<const QPushButton*>(W))
        return CaptionRect(button);
    if (qobject_cast<const QLabel*>(W))
        return W->contentsRect();
    return W->rect();
}

// The room a box leaves what it holds: inside its frame and below a group's title.
QRect RoomInside(const QWidget* Box)
{
    return Box->contentsRect();
}

// Controls whose grey caption tells the user they are unavailable; any other text must read as
// text.
bool GreysWhenDisabled(const QWidget* W)
{
    for (; W; W = W->parentWidget())
        if (qobject_cast<const QAbstractButton*>(W) || qobject_cast<const QLineEdit*>(W)
            || qobject_cast<const QAbstractSpinBox*>(W) || qobject_cast<const QComboBox*>(W)
            || qobject_cast<const QTabBar*>(W))
            return true;
    return false;
}

bool DisabledColour(const QWidget* W, const QColor& Colour)
{
    if (!W || W->isEnabled() || GreysWhenDisabled(W))
        return false;
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        if (Colour == W->palette().color(QPalette::Disabled, role)
            && Colour != W->palette().color(QPalette::Active, role))
            return true;
    return false;
}

// ---- The rules

class TWindowCheck {
public:
    TWindowCheck(QWidget* Window, const std::string& Name, std::vector<std::string>& Faults)
        : Window(Window), Name(Name), Faults(Faults)
    {
    }

    void Run()
    {
        const std::vector<TShownText> texts = RecordTexts(Window);
        for (const TShownText& text : texts)
            CheckText(text);
        if (LoggingLayout())
            Log(texts);
        for (QWidget* w : Window->findChildren<QWidget*>())
            if (!w->isWindow() && w->isVisibleTo(Window))
                CheckWidget(w);
        CheckWidget(Window);
        const QScreen* screen = Window->screen();
        if (screen && !screen->availableGeometry().contains(Window->frameGeometry()))
            Report("the window", "reaches past the screen's available area (" + Size(Window->frameGeometry())
                                     + " at " + std::to_string(Window->frameGeometry().x()) + ","
                                     + std::to_string(Window->frameGeometry().y()) + " on "
                                     + Size(screen->availableGeometry()) + ")");
    }

private:
    // What a test run in a child logs for its parent to hold against another run's: the texts of
    // this window's widgets.
    void Log(const std::vector<TShownText>& Texts) const
    {
        std::vector<TDrawnText> drawn;
        for (const TShownText& text : Texts)
            if (const QWidget* w = text.Widget.data(); w && (w == Window || Window->isAncestorOf(w)))
                drawn.push_back({w, text.Text, text.Box});
        LogLayout(Window, Name, drawn);
    }

    // Each fault once, in the first state that shows it.
    void Report(const std::string& What, const std::string& Why)
    {
        const std::string fault = What + " " + Why;
        for (const std::string& known : Faults)
            if (known.size() >= fault.size() && known.compare(known.size() - fault.size(), fault.size(), fault) == 0)
                return;
        Faults.push_back(Name + ": " + fault);
    }

    void CheckText(const TShownText& T)
    {
        const QWidget* w = T.Widget.data();
        if (!w || (w != Window && !Window->isAncestorOf(w)))
            return;
        const std::string what = "text \"" + T.Text.toStdString() + "\" in " + NameOf(w);
        for (const QChar c : T.Text)
            if (c.category() == QChar::Other_Control) {
                Report(what, "shows a control character");
                break;
            }
        // A carriage return after a line feed shows as a blank that starts the next line.
        if (qobject_cast<const QLabel*>(w) && T.Text.front().isSpace())
            Report(what, "starts with a blank");
        if (T.Text.contains(QChar(0x2026)))
            Report(what, "is elided");
        if (DisabledColour(w, T.Colour))
            Report(what, "is drawn in the disabled (grey) colour");
        // Cut by the painter where the widget shows it: the rectangle the drawing code gave it
        // (an owner-drawn row, a line edit's inside) is too small.
        const QRegion shown = T.SystemClip.isEmpty() ? QRegion(T.Box) : QRegion(T.Box) & T.SystemClip;
        if (T.PainterClipped && !shown.subtracted(T.PainterClip).isEmpty()) {
            Report(what, CutSides(T.Box, T.PainterClip) + " by the rectangle it is drawn in");
            return;
        }
        // Cut by its widget or a box around it. A scroll area's content may run past the view
        // where the area scrolls that way.
        if (!T.SystemClip.isEmpty() && !Inside(T.Box, T.SystemClip)) {
            if (!Scrolls(w, T.Box, T.SystemClip))
                Report(what, CutSides(T.Box, T.SystemClip));
            return;
        }
        // Inside the room its widget and every box around it leave it, up to the window or a
        // scrolled view.
        if (!ScrolledBy(w) && !Inside(T.Box, InWindow(w, OwnRoom(w)))) {
            Report(what, "runs out of its widget's room " + Size(OwnRoom(w)));
            return;
        }
        for (const QWidget* box = w->parentWidget(); box && !ScrolledBy(box); box = box->parentWidget()) {
            if (!Inside(T.Box, InWindow(box, RoomInside(box)))) {
                Report(what, "crosses the frame or title of " + NameOf(box));
                return;
            }
            if (box == Window)
                break;
        }
    }

    // True when W is a scrolled view and its area shows a scroll bar in each direction Box is cut.
    static bool Scrolls(const QWidget* W, const QRect& Box, const QRegion& Visible)
    {
        const QAbstractScrollArea* area = ScrolledBy(W);
        if (!area)
            return false;
        const QRect seen = (QRegion(Box) & Visible).boundingRect();
        if (seen.isEmpty())
            return true;
        const bool across = seen.left() > Box.left() || seen.right() < Box.right();
        const bool down = seen.top() > Box.top() || seen.bottom() < Box.bottom();
        return (!across || area->horizontalScrollBar()->isVisible()) && (!down || area->verticalScrollBar()->isVisible());
    }

    void CheckWidget(const QWidget* W)
    {
        const std::string what = NameOf(W);
        // No two visible siblings overlap, but for an overlay laid over the others on purpose
        // (the mouse passes through it).
        std::vector<const QWidget*> children;
        for (const QObject* o : W->children())
            if (const auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow() && c->isVisibleTo(Window))
                children.push_back(c);
        for (std::size_t i = 0; i < children.size(); ++i) {
            const QWidget* a = children[i];
            if (a->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                const QWidget* b = children[j];
                // A control that an opaque panel stacked above it covers whole is not seen.
                const bool covered = b->autoFillBackground() && b->geometry().contains(a->geometry());
                if (!b->testAttribute(Qt::WA_TransparentForMouseEvents) && !covered
                    && a->geometry().intersects(b->geometry()))
                    Report(NameOf(a), "overlaps " + NameOf(b));
            }
            // A scroll area lays out its own parts in its frame; what its view shows scrolls.
            if (!qobject_cast<const QAbstractScrollArea*>(W) && !ScrolledBy(W) && !RoomInside(W).contains(a->geometry()))
                Report(NameOf(a), "lies outside the room " + NameOf(W) + " leaves it");
        }
        // A text box opens at its first line.
        if (qobject_cast<const QPlainTextEdit*>(W) || qobject_cast<const QTextEdit*>(W)) {
            const auto* box = static_cast<const QAbstractScrollArea*>(W);
            if (box->verticalScrollBar()->value() != box->verticalScrollBar()->minimum())
                Report(what, "opens scrolled away from its first line");
            else if (box->horizontalScrollBar()->value() != box->horizontalScrollBar()->minimum())
                Report(what, "opens scrolled away from the start of its lines");
        }
    }

    QWidget* Window;
    const std::string& Name;
    std::vector<std::string>& Faults;
};

} // namespace

void CheckCaptions(QWidget* Window, const std::string& Name, std::vector<std::string>& Faults)
{
    QCoreApplication::processEvents();
    TWindowCheck(Window, Name, Faults).Run();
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

void CheckShowsWhole(QAbstractScrollArea* View, const std::string& Name, std::vector<std::string>& Faults)
{
    QCoreApplication::processEvents();
    const QScrollBar* across = View->horizontalScrollBar();
    const QScrollBar* down = View->verticalScrollBar();
    if (across->maximum() > across->minimum() || across->isVisible())
        Faults.push_back(Name + ": " + NameOf(View) + " needs scrolling across to show its content");
    if (down->maximum() > down->minimum() || down->isVisible())
        Faults.push_back(Name + ": " + NameOf(View) + " needs scrolling down to show its content");
}

std::string FaultLines(const std::vector<std::string>& Faults)
{
    std::string all;
    for (const std::string& f : Faults)
        all += f + "\n";
    return all;
}

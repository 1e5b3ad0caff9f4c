/*
 * Appends a text log of a window's layout, or of a picture's block hashes, to the file named by
 * LayoutLogVariable, reads logs back and compares two runs' logs line by line. Each LogLayout or
 * LogPicture call appends one section headed by StateMark and a state name, which
 * LayoutDifferences uses to say where a line differs. With the variable unset or empty, both
 * writers return at once; a log that cannot be opened stops the process through qFatal.
 */
#include "LayoutLog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QWidget>

#include <algorithm>

namespace {
// Pictures are hashed in 128-pixel squares, with edge blocks clipped: a 300x200 picture gives 3x2
// blocks, the last column 44 wide and the last row 72 high.
constexpr int PictureBlock = 128;
const QString StateMark = QStringLiteral("== ");
// At most this many differing lines are quoted in full; all of them are counted.
constexpr int ShownDifferences = 6;

QString LogPath()
{
    return qEnvironmentVariable(LayoutLogVariable.toLatin1().constData());
}

void Append(const QStringList& Lines)
{
    // Reopened in append mode on every call, so sections follow one another in the order written.
    QFile file(LogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        qFatal("the layout log %s cannot be written", qPrintable(LogPath()));
    for (const QString& line : Lines)
        file.write((line + '\n').toUtf8());
}

QString Geometry(const QRect& R)
{
    return QStringLiteral("%1,%2 %3x%4").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

// One step of a control's path: its class, its object name where it has one, and its place among
// its parent's children of that class. The windows' components carry no object names; Qt's inner
// parts (a scroll area's viewport) do.
QString PathStep(const QWidget* W)
{
    QString step = QString::fromLatin1(W->metaObject()->className());
    if (!W->objectName().isEmpty())
        step += '#' + W->objectName();
    // Counts earlier siblings of exactly the same class in children() order, so two QLabels under
    // one parent read [0] and [1].
    int index = 0;
    if (const QWidget* parent = W->parentWidget())
        for (const QObject* sibling : parent->children()) {
            if (sibling == W)
                break;
            if (sibling->isWidgetType() && sibling->metaObject() == W->metaObject())
                ++index;
        }
    return step + '[' + QString::number(index) + ']';
}

// The window itself by its class.
QString ControlPath(const QWidget* W, const QWidget* Window)
{
    QStringList steps;
    for (; W && W != Window; W = W->parentWidget())
        steps.prepend(PathStep(W));
    // Empty only when W is Window or null; the window's class name then stands in its place.
    return steps.isEmpty() ? QString::fromLatin1(Window->metaObject()->className()) : steps.join('/');
}

// A text on one line of the log, its line breaks and other control characters written out.
QString Quoted(const QString& Text)
{
    QString quoted;
    for (const QChar c : Text)
        quoted +=
            c.category() == QChar::Other_Control ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0')) : c;
    return '"' + quoted + '"';
}
} // namespace

bool LoggingLayout()
{
    return !LogPath().isEmpty();
}

void LogLayout(const QWidget* Window, const std::string& State, const std::vector<TDrawnText>& Texts)
{
    if (!LoggingLayout())
        return;
    QStringList lines;
    lines << StateMark + QString::fromStdString(State);
    lines << "window " + QString::fromLatin1(Window->metaObject()->className()) + " " + Geometry(Window->geometry())
                 + " frame " + Geometry(Window->frameGeometry());
    // Controls that are windows of their own are skipped, and every position is mapped into the
    // window's coordinates.
    for (const QWidget* w : Window->findChildren<QWidget*>())
        if (!w->isWindow() && w->isVisibleTo(Window))
            lines << "control " + ControlPath(w, Window) + " "
                         + Geometry(QRect(w->mapTo(Window, QPoint(0, 0)), w->size()));
    for (const TDrawnText& text : Texts)
        lines << "text " + Quoted(text.Text) + " in " + ControlPath(text.Widget, Window) + " " + Geometry(text.Box);
    Append(lines);
}

void LogPicture(const QImage& Picture, const std::string& Name)
{
    if (!LoggingLayout())
        return;
    // Converted so each row holds 4 bytes a pixel, which the byte offsets below rely on.
    const QImage picture = Picture.convertToFormat(QImage::Format_RGB32);
    QStringList lines;
    lines << StateMark + QString::fromStdString(Name) + " "
                 + QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
    for (int top = 0; top < picture.height(); top += PictureBlock)
        for (int left = 0; left < picture.width(); left += PictureBlock) {
            const QRect block = QRect(left, top, PictureBlock, PictureBlock) & picture.rect();
            QCryptographicHash hash(QCryptographicHash::Md5);
            for (int y = block.top(); y <= block.bottom(); ++y)
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(picture.constScanLine(y)) + 4 * left,
                                            4 * block.width()));
            lines << "block " + Geometry(block) + " " + QString::fromLatin1(hash.result().toHex());
        }
    Append(lines);
}

QStringList ReadLayoutLog(const QString& Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // A missing log reads as no lines.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

std::string LayoutDifferences(const QStringList& Plain, const QStringList& Other, const std::string& OtherName)
{
    const qsizetype common = std::min(Plain.size(), Other.size());
    // Every line past the shorter log's end counts as differing, but only shared lines are quoted.
    qsizetype differing = std::max(Plain.size(), Other.size()) - common;
    std::string shown;
    int listed = 0;
    QString state;
    for (qsizetype i = 0; i < common; ++i) {
        // Heads come from the plain log, so each difference is named by the plain run's state.
        if (Plain[i].startsWith(StateMark))
            state = Plain[i].mid(StateMark.size());
        if (Plain[i] == Other[i])
            continue;
        ++differing;
        if (listed++ < ShownDifferences)
            shown += "  line " + std::to_string(i + 1) + ", in \"" + state.toStdString() + "\":\n    plain: "
                     + Plain[i].toStdString() + "\n    " + OtherName + ": " + Other[i].toStdString() + "\n";
    }
    if (differing == 0)
        return {};
    std::string sizes;
    if (Plain.size() != Other.size())
        sizes = " (the plain run logged " + std::to_string(Plain.size()) + " lines, " + OtherName + " "
                + std::to_string(Other.size()) + ")";
    return std::to_string(differing) + " of " + std::to_string(std::max(Plain.size(), Other.size())) + " lines differ"
           + sizes + ":\n" + shown;
}

#include "ProgramLook.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include "Fonts.h"

namespace {
constexpr const char* StyleName = "Fusion";

bool IsProgramStyle(const QStyle* Style)
{
    return Style && Style->name().compare(StyleName, Qt::CaseInsensitive) == 0;
}

// Watches the application and its windows for a font or style set after ours and sets ours back,
// once the change that ran into it has been handled through.
class TLookKeeper : public QObject {
public:
    TLookKeeper(const QFont& Font, QObject* Parent) : QObject(Parent), Font(Font) {}

    void Apply()
    {
        Pending = false;
        Applying = true;
        if (!IsProgramStyle(QApplication::style()))
            QApplication::setStyle(QStyleFactory::create(StyleName));
        // Set even where the application font is ours already: it also drops the fonts a theme
        // gives single classes (menus, message boxes, tool tips).
        QApplication::setFont(Font);
        Applying = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::ApplicationFontChange:
            // Sent to the application for its font, to the widgets of a class for a font of that
            // class.
            if (!Applying)
                ApplySoon();
            break;
        case QEvent::ThemeChange:
            ApplySoon();
            break;
        case QEvent::StyleChange:
            if (!Applying && !IsProgramStyle(QApplication::style()))
                ApplySoon();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A change reaches every window in turn: one setting back once all have had it.
    void ApplySoon()
    {
        if (Pending)
            return;
        Pending = true;
        QTimer::singleShot(0, this, [this] { Apply(); });
    }

    QFont Font;
    bool Pending = false, Applying = false;
};
} // namespace

void UseProgramLook(double Points)
{
    static QPointer<TLookKeeper> keeper;
    delete keeper;
    keeper = new TLookKeeper(ProgramFont(Points), qApp);
    keeper->Apply();
    qApp->installEventFilter(keeper);
}

// The programs' own look: one face, size and style for every kind of window, kept for the whole
// run whatever a platform theme sets later; the desktop's colours stay.
#include "ProgramLook.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "Fonts.h"

namespace {
// "DejaVu Sans 12px" as a widget resolves its font, for messages.
std::string Describe(const QFont& Font)
{
    return QFontInfo(Font).family().toStdString() + " " + std::to_string(QFontInfo(Font).pixelSize()) + "px";
}

std::string LookNow()
{
    return "style " + QApplication::style()->name().toStdString() + ", font " + Describe(QApplication::font())
         + ", menu font " + Describe(QApplication::font("QMenu"));
}

bool HasProgramLook()
{
    return QApplication::style()->name().compare("Fusion", Qt::CaseInsensitive) == 0
        && QApplication::font() == ProgramFont(EditorPoints) && QApplication::font("QMenu") == ProgramFont(EditorPoints);
}
} // namespace

// Guards against windows laid out for one face and size drawing in the machine's or the theme's:
// menus, message boxes, input dialogs and tool tips take fonts of their own from a theme where the
// application's alone is set.
TEST(ProgramLook, EveryKindOfWindowTakesTheProgramsFaceSizeAndStyle)
{
    const std::string expected = Describe(ProgramFont(EditorPoints));
    EXPECT_EQ(ProgramFont(EditorPoints).family(), "DejaVu Sans");
    EXPECT_EQ(ProgramFont(EditorPoints).pixelSize(), 12);
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    EXPECT_EQ(Describe(QApplication::font()), expected);

    QMenu menu;
    EXPECT_EQ(Describe(menu.font()), expected) << "menu";
    QMessageBox box(QMessageBox::Information, "Caption", "A message");
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
        EXPECT_EQ(Describe(label->font()), expected) << "message box label";
    QInputDialog input;
    EXPECT_EQ(Describe(input.font()), expected) << "input dialog";
    EXPECT_EQ(Describe(QToolTip::font()), expected) << "tool tip";
}

// Guards against a platform theme that sets its font or style once the event loop runs, or again
// when its settings change, moving every window off the layout it was built for.
TEST(ProgramLook, AFontOrStyleSetLaterIsSetBack)
{
    ASSERT_TRUE(HasProgramLook()) << LookNow();
    QWidget window; // the programs' windows stand from their start to their end
    window.show();
    QApplication::setFont(QFont("Noto Sans", 11));
    QApplication::setFont(QFont("Noto Sans", 14), "QMenu");
    QApplication::setStyle(QStyleFactory::create("Windows"));
    ASSERT_EQ(QApplication::style()->name().toLower(), "windows");
    ASSERT_TRUE(QTest::qWaitFor(HasProgramLook, 2000)) << LookNow();
    QMenu menu;
    EXPECT_EQ(Describe(menu.font()), Describe(ProgramFont(EditorPoints)));

    // A theme that changes its settings later: its class fonts go too.
    QApplication::setFont(QFont("Noto Sans", 14), "QMessageBoxLabel");
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::font("QMessageBoxLabel") == ProgramFont(EditorPoints); }, 2000))
        << Describe(QApplication::font("QMessageBoxLabel"));
}

// Guards against the programs' style taking the desktop's colours with the desktop's style: a dark
// palette keeps the windows dark when the style is set back.
TEST(ProgramLook, TheDesktopsColoursStay)
{
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    QApplication::setPalette(dark);
    QWidget window;
    window.show();
    QApplication::setStyle(QStyleFactory::create("Windows"));
    ASSERT_TRUE(QTest::qWaitFor(HasProgramLook, 2000)) << LookNow();
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(window.palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
    QApplication::setPalette(before);
}

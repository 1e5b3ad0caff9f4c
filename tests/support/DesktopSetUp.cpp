#include "DesktopSetUp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLibraryInfo>
#include <QStyle>

#include <vector>

#include "DesktopLook.h"
#include "FileIO.h"
#include "Fonts.h"
#include "ToolOutput.h"

namespace {
// What the child is to find in effect: "Family,Points" for the fonts, a style's name.
const char* const FontExpected = "ZM_TEST_EXPECT_FONT";
const char* const MenuFontExpected = "ZM_TEST_EXPECT_MENU_FONT";
const char* const StyleExpected = "ZM_TEST_EXPECT_STYLE";
const char* const FullHintingExpected = "ZM_TEST_EXPECT_FULL_HINTING";

struct TFont {
    const char* Family;
    int Points;
};
// Faces other than the programs' and than fontconfig's sans-serif where Noto is installed (Noto
// Sans), so that a text taking the desktop's face differs from one taking the machine's default.
constexpr TFont GtkDesktopFont{"Noto Serif", 11}, KdeDesktopFont{"Noto Sans", 11}, KdeMenuFont{"Noto Serif", 13};
const char* const OverriddenStyle = "Windows";

QString Named(TFont Font, const char* Between)
{
    return QString::fromLatin1(Font.Family) + Between + QString::number(Font.Points);
}

// As kdeglobals writes a font: family, points, pixels (none), style hint, weight, italic and the rest.
QByteArray InKdeGlobals(TFont Font)
{
    return Named(Font, ",").toLatin1() + ",-1,5,50,0,0,0,0,0";
}

// What the child is to find: "Family,Points".
QString Expectation(TFont Font)
{
    return Named(Font, ",");
}

// A user's fontconfig settings that hint every glyph fully, where fontconfig's own default hints
// them only vertically: text of the default hinting changes its widths.
const char* const FullHinting = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
  </match>
</fontconfig>
)";

const TNeed NotoSans{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "fonts-noto-core"};
const TNeed NotoSerif{"/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf", "fonts-noto-core"};
const TNeed XServer{"Xvfb", "xvfb"};

bool WriteFile(const QString& Path, const QByteArray& Text, std::string& Error)
{
    QDir().mkpath(QFileInfo(Path).path());
    if (WriteFileAtomic(Path.toStdString(), Text.toStdString(), nullptr))
        return true;
    Error = "the desktop's settings file " + Path.toStdString() + " could not be written";
    return false;
}

// Empty where Font is the expected "Family,Points" and its face is installed, else the fault.
std::string FontFault(const char* What, const QFont& Font, const QString& Expected)
{
    const QString family = Expected.section(',', 0, -2);
    const double points = Expected.section(',', -1).toDouble();
    if (Font.family() != family || Font.pointSizeF() != points)
        return std::string(What) + " is \"" + Font.family().toStdString() + "\" "
               + QString::number(Font.pointSizeF()).toStdString() + " pt where the set-up gives \""
               + family.toStdString() + "\" " + QString::number(points).toStdString()
               + " pt: the platform theme did not load or did not read its settings. ";
    if (QFontInfo(Font).family() != family)
        return std::string(What) + " \"" + family.toStdString() + "\" is drawn in \""
               + QFontInfo(Font).family().toStdString() + "\": the face is not installed. ";
    return {};
}
// True where text of the default hinting is hinted otherwise than vertically (fontconfig's own).
bool FullyHinted()
{
    auto width = [](QFont::HintingPreference Hinting) {
        QFont font(ProgramFace);
        font.setPixelSize(12);
        font.setHintingPreference(Hinting);
        return QFontMetricsF(font).horizontalAdvance("Domains 10,11 Reroll Current Frame Ext4: 255 11111111");
    };
    return width(QFont::PreferDefaultHinting) != width(QFont::PreferVerticalHinting);
}
} // namespace

std::string DesktopLookName(TDesktopLook Look)
{
    switch (Look) {
    case TDesktopLook::Plain:
        return "plain";
    case TDesktopLook::GtkFont:
        return "GTK theme with the font " + Named(GtkDesktopFont, " ").toStdString()
               + " and full hinting in the user's fontconfig";
    case TDesktopLook::WindowsStyle:
        return std::string("QT_STYLE_OVERRIDE=") + OverriddenStyle;
    case TDesktopLook::KdeTheme:
        return "KDE theme with the font " + Named(KdeDesktopFont, " ").toStdString() + ", the menu font "
               + Named(KdeMenuFont, " ").toStdString() + " and the style " + OverriddenStyle;
    }
    return {};
}

bool LookRunsOnX(TDesktopLook Look)
{
    return Look == TDesktopLook::KdeTheme;
}

bool LookNeedsDisplay(TDesktopLook Look)
{
    return Look == TDesktopLook::GtkFont || LookRunsOnX(Look);
}

std::string MissingForLook(TDesktopLook Look)
{
    const QString gtkTheme = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes/libqgtk3.so";
    switch (Look) {
    case TDesktopLook::GtkFont:
        return MissingNeeds({XServer, {gtkTheme.toStdString(), "qt6-gtk-platformtheme"}, NotoSerif});
    case TDesktopLook::KdeTheme:
        return MissingNeeds({XServer, NotoSans, NotoSerif});
    case TDesktopLook::Plain:
    case TDesktopLook::WindowsStyle:
        break;
    }
    return {};
}

bool AddLookVariables(TDesktopLook Look, const QString& ConfigDir, QProcessEnvironment& Env, std::string& Error)
{
    switch (Look) {
    case TDesktopLook::Plain:
        return true;
    case TDesktopLook::GtkFont:
        if (!WriteFile(ConfigDir + "/gtk-3.0/settings.ini",
                       "[Settings]\ngtk-font-name=" + Named(GtkDesktopFont, " ").toLatin1() + "\n", Error)
            || !WriteFile(ConfigDir + "/fontconfig/fonts.conf", FullHinting, Error))
            return false;
        Env.insert("QT_QPA_PLATFORMTHEME", "gtk3");
        Env.insert("XDG_CONFIG_HOME", ConfigDir);
        // GTK's settings from the file alone, and no accessibility bus started for them.
        Env.insert("GSETTINGS_BACKEND", "memory");
        Env.insert("NO_AT_BRIDGE", "1");
        Env.insert(FontExpected, Expectation(GtkDesktopFont));
        Env.insert(FullHintingExpected, "1");
        break;
    case TDesktopLook::WindowsStyle:
        Env.insert("QT_STYLE_OVERRIDE", OverriddenStyle);
        Env.insert(StyleExpected, OverriddenStyle);
        break;
    case TDesktopLook::KdeTheme:
        // Qt reads the widget style from the group the fonts stand in.
        if (!WriteFile(ConfigDir + "/kdeglobals",
                       "[General]\nfont=" + InKdeGlobals(KdeDesktopFont) + "\nmenuFont=" + InKdeGlobals(KdeMenuFont)
                           + "\nwidgetStyle=" + OverriddenStyle + "\n",
                       Error))
            return false;
        Env.insert("QT_QPA_PLATFORMTHEME", "kde");
        Env.insert("KDE_SESSION_VERSION", "5");
        Env.insert("XDG_CONFIG_HOME", ConfigDir);
        Env.insert(FontExpected, Expectation(KdeDesktopFont));
        Env.insert(MenuFontExpected, Expectation(KdeMenuFont));
        Env.insert(StyleExpected, OverriddenStyle);
        break;
    }
    Env.insert(KeepDesktopLookVariable, "1");
    return true;
}

std::string DesktopSetUpFault()
{
    std::string fault;
    if (qEnvironmentVariableIsSet(FontExpected))
        fault += FontFault("the theme's font", QFontDatabase::systemFont(QFontDatabase::GeneralFont),
                           qEnvironmentVariable(FontExpected));
    if (qEnvironmentVariableIsSet(MenuFontExpected))
        fault +=
            FontFault("the theme's menu font", QApplication::font("QMenu"), qEnvironmentVariable(MenuFontExpected));
    if (qEnvironmentVariableIsSet(StyleExpected)) {
        const QString style = QApplication::style()->name();
        if (style.compare(qEnvironmentVariable(StyleExpected), Qt::CaseInsensitive) != 0)
            fault += "the style is " + style.toStdString() + " where the set-up names "
                     + qEnvironmentVariable(StyleExpected).toStdString() + ". ";
    }
    if (qEnvironmentVariableIsSet(FullHintingExpected) && !FullyHinted())
        fault += "the user's fontconfig hint style is not in effect: text of the default hinting measures as "
                 "vertically hinted. ";
    return fault;
}

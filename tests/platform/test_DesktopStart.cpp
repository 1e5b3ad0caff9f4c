// The desktop the window-manager tests run on, as a program finds it the moment it has started.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ToolOutput.h"
#include "XDesktop.h"

namespace {
// While it lives, the programs started find the machine's fonts without a cache, as where the font
// caches are out of date: each one reads every font file, and openbox is still loading its theme's
// fonts well after it has announced itself.
class TUncachedFonts {
public:
    TUncachedFonts() : Had(qEnvironmentVariableIsSet(Variable)), Saved(qgetenv(Variable))
    {
        QFile file(Dir.filePath("fonts.conf"));
        if (!Dir.isValid() || !file.open(QIODevice::WriteOnly))
            return;
        file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                   "<fontconfig><dir>/usr/share/fonts</dir><cachedir>"
                   + Dir.filePath("cache").toUtf8()
                   + "</cachedir><include ignore_missing=\"yes\">/etc/fonts/conf.d</include></fontconfig>\n");
        qputenv(Variable, file.fileName().toLocal8Bit());
    }
    ~TUncachedFonts()
    {
        if (Had)
            qputenv(Variable, Saved);
        else
            qunsetenv(Variable);
    }
    TUncachedFonts(const TUncachedFonts&) = delete;
    TUncachedFonts& operator=(const TUncachedFonts&) = delete;
    // True where the programs started with Environment find the fonts without a cache.
    bool Set(const QProcessEnvironment& Environment) const
    {
        return Environment.value(Variable) == Dir.filePath("fonts.conf");
    }

private:
    static constexpr const char* Variable = "FONTCONFIG_FILE";
    QTemporaryDir Dir;
    bool Had;
    QByteArray Saved;
};

class DesktopStartTest : public ::testing::TestWithParam<TWindowManager> {};
} // namespace

// Guards against the desktop being handed over before its window manager manages new windows:
// openbox announced itself while it still loaded its fonts, and a window shown at once then stood
// unframed and unlisted for good.
TEST_P(DesktopStartTest, FramesAWindowShownAtOnceWhileFontsLoadSlowly)
{
    TUncachedFonts fonts;
    TXDesktop desktop(GetParam());
    ASSERT_TRUE(fonts.Set(desktop.Environment())) << "the desktop's programs do not take the font settings made here";
    std::string skip, error;
    if (!desktop.StartDesktop({1280, 800}, skip, error)) {
        if (!skip.empty())
            GTEST_SKIP() << skip;
        FAIL() << error;
    }
    QProcess window;
    window.setProcessEnvironment(desktop.Environment());
    window.start("xev", {"-name", "shown at once"});
    ASSERT_TRUE(window.waitForStarted(5000));
    const std::vector<TXClient> shown = desktop.WaitFor([](const std::vector<TXClient>& C) {
        return C.size() == 1 && C[0].Name == "shown at once" && C[0].Frame.top() > 0;
    });
    EndProcess(window);
    ASSERT_EQ(shown.size(), 1u) << "the desktop holds other windows, or the window manager did not take it:\n"
                                << Describe(shown);
    EXPECT_EQ(shown[0].Name, "shown at once") << Describe(shown);
    EXPECT_GT(shown[0].Frame.top(), 0) << Describe(shown);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopStartTest, ::testing::ValuesIn(CommonWindowManagers),
                         WindowManagerTestName);

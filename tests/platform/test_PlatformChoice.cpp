#include "PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>
#include <QtGui/qtguiglobal.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace {
const std::array<const char*, 4> Variables{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};
using TEnv = std::array<std::optional<QByteArray>, 4>; // in the order of Variables; nullopt: unset

TEnv ReadEnv()
{
    TEnv env;
    for (std::size_t i = 0; i < Variables.size(); ++i)
        if (qEnvironmentVariableIsSet(Variables[i]))
            env[i] = qgetenv(Variables[i]);
    return env;
}

void WriteEnv(const TEnv& env)
{
    for (std::size_t i = 0; i < Variables.size(); ++i)
        if (env[i])
            qputenv(Variables[i], *env[i]);
        else
            qunsetenv(Variables[i]);
}

// The test process's own platform variables back as they were.
class PlatformChoiceTest : public ::testing::Test {
protected:
    void TearDown() override { WriteEnv(Saved); }
    const TEnv Saved = ReadEnv();
};
} // namespace

// Guards against a Wayland session running the programs on Qt's wayland platform, where no window
// can be placed or kept on top, against overriding a platform the user chose, and against taking
// for a choice a "-platform" that Qt does not read as one.
TEST_F(PlatformChoiceTest, XcbWhereAnXServerIsNamedAndNoPlatformChosen)
{
#if !QT_CONFIG(xcb)
    GTEST_SKIP() << "this Qt has no xcb platform";
#endif
    const std::nullopt_t unset = std::nullopt;
    const struct {
        TEnv in;
        std::vector<const char*> args;
        std::optional<QByteArray> chosen; // QT_QPA_PLATFORM afterwards
    } cases[] = {
        {{unset, ":1", "wayland-0", "wayland"}, {}, "xcb;wayland"},
        {{unset, ":1", "wayland-0", unset}, {}, "xcb;wayland"},
        {{unset, ":1", unset, "wayland"}, {}, "xcb;wayland"},
        {{unset, ":1", unset, "x11"}, {}, "xcb"},
        {{"", ":1", unset, unset}, {}, "xcb"},                                  // empty is no choice to Qt
        {{"wayland", ":1", "wayland-0", "wayland"}, {}, "wayland"},             // the user's choice stays
        {{"offscreen", ":1", unset, unset}, {}, "offscreen"},
        {{unset, ":1", "wayland-0", "wayland"}, {"-platform", "wayland"}, unset}, // so does -platform
        {{unset, ":1", "wayland-0", "wayland"}, {"--platform", "wayland"}, unset},
        {{unset, ":1", unset, unset}, {"-platformtheme", "x"}, "xcb"},          // another option
        // As Qt reads argv: no value, no choice; an option's value is no option.
        {{unset, ":1", "wayland-0", "wayland"}, {"-platform"}, "xcb;wayland"},
        {{unset, ":1", "wayland-0", "wayland"}, {"-platformtheme", "-platform"}, "xcb;wayland"},
        {{unset, ":1", "wayland-0", "wayland"}, {"--title", "-platform", "wayland"}, "xcb;wayland"},
        {{unset, ":1", "wayland-0", "wayland"}, {"-platform=wayland"}, "xcb;wayland"},
        {{unset, ":1", "wayland-0", "wayland"}, {"map.zmmap", "-platform", "wayland"}, unset},
        {{unset, ":1", "wayland-0", "wayland"}, {"-platformtheme", "x", "-platform", "wayland"}, unset},
        {{unset, unset, "wayland-0", "wayland"}, {}, unset},                     // no X server: Qt chooses
        {{unset, "", "wayland-0", "wayland"}, {}, unset},
        {{unset, unset, unset, unset}, {}, unset},
    };
    for (const auto& c : cases) {
        WriteEnv(c.in);
        std::vector<const char*> argv{"ZmEditII"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ChooseQtPlatform(int(argv.size()), argv.data());
        const std::optional<QByteArray> chosen = ReadEnv()[0];
        EXPECT_EQ(chosen, c.chosen) << "DISPLAY " << c.in[1].value_or("(unset)").constData() << ", WAYLAND_DISPLAY "
                                    << c.in[2].value_or("(unset)").constData() << ", QT_QPA_PLATFORM "
                                    << c.in[0].value_or("(unset)").constData() << ", " << c.args.size()
                                    << " arguments";
    }
}

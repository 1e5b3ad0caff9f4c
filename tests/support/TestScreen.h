#pragma once
// The screens the GUI tests run on: a desktop-sized one, and the small screen of the tests named
// *OnA1280x800Screen, which ctest runs as "<folder>.small_screen" (ZM_TEST_SCREEN=1280x800).

#include <QGuiApplication>
#include <QScreen>
#include <QSize>

inline constexpr QSize SmallTestScreen{1280, 800};

inline bool OnSmallTestScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().size() == SmallTestScreen;
}

// Skips a small-screen test run on another screen (by hand, without ZM_TEST_SCREEN).
#define SKIP_UNLESS_ON_SMALL_TEST_SCREEN()                                                                   \
    do {                                                                                                     \
        if (!OnSmallTestScreen())                                                                            \
            GTEST_SKIP() << "needs the 1280 x 800 screen: ctest runs it as <folder>.small_screen "            \
                            "(ZM_TEST_SCREEN=1280x800)";                                                    \
    } while (0)

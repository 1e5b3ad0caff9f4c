#pragma once
// The built programs started on a real desktop (Xvfb with openbox) plain and under a desktop
// set-up, each main() as a map maker starts it: the start-up windows must stand, size and show on
// the screen exactly as in the plain run.

#include <QSize>

#include <string>

#include "DesktopSetUp.h"

// Starts the built program Name from BinDir twice, on an openbox desktop of Size each and from a
// folder of its own holding what ProgramDir holds (the settings the test wrote there): plain, and
// under Look, whose variables the program gets on purpose (and a child of this test program, which
// checks that the set-up takes effect there). Waits for Count framed start-up windows in each (0:
// at least one). Fails the running test where a window stands, sizes or shows on the screen
// otherwise than in the plain run; skips it where a tool or package is missing or the program is
// not built.
void ExpectStartupAsInAPlainRun(const std::string& BinDir, const std::string& Name, const std::string& ProgramDir,
                                QSize Size, std::size_t Count, TDesktopLook Look);

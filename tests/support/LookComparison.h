#pragma once
// Tests that hold what the windows (or a picture) log under each desktop set-up against a plain
// run: the test that logs runs in child processes of this test program, once plain and once under
// each set-up, all at once.

#include <QString>

#include <vector>

#include "DesktopSetUp.h"

// Runs the one test that the gtest filter Filter names (a walk that checks windows with
// CheckCaptions, or one that logs a picture; see LayoutLog.h) plain and under each of Looks, and
// compares each look's log with its plain run's, line by line. Fails the running test with each
// look's first differences, or with a child that did not run its test to its end (its set-up not
// in effect, a crash); skips it where a package is missing.
void ExpectLogsAsInPlainRuns(const QString& Filter, const std::vector<TDesktopLook>& Looks);

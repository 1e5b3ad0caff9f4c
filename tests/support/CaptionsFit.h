#pragma once
// The check that a window reads cleanly as the user sees it: the window is painted into a
// recorder that keeps every text drawn, where it lands and in which colour, and each text is
// measured against what its painter, its widget and every box around it leave visible; every two
// sibling controls must not overlap, every control lies in the room its parent leaves it, a text
// box opens at its first line and the window stays inside the screen's available area.

#include <string>
#include <vector>

class QAbstractScrollArea;
class QWidget;

// Appends a line for every fault of Window as it is shown now, starting with Name (the window and
// its state); a fault already listed is not listed again. Where this run writes a layout log
// (LayoutLog.h), the window, its controls and the texts checked are logged in that state.
void CheckCaptions(QWidget* Window, const std::string& Name, std::vector<std::string>& Faults);
// CheckCaptions in each page of each tab control of Window.
void CheckCaptionsOnEveryTab(QWidget* Window, const std::string& Name, std::vector<std::string>& Faults);
// A view whose content is fixed and small (a few rows) must show all of it without scrolling.
void CheckShowsWhole(QAbstractScrollArea* View, const std::string& Name, std::vector<std::string>& Faults);
// The faults one a line, for a test's message.
std::string FaultLines(const std::vector<std::string>& Faults);

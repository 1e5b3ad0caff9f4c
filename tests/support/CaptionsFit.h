#pragma once
// The check that every caption of a window shows whole: each visible button, check box, radio
// item, label and group title fits its rectangle at the window's font, lies inside the boxes that
// hold it and overlaps no other caption.

#include <string>
#include <vector>

class QWidget;

// Appends a line for every caption of Window, as it is shown now, that does not show whole,
// starting with Name (the window and its state); a fault already listed is not listed again.
void CheckCaptions(QWidget* Window, const std::string& Name, std::vector<std::string>& Faults);
// CheckCaptions in each page of each tab control of Window.
void CheckCaptionsOnEveryTab(QWidget* Window, const std::string& Name, std::vector<std::string>& Faults);
// The faults one a line, for a test's message.
std::string FaultLines(const std::vector<std::string>& Faults);

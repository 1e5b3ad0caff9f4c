#pragma once
// Key preview of a tool window: every key press that reaches the window or one of its controls
// passes the window's short-cut handler first. The main window's application-wide hook still
// sees each press before this one.

#include <functional>

class QWidget;

using TShortCutHandler = std::function<void(int Key, bool& Handled)>;

// Installs OnShortCut on Form and on every control it holds now; a key the handler takes
// (Handled true) goes no further.
void InstallKeyPreview(QWidget* Form, TShortCutHandler OnShortCut);

// The tool windows' short cut: the arrow keys go to the map window and are taken.
void ForwardArrowKeysToMap(int Key, bool& Handled);

#pragma once
// The window borders the editor's forms were designed with, as Qt window flags, and the one way
// a form takes its designed client size and place.

#include <Qt>

class QWidget;

namespace FormBorder {
// Tool window whose title bar has no buttons (the user cannot close it). A tool window's form
// takes its border through MakeToolWindow, so that the main window can stand above it.
constexpr Qt::WindowFlags ToolNoIcons = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// Tool window with a close button.
constexpr Qt::WindowFlags ToolWithClose = ToolNoIcons | Qt::WindowCloseButtonHint;
// Single border, system menu (close button) only.
constexpr Qt::WindowFlags SingleSystemMenu
    = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint;
// Single border without a system menu: the title bar shows no buttons.
constexpr Qt::WindowFlags SingleNoButtons = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// The forms name two borders apart, a tool window's without border icons (map window, minimap)
// and a single one without a system menu (tile palette); an X11 window manager draws both as a
// title bar without buttons, so they are one set of flags.
static_assert(ToolNoIcons.toInt() == SingleNoButtons.toInt(),
              "the two borders without buttons are the same flags on purpose");
// Dialog border with a close button.
constexpr Qt::WindowFlags DialogWithClose
    = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
} // namespace FormBorder

// Client area Width x Height; a fixed form cannot be resized by the user. A shown form is then
// kept inside its screen (KeepOnScreen): it moves where its new size would reach past it.
void SetClientSize(QWidget* Form, int Width, int Height, bool Fixed);

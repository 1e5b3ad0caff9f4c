#pragma once
// The look every window of the programs is laid out for: the Fusion widget style and the programs'
// face (Fonts.h) at one size, for windows, menus, message boxes, input dialogs and tool tips alike.
// A desktop's font settings, its other fonts and its widget style would move and cut the texts of
// windows placed control by control, so they change nothing here; its colours and file dialogs
// stay the desktop's, and display scaling still scales whole windows.

// Points of the editor's texts, and of the importer's and of the patcher's (designed in Tahoma 8).
inline constexpr double EditorPoints = 9;
inline constexpr double ImporterPoints = 8;
inline constexpr double PatcherPoints = 8;

// Sets the style and then the application font of Points. Call it once the QApplication exists and
// before any window is built, since windows measure their layouts as they are built. Both are
// kept for the whole run: where a platform theme sets another font or style later (once the event
// loop runs, or when its settings change), they are set back.
void UseProgramLook(double Points);

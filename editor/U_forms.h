#pragma once
// The editor's seventeen windows, created in their fixed order (main window first, about box
// last) and freed in reverse. The map window is visible from its creation; the others wait to be
// shown. Each window's global instance is set while it exists.

void CreateForms();
void FreeForms();

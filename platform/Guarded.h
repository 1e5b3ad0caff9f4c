#pragma once

#include <functional>
#include <string>

// Runs a command; an exception ends it with an error box (caption, the exception's text)
// through Dialogs(). Nothing escapes into the event loop.
void RunGuarded(const std::string& caption, const std::function<void()>& fn);

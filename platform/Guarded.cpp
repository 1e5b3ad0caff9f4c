#include "Guarded.h"

#include "Dialogs.h"

#include <exception>

namespace {
void ShowError(const std::string& caption, const std::string& text)
{
    try {
        Dialogs().Message(caption, text);
    } catch (...) {
        // The error box itself failed; there is nothing left to show it with.
    }
}
} // namespace

void RunGuarded(const std::string& caption, const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        ShowError(caption, e.what());
    } catch (...) {
        ShowError(caption, "Unexpected error.");
    }
}

/*
 * Replays a test's queued dialog answers in place of real dialogs. Each dialog method builds a
 * DialogCall and hands it to Take, which records it in Calls, checks it against the front of the
 * Answers queue by kind, caption and text, and pops that answer. Any mismatch goes to
 * onUnexpected, which prints and aborts by default. If a test replaces onUnexpected, the run goes
 * on with a cancel, or with the mismatched answer. Answers must be queued with Expect in the order
 * the dialogs come, and CheckQueueEmpty reports the ones left over.
 */
#include "ScriptedDialogs.h"

#include <cstdio>
#include <cstdlib>

const char* DialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "Message";
    case DialogKind::Question: return "Question";
    case DialogKind::InputQuery: return "InputQuery";
    case DialogKind::OpenFile: return "OpenFile";
    case DialogKind::SaveFile: return "SaveFile";
    case DialogKind::SelectDirectory: return "SelectDirectory";
    }
    // Reached only for a value outside the enumerators, such as a cast integer, so every path
    // still returns a name.
    return "?";
}

namespace {
std::string Describe(const DialogCall& c)
{
    return std::string(DialogKindName(c.kind)) + " \"" + c.caption + "\": \"" + c.text + "\"";
}

std::string Describe(const DialogAnswer& a)
{
    // Only the constraints that are set get listed, so an answer with none reads just "Question
    // answered yes/ok".
    std::string s = std::string(DialogKindName(a.kind)) + (a.result ? " answered yes/ok" : " answered no/cancel");
    if (a.caption)
        s += ", caption \"" + *a.caption + "\"";
    if (a.text)
        s += ", text \"" + *a.text + "\"";
    if (a.textContains)
        s += ", text containing \"" + *a.textContains + "\"";
    return s;
}
} // namespace

// With this default, the first wrong dialog ends a test that has not replaced onUnexpected,
// leaving its description on stderr.
TScriptedDialogs::TScriptedDialogs()
    : onUnexpected([](const std::string& what) {
          std::fprintf(stderr, "Unexpected dialog: %s\n", what.c_str());
          std::abort();
      })
{
}

DialogAnswer& TScriptedDialogs::Expect(DialogKind kind, bool result, std::string value)
{
    DialogAnswer a;
    a.kind = kind;
    a.result = result;
    a.value = std::move(value);
    // push_back on a deque keeps references to the elements already queued valid, so a returned
    // reference can still be chained with Caption or Text after later answers are queued.
    Answers.push_back(std::move(a));
    return Answers.back();
}

std::string TScriptedDialogs::PendingDescription() const
{
    std::string s;
    for (const DialogAnswer& a : Answers)
        s += Describe(a) + "\n";
    return s;
}

void TScriptedDialogs::CheckQueueEmpty()
{
    // Answers still waiting mean the code under test showed fewer dialogs than were scripted.
    if (!Answers.empty())
        onUnexpected("expected dialogs did not come:\n" + PendingDescription());
}

void TScriptedDialogs::Clear()
{
    Answers.clear();
    Calls.clear();
}

std::optional<DialogAnswer> TScriptedDialogs::Take(const DialogCall& call)
{
    ModalDialogScope scope;
    // The call is recorded before any check, so Calls holds unexpected calls too.
    Calls.push_back(call);
    if (Answers.empty()) {
        onUnexpected("dialog with no answer queued: " + Describe(call));
        // No answer is consumed here, and the caller's nullopt reads as No / Cancel in Question
        // and Answer.
        return std::nullopt;
    }
    // Only the front answer is tried: answers match strictly in order and are never searched.
    if (Answers.front().kind != call.kind) {
        onUnexpected("dialog " + Describe(call) + " where the next answer is for " + Describe(Answers.front()));
        return std::nullopt;
    }
    DialogAnswer a = Answers.front();
    // The answer is popped before the caption and text checks, so a mismatch still consumes it and
    // the run continues with it.
    Answers.pop_front();
    const bool captionOk = !a.caption || *a.caption == call.caption;
    // When text and textContains are both set, both must hold: text "Save?" with textContains
    // "Sav" matches only the call text "Save?".
    const bool textOk = (!a.text || *a.text == call.text)
        && (!a.textContains || call.text.find(*a.textContains) != std::string::npos);
    if (!captionOk || !textOk)
        onUnexpected("dialog " + Describe(call) + " where " + Describe(a) + " was expected");
    return a;
}

void TScriptedDialogs::Message(const std::string& caption, const std::string& text)
{
    Take(DialogCall{DialogKind::Message, caption, text, {}, {}});
}

bool TScriptedDialogs::Question(const std::string& caption, const std::string& text)
{
    const auto a = Take(DialogCall{DialogKind::Question, caption, text, {}, {}});
    // nullopt counts as No.
    return a && a->result;
}

bool TScriptedDialogs::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    // The DialogCall copies value before Answer can overwrite it, so the record keeps the default
    // that was passed in.
    return Answer(DialogCall{DialogKind::InputQuery, caption, prompt, value, {}}, value);
}

bool TScriptedDialogs::OpenFile(const FileDialogSpec& fileDialog, std::string& path)
{
    // File dialogs record an empty text, so a Text expectation matches only "". The caption comes
    // from the spec, which is kept whole in fileDialog.
    return Answer(DialogCall{DialogKind::OpenFile, fileDialog.caption, {}, path, fileDialog}, path);
}

bool TScriptedDialogs::SaveFile(const FileDialogSpec& fileDialog, std::string& path)
{
    return Answer(DialogCall{DialogKind::SaveFile, fileDialog.caption, {}, path, fileDialog}, path);
}

bool TScriptedDialogs::SelectDirectory(const std::string& caption, std::string& dir)
{
    return Answer(DialogCall{DialogKind::SelectDirectory, caption, {}, dir, {}}, dir);
}

bool TScriptedDialogs::Answer(const DialogCall& call, std::string& value)
{
    const auto a = Take(call);
    // On cancel or an unexpected call, value keeps what was passed in.
    if (!a || !a->result)
        return false;
    value = a->value;
    return true;
}

#pragma once

#include "Dialogs.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Dialogs for tests: records every call and answers from a queue the test fills beforehand.

enum class DialogKind { Message, Question, InputQuery, OpenFile, SaveFile, SelectDirectory };

const char* DialogKindName(DialogKind kind);

// One recorded call. text is the message, question or prompt; for file dialogs it is empty and
// fileDialog holds what was asked; value is the value passed in (input default, start directory).
struct DialogCall {
    DialogKind kind;
    std::string caption;
    std::string text;
    std::string value;
    FileDialogSpec fileDialog;
};

// One expected dialog and its answer. result is Yes / OK (true) or No / Cancel (false);
// value is the entered text, chosen path or directory, used only when result is true.
struct DialogAnswer {
    DialogKind kind;
    bool result = true;
    std::string value;
    std::optional<std::string> caption;     // when set, the call's caption must equal it
    std::optional<std::string> text;        // when set, the call's text must equal it
    std::optional<std::string> textContains; // when set, the call's text must contain it

    DialogAnswer& Caption(std::string c) { caption = std::move(c); return *this; }
    DialogAnswer& Text(std::string t) { text = std::move(t); return *this; }
    DialogAnswer& TextContains(std::string t) { textContains = std::move(t); return *this; }
};

class TScriptedDialogs : public IDialogs {
public:
    TScriptedDialogs();

    // Queue an answer; the returned reference stays valid while the answer waits.
    DialogAnswer& Expect(DialogKind kind, bool result = true, std::string value = {});
    DialogAnswer& ExpectMessage() { return Expect(DialogKind::Message); }
    DialogAnswer& ExpectQuestion(bool yes) { return Expect(DialogKind::Question, yes); }

    bool QueueEmpty() const { return Answers.empty(); }
    std::size_t Pending() const { return Answers.size(); }
    // The answers still waiting, one line each, for a failure message.
    std::string PendingDescription() const;
    // Calls onUnexpected when answers are still waiting.
    void CheckQueueEmpty();
    void Clear();

    // Every call in order.
    std::vector<DialogCall> Calls;
    // A call with no answer waiting, of another kind, or with another caption or text.
    // Default: print to stderr and std::abort().
    std::function<void(const std::string& what)> onUnexpected;

    void Message(const std::string& caption, const std::string& text) override;
    bool Question(const std::string& caption, const std::string& text) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFile(const FileDialogSpec& fileDialog, std::string& path) override;
    bool SaveFile(const FileDialogSpec& fileDialog, std::string& path) override;
    bool SelectDirectory(const std::string& caption, std::string& dir) override;

private:
    // Records the call and takes the matching answer; nullopt when it was unexpected.
    std::optional<DialogAnswer> Take(const DialogCall& call);
    // Take, then on Yes / OK store the answer's value; false on cancel or when unexpected.
    bool Answer(const DialogCall& call, std::string& value);

    std::deque<DialogAnswer> Answers;
};

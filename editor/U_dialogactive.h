#pragma once
// DialogActive (the main window's flag that stops key forwarding) held for the lifetime of a
// dialog, also when the command that opened it ends early.

class TDialogActive {
public:
    explicit TDialogActive(bool& Flag) : Flag(Flag) { Flag = true; }
    ~TDialogActive() { Flag = false; }
    TDialogActive(const TDialogActive&) = delete;
    TDialogActive& operator=(const TDialogActive&) = delete;

private:
    bool& Flag;
};

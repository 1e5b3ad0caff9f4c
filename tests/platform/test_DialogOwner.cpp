#include "DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// Guards against a dialog or a command's window that does not belong to the main window, which
// stays on top: the window manager would open it under that main window.
TEST(DialogOwner, DialogsAndOpenedWindowsBelongToTheNamedOwner)
{
    QWidget owner(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    SetDialogOwner(&owner);
    // Not shown yet (start-up's messages come before the main window): no owner to centre over.
    EXPECT_EQ(DialogOwner(), nullptr);
    owner.show();
    EXPECT_EQ(DialogOwner(), &owner);

    // A plain window that a command opens becomes a dialog of the owner, keeping its hints.
    QWidget report(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    report.move(10, 20);
    StandAboveDialogOwner(&report);
    EXPECT_EQ(report.windowType(), Qt::Dialog);
    EXPECT_TRUE(report.windowFlags() & Qt::WindowCloseButtonHint);
    report.show();
    ASSERT_NE(report.windowHandle(), nullptr);
    EXPECT_EQ(report.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(report.pos(), QPoint(10, 20));

    // A dialog opened from a modal dialog belongs to that one, so it stands above both.
    QDialog modal;
    QWidget* during = nullptr;
    QTimer::singleShot(0, &modal, [&] {
        during = DialogOwner();
        modal.reject();
    });
    modal.exec();
    EXPECT_EQ(during, &modal);

    SetDialogOwner(nullptr);
    EXPECT_EQ(DialogOwner(), QApplication::activeWindow());
}

// Guards against a destroyed owner left as the parent of the next dialog.
TEST(DialogOwner, ADestroyedOwnerIsForgotten)
{
    auto* owner = new QWidget;
    SetDialogOwner(owner);
    delete owner;
    EXPECT_EQ(DialogOwner(), QApplication::activeWindow());
}

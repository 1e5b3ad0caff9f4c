// Key forwarding through the application-wide key handling: scroll keys pressed anywhere in the
// editor move the map, unless a dialog is open.
#include "EditorFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "Dialogs.h"
#include "U_df.h"
#include "U_main.h"
#include "U_map.h"
#include "U_nch.h"

namespace {
class KeyForwardTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        StartOnSample();
        mapform->ScrollToCell(10, 10);
        mainform->mapbox->setCurrentRow(0);
        mainform->mapbox->setFocus();
    }
    QPoint Anchor() const { return QPoint(mapform->FViewX, mapform->FViewY); }
    int ListRow() const { return mainform->mapbox->currentRow(); }
};
} // namespace

// Arrow keys and A, D, S, W pressed in the map list scroll the map; the list does not move.
TEST_F(KeyForwardTest, ScrollKeysInTheMapListMoveTheMap)
{
    QTest::keyClick(mainform->mapbox, Qt::Key_Down);
    EXPECT_EQ(Anchor(), QPoint(11, 11));
    EXPECT_EQ(ListRow(), 0);
    QTest::keyClick(mainform->mapbox, Qt::Key_W);
    EXPECT_EQ(Anchor(), QPoint(10, 10));
    QTest::keyClick(mainform->mapbox, Qt::Key_Left);
    EXPECT_EQ(Anchor(), QPoint(9, 11));
    EXPECT_EQ(ListRow(), 0);
}

// Other keys stay with the focused control.
TEST_F(KeyForwardTest, OtherKeysReachTheList)
{
    QTest::keyClick(mainform->mapbox, Qt::Key_End);
    EXPECT_EQ(ListRow(), mainform->mapbox->count() - 1);
    EXPECT_EQ(Anchor(), QPoint(10, 10));
}

// While the name or town-values dialog is open the keys are the dialog's own.
TEST_F(KeyForwardTest, NothingIsForwardedWhileDialogActive)
{
    mainform->DialogActive = true;
    QTest::keyClick(mainform->mapbox, Qt::Key_Down);
    EXPECT_EQ(Anchor(), QPoint(10, 10));
    EXPECT_EQ(ListRow(), 1);
}

// A message box or file dialog of the platform layer is open: no forwarding.
TEST_F(KeyForwardTest, NothingIsForwardedWhileAPlatformDialogIsOpen)
{
    ModalDialogScope open;
    QTest::keyClick(mainform->mapbox, Qt::Key_Down);
    EXPECT_EQ(Anchor(), QPoint(10, 10));
}

// A modal window of Qt's own: typing W into the open name dialog types the letter.
TEST_F(KeyForwardTest, TypingIntoTheOpenNameDialogKeepsTheLetter)
{
    nchform->setWindowModality(Qt::ApplicationModal);
    nchform->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() != nullptr; }));
    QTest::keyClick(nchform->ed_name, Qt::Key_W);
    EXPECT_EQ(nchform->ed_name->text(), "w");
    EXPECT_EQ(Anchor(), QPoint(10, 10));
    nchform->hide();
}

// An open menu keeps the arrow keys for its own navigation.
TEST_F(KeyForwardTest, NothingIsForwardedWhileAMenuIsOpen)
{
    mainform->PopupMenu1->popup(mainform->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
    EXPECT_EQ(Anchor(), QPoint(10, 10));
    mainform->PopupMenu1->hide();
}

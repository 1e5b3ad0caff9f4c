#include "Dialogs.h"
#include "DialogsHook.h"
#include "Guarded.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Scripted dialogs whose complaints the test collects instead of failing on.
struct Recording : TScriptedDialogs {
    Recording() { onUnexpected = [this](const std::string& what) { complaints.push_back(what); }; }
    std::vector<std::string> complaints;
};

// Runs fn on the modal dialog that opens next.
void OnNextModal(std::function<void(QWidget*)> fn)
{
    QTimer::singleShot(0, [fn] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        fn(w);
    });
}
} // namespace

// Guards against answers going to the wrong dialog or calls not being recorded as they came.
TEST(ScriptedDialogs, AnswersInOrderAndRecordsCalls)
{
    ScopedScriptedDialogs d;
    d.ExpectQuestion(true).Caption("Confirm").Text("Load over current map?");
    d.Expect(DialogKind::InputQuery, true, "Isle").TextContains("name");
    d.Expect(DialogKind::OpenFile, false);
    d.Expect(DialogKind::SelectDirectory, true, "/games/zm");
    d.ExpectMessage();

    EXPECT_TRUE(Dialogs().Question("Confirm", "Load over current map?"));
    std::string value = "old";
    EXPECT_TRUE(Dialogs().InputQuery("Map", "New name:", value));
    EXPECT_EQ(value, "Isle");
    std::string path = "unchanged";
    EXPECT_FALSE(Dialogs().OpenFile(FileDialogSpec{"Open map", "/tmp", "", "Map (*.zmmap)|*.zmmap", "zmmap"}, path));
    EXPECT_EQ(path, "unchanged");
    std::string dir = "/start";
    EXPECT_TRUE(Dialogs().SelectDirectory("Game directory", dir));
    EXPECT_EQ(dir, "/games/zm");
    Dialogs().Message("Info", "Done");

    ASSERT_EQ(d.Calls.size(), 5u);
    EXPECT_EQ(d.Calls[0].kind, DialogKind::Question);
    EXPECT_EQ(d.Calls[1].value, "old");
    EXPECT_EQ(d.Calls[2].fileDialog.filter, "Map (*.zmmap)|*.zmmap");
    EXPECT_EQ(d.Calls[3].value, "/start");
    EXPECT_EQ(d.Calls[4].caption, "Info");
    EXPECT_EQ(d.Calls[4].text, "Done");
    EXPECT_TRUE(d.QueueEmpty());
}

// Guards against an unexpected dialog, a wrong kind or text, or an unused answer passing unnoticed.
TEST(ScriptedDialogs, FlagsUnexpectedDialogs)
{
    Recording d;
    EXPECT_FALSE(d.Question("Q", "no answer queued"));
    d.ExpectQuestion(true);
    std::string v;
    EXPECT_FALSE(d.InputQuery("I", "wrong kind", v));
    EXPECT_EQ(d.Pending(), 1u); // the question's answer still waits
    d.Message("M", "also wrong kind");
    EXPECT_TRUE(d.Question("Q", "right kind"));
    d.ExpectMessage().Text("Expected text");
    d.Message("M", "Other text");
    d.ExpectMessage();
    d.CheckQueueEmpty();
    ASSERT_EQ(d.complaints.size(), 5u);
    EXPECT_NE(d.complaints[0].find("no answer queued"), std::string::npos);
    EXPECT_NE(d.complaints[4].find("did not come"), std::string::npos);
}

// Guards against an exception escaping a command into the event loop instead of an error box.
TEST(Guarded, ExceptionEndsCommandWithErrorBox)
{
    ScopedScriptedDialogs d;
    d.ExpectMessage().Caption("Load Mapset").Text("zm_maps.dat: file too short");
    bool after = false;
    RunGuarded("Load Mapset", [&] {
        throw std::runtime_error("zm_maps.dat: file too short");
        after = true;
    });
    EXPECT_FALSE(after);
    d.ExpectMessage().Caption("X");
    RunGuarded("X", [] { throw 42; });
    RunGuarded("X", [] {}); // no exception, no box
}

// Guards against Qt dialogs taking No for Yes, losing Latin-1 bytes or leaving the modal depth up.
TEST(QtDialogs, QuestionInputAndModalDepth)
{
    TQtDialogs qt;
    int depthInside = 0;
    OnNextModal([&](QWidget* w) {
        depthInside = ModalDialogDepth();
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromLatin1("Replace the town of Br\xE9lan?"));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(qt.Question("Confirm", "Replace the town of Br\xE9lan?"));
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(ModalDialogDepth(), 0);

    OnNextModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click(); });
    EXPECT_FALSE(qt.Question("Confirm", "Really?"));

    // A line feed and a carriage return break the line once; Qt would start the next line with a
    // blank for the carriage return.
    QString shown;
    OnNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    qt.Message("Warning", "This will overwrite the map! \n\rDo you want to continue?");
    EXPECT_EQ(shown, "This will overwrite the map! \nDo you want to continue?");

    OnNextModal([](QWidget* w) {
        auto* in = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->textValue(), QString::fromLatin1("Arv\xE9nd"));
        in->setTextValue(QString::fromLatin1("Sk\xF6ld"));
        in->accept();
    });
    std::string value = "Arv\xE9nd";
    EXPECT_TRUE(qt.InputQuery("Name", "Map name:", value));
    EXPECT_EQ(value, "Sk\xF6ld");

    OnNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    value = "kept";
    EXPECT_FALSE(qt.InputQuery("Name", "Map name:", value));
    EXPECT_EQ(value, "kept");
}

// Guards against file-dialog filters in the '|' form showing wrong or no patterns under Qt.
TEST(QtDialogs, FilterTranslation)
{
    EXPECT_EQ(QtFilterFromPipes("Text (*.txt)|*.txt|All (*.*)|*.*"), "Text (*.txt);;All (*.*)");
    EXPECT_EQ(QtFilterFromPipes("Bitmaps|*.bmp;*.dib"), "Bitmaps (*.bmp *.dib)");
    EXPECT_EQ(QtFilterFromPipes(""), "");
}

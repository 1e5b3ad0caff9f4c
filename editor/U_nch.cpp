/*
 * A dialog for entering a name, with an optional generator that builds names from a prefix, an
 * optional infix and a suffix read from a name-parts file. LoadNameParts fills the three lists and
 * decides whether the generator is available. On showing, the dialog sizes itself and offers
 * Random only when the generator is available and FNameKind is 1. Random rolls all three parts and
 * reveals the Reroll panel, and each Reroll button changes one part before BuildName rebuilds the
 * field. OK and Enter both end in accept, which keeps the dialog open until the name passes
 * AcceptableName.
 */
#include "U_nch.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

#include "Dialogs.h"
#include "FileIO.h"
#include "Paths.h"
#include "Random.h"
#include "ScreenPlacement.h"
#include "Text.h"
#include "U_df_lang.h"
#include "U_formstyle.h"
#include "U_main.h"
#include "U_nch_parts.h"

Tnchform* nchform = nullptr;

namespace {
constexpr const char* NamesCaption = "Names";
constexpr const char* DialogCaption = "Change Name";
constexpr int ButtonsFromBottom = 33; // OK and Cancel stay anchored to the bottom edge
constexpr int NoInfixOutOf10 = 7;     // seven names of ten go without an infix

// The name field: hands its keys to the dialog's key handlers before the edit sees them.
class TNameEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<bool(QKeyEvent*)> OnKey; // true: the key is used up

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (OnKey && OnKey(event))
            return;
        QLineEdit::keyPressEvent(event);
    }
};

// The list must be non-empty; each caller checks this before rolling.
const std::string& RandomEntry(const TStringList& List)
{
    return List[std::size_t(Random(int(List.size())))];
}

// Only a to z change; other bytes, including those above 127, pass through unchanged.
char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// ";" is a word break: it becomes a blank, and a letter after a blank is capitalised.
std::string WordBreaksApplied(std::string Name)
{
    // The blank test uses the previous byte after it was rewritten, so a ";" capitalises the
    // letter after it on the next pass. For example, "ab;cd" becomes "ab Cd". The first letter is
    // left as it is.
    for (std::size_t i = 0; i < Name.size(); ++i) {
        if (i > 0 && Name[i - 1] == ' ')
            Name[i] = UpperAscii(Name[i]);
        if (Name[i] == ';')
            Name[i] = ' ';
    }
    return Name;
}
} // namespace

Tnchform::Tnchform(QWidget* parent) : QDialog(parent, FormBorder::DialogWithClose)
{
    setWindowTitle(DialogCaption);
    SetClientSize(this, 245, 128, false);
    auto* edit = new TNameEdit(this);
    // Escape rejects the dialog. Return and Enter try to accept, and a typed ";" is swallowed, so
    // it never reaches the field.
    edit->OnKey = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            ed_nameKeyDown(27);
            return true;
        }
        char key = 0;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            key = 13;
        else if (e->text() == ";")
            key = ';';
        if (key == 0)
            return false;
        ed_nameKeyPress(key);
        // ed_nameKeyPress takes the key by reference and sets it to 0 once handled, so this
        // returns true and the key is used up.
        return key == 0;
    };
    ed_name = edit;
    ed_name->setGeometry(56, 15, 121, 21);
    bt_gen = new QPushButton("Random", this);
    bt_gen->setGeometry(184, 14, 55, 23);
    // Stays hidden until FormShow decides whether the generator is offered.
    bt_gen->hide();
    genpanel = new QWidget(this);
    genpanel->setGeometry(8, 42, 229, 40);
    const char* captions[] = {"Prefix", "Infix", "Suffix"};
    QPushButton** buttons[] = {&bt_pre, &bt_in, &bt_suf};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], genpanel);
        label->move(8 + 76 * i, 0);
        *buttons[i] = new QPushButton("Reroll", genpanel);
        (*buttons[i])->setGeometry(8 + 76 * i, 16, 60, 22);
    }
    // Revealed only by bt_genClick, and hidden again at each showing.
    genpanel->hide();
    Button1 = new QPushButton("OK", this);
    Button2 = new QPushButton("Cancel", this);
    // Enter in the field is the field's own (it checks the name first), not a default button's.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &Tnchform::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_gen, &QPushButton::clicked, this, [this] { bt_genClick(); });
    connect(bt_pre, &QPushButton::clicked, this, [this] { bt_preClick(); });
    connect(bt_in, &QPushButton::clicked, this, [this] { bt_inClick(); });
    connect(bt_suf, &QPushButton::clicked, this, [this] { bt_sufClick(); });
    Button1->setGeometry(40, 95, 75, 25);
    Button2->setGeometry(128, 95, 75, 25);
    FormCreate();
}

Tnchform::~Tnchform()
{
    FormDestroy();
}

void Tnchform::FormCreate()
{
    FPrefixes.clear();
    FInfixes.clear();
    FSuffixes.clear();
}

void Tnchform::FormDestroy()
{
    FPrefixes.clear();
    FInfixes.clear();
    FSuffixes.clear();
}

void Tnchform::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tnchform::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Keeps OK and Cancel at the bottom when FitToNameKind changes the height.
    Button1->move(Button1->x(), height() - ButtonsFromBottom);
    Button2->move(Button2->x(), height() - ButtonsFromBottom);
}

void Tnchform::customEvent(QEvent* event)
{
    // The outer height and the centring count the frame, which X11 tells only after the showing.
    if (event->type() == FrameKnownEvent())
        FitToNameKind();
    QDialog::customEvent(event);
}

void Tnchform::FormShow()
{
    genpanel->hide();
    ed_name->setFocus();
    FitToNameKind();
    bt_gen->setVisible(GenOffered());
}

bool Tnchform::GenOffered() const
{
    return FGenAvailable && FNameKind == 1;
}

void Tnchform::FitToNameKind()
{
    const QMargins frame = FrameMargins(this);
    // GenHeight and PlainHeight are outer heights, so the frame is subtracted to get the size
    // passed to resize.
    resize(width(), (GenOffered() ? GenHeight : PlainHeight) - frame.top() - frame.bottom());
    CentreOver(this, mainform);
}

void Tnchform::LoadNameParts()
{
    FGenAvailable = false;
    FPrefixes.clear();
    FInfixes.clear();
    FSuffixes.clear();
    const std::string path = ResolvePath(ProgramDirectory(), NamePartsFileName);
    std::vector<std::uint8_t> bytes;
    // The generator is optional: a missing or unreadable file just leaves it out.
    if (!FileExists(path) || !ReadWholeFile(path, bytes, nullptr))
        return;
    TNameParts parts;
    SortNameParts(SplitTextLines(std::string(bytes.begin(), bytes.end())), parts);
    FPrefixes = std::move(parts.Prefixes);
    FInfixes = std::move(parts.Infixes);
    FSuffixes = std::move(parts.Suffixes);
    // The infix list may be empty, because RollInfix then leaves the infix out; without prefixes
    // or suffixes no name can be built.
    FGenAvailable = !FPrefixes.empty() && !FSuffixes.empty();
}

void Tnchform::RollAll()
{
    RollPrefix();
    RollInfix();
    RollSuffix();
}

void Tnchform::RollPrefix()
{
    if (!FPrefixes.empty())
        FPrefix = RandomEntry(FPrefixes);
}

void Tnchform::RollInfix()
{
    const bool none = Random(10) < NoInfixOutOf10;
    // The infix is cleared even when the list is empty, so an earlier infix never survives a
    // re-roll.
    FInfix = none || FInfixes.empty() ? std::string() : RandomEntry(FInfixes);
}

void Tnchform::RollSuffix()
{
    if (!FSuffixes.empty())
        FSuffix = RandomEntry(FSuffixes);
}

void Tnchform::RollParts(int Part)
{
    switch (Part) {
    case 0: RollAll(); break;
    case 1: RollPrefix(); break;
    case 2: RollInfix(); break;
    case 3: RollSuffix(); break;
    default: break;
    }
}

// Part 0 means all parts, 1 the prefix, 2 the infix and 3 the suffix. A prefix equal to the
// suffix, ignoring ASCII case, is re-rolled on the side the button changed.
void Tnchform::ResolveClash(int Part)
{
    // Bounded: lists that offer no other part keep the clash rather than loop for ever; so does
    // the infix re-roll, which leaves prefix and suffix alone.
    for (int i = 0; i < BuildTries && SameIgnoringAsciiCase(FPrefix, FSuffix); ++i) {
        if (Part == 1)
            RollPrefix();
        else if (Part == 0 || Part == 3)
            RollSuffix();
        else
            return;
    }
}

void Tnchform::BuildName(int Part)
{
    ResolveClash(Part);
    std::string candidate = FPrefix + FInfix + FSuffix;
    // A name that is too long first loses its infix, and only if prefix plus suffix is still too
    // long are the parts re-rolled. For example, if prefix+infix+suffix exceeds MaxNameLength but
    // prefix+suffix fits, the first pass keeps the shorter name.
    for (int i = 0; i < BuildTries && candidate.size() > std::size_t(MaxNameLength); ++i) {
        candidate = FPrefix + FSuffix;
        if (candidate.size() <= std::size_t(MaxNameLength))
            break;
        RollParts(Part);
        ResolveClash(Part);
        candidate = FPrefix + FSuffix;
    }
    // After BuildTries attempts the field keeps its previous text and only the message appears.
    if (candidate.size() > std::size_t(MaxNameLength)) {
        Dialogs().Message(NamesCaption, "Could not create a name. All results too long.");
        return;
    }
    ed_name->setText(BytesToQString(WordBreaksApplied(candidate)));
}

void Tnchform::bt_genClick()
{
    RollAll();
    BuildName(0);
    genpanel->show();
}

void Tnchform::bt_preClick()
{
    RollPrefix();
    BuildName(1);
}

void Tnchform::bt_inClick()
{
    RollInfix();
    BuildName(2);
}

void Tnchform::bt_sufClick()
{
    RollSuffix();
    BuildName(3);
}

void Tnchform::ed_nameKeyDown(int Key)
{
    if (Key == 27)
        reject();
}

// Setting Key to 0 tells the key filter that the key is used up.
void Tnchform::ed_nameKeyPress(char& Key)
{
    if (Key == 13) {
        Key = 0;
        accept();
    } else if (Key == ';') {
        Key = 0;
    }
}

bool Tnchform::AcceptableName(std::string& Name, std::string& Error) const
{
    const QString text = ed_name->text();
    // Anything outside Latin-1 is rejected before QStringToBytes converts the text to bytes.
    for (const QChar c : text)
        if (c.unicode() > 0xFF) {
            Error = "The name holds a character that the game's files cannot store.";
            return false;
        }
    Name = QStringToBytes(text);
    // The length limit is the field's own maxLength.
    return ValidName(Name, ed_name->maxLength(), Error);
}

void Tnchform::accept()
{
    std::string name, error;
    // OK and Enter both arrive here; a failed check shows the error, returns focus to the field
    // and leaves the dialog open.
    if (!AcceptableName(name, error)) {
        Dialogs().Message(DialogCaption, error);
        ed_name->setFocus();
        return;
    }
    QDialog::accept();
}

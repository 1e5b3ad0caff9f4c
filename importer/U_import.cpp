/*
 * Builds the importer window and drives one import at a time. On the first show, FormShow reads
 * the settings, asks for a game directory if none is valid, loads the maps and language files and
 * fills the slot list from FMapNames. The Import Map button runs ImportSelectedSlot under
 * RunGuarded. LoadSingleMap asks for confirmation, loads the slot's ext file, lets the user pick a
 * .zmmap file and reads it into the session images. SaveMapset then writes the files, and the
 * slot's row is renamed from the images. A failure at any step shows a message.
 */
#include "U_import.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "Guarded.h"
#include "IniFile.h"
#include "Paths.h"
#include "Text.h"

Tmainform* mainform = nullptr;

namespace {
const std::string ErrorCaption = "ZmMapImport";
const std::string QuestionCaption = "Load Single Map";
const std::string DoneCaption = "Import Map";
constexpr int FirstSelectedItem = 24;  // slot 25, the first empty one of the normal game

std::string SettingsPath() { return ResolvePath(ProgramDirectory(), SettingsFileName); }

// The file's name without its folder, as the message shows it.
std::string ShownFileName(const std::string& Path) {
  // Either kind of slash counts as a folder separator; a path without one is shown whole.
  const std::size_t Slash = Path.find_last_of("/\\");
  const std::string Name = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
  return QStringToBytes(PathToQString(Name));
}
}  // namespace

Tmainform::Tmainform(QWidget* parent) : QWidget(parent, Qt::Window)
{
  CreateComponents();
  FormCreate();
}

Tmainform::~Tmainform() { FormDestroy(); }

void Tmainform::CreateComponents()
{
  setWindowTitle("Zemmar2 Map Importer");
  setFixedSize(348, 268);

  Label1 = new QLabel("Select the Mapslot you wish to import the Map into:", this);
  Label1->setGeometry(8, 8, 332, 16);
  mapbox = new QListWidget(this);
  mapbox->setGeometry(8, 28, 177, 209);
  mapbox->setSelectionMode(QAbstractItemView::SingleSelection);
  Label2 = new QLabel("Map slots 25-40 are empty in the normal game.", this);
  Label2->setGeometry(8, 244, 332, 16);
  Label3 = new QLabel("Importing in slots 25-40 will make a set of generically named empty maps "
                      "visible in the selection, but only the imported maps will be playable.",
                      this);
  Label3->setGeometry(196, 28, 144, 120);
  Label3->setWordWrap(true);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Button1 = new QPushButton("Import Map", this);
  Button1->setGeometry(196, 212, 144, 25);

  connect(mapbox, &QListWidget::itemClicked, this, [this] { mapboxClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  OpenDialog1.defaultExt = "zmmap";
  OpenDialog1.filter = "ZmEdit Mapfile|*.zmmap";
}

void Tmainform::FormCreate()
{
  // Resets only the session half of this object to a fresh default; the widgets are left as they
  // are.
  static_cast<TImportSession&>(*this) = TImportSession();
  FMapFileName.clear();
}

void Tmainform::FormDestroy() { static_cast<TImportSession&>(*this) = TImportSession(); }

void Tmainform::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Tag is 0 only before the first show has run. FormShow sets it, so later shows load nothing
  // again.
  if (Tag == 0)
    RunGuarded(ErrorCaption, [this] { FormShow(); });
}

void Tmainform::CloseSoon() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void Tmainform::FormShow()
{
  if (Tag != 0)
    return;
  // Set before anything can fail, so a start-up that errors out or closes is not retried on the
  // next show.
  Tag = 1;
  std::string warning;
  ReadSettings(TIniFile(SettingsPath()), warning);
  if (!warning.empty())
    Dialogs().Message(ErrorCaption, warning);
  if (!GameDirExists())
    AskGameDirectory();
  if (!GameDirExists())
    return; // cancelled or refused: the window is closing
  // The settings may name a game directory without a graphics directory; in that case the graphics
  // directory is derived from the game directory.
  if (FPl8Dir.empty())
    FPl8Dir = DerivedPl8Dir(FGameDir);
  std::string error;
  if (!LoadMapsFile(error) || !LoadLangFile(error)) {
    // The slot list stays empty, so nothing can be imported.
    Dialogs().Message(ErrorCaption, error);
    return;
  }
  for (const std::string& name : FMapNames)
    mapbox->addItem(BytesToQString(name));
  // The row is preselected only when the list is long enough to have it.
  if (mapbox->count() > FirstSelectedItem)
    mapbox->setCurrentRow(FirstSelectedItem);
}

void Tmainform::AskGameDirectory()
{
  Dialogs().Message("Zchrpath", "No valid Zemmar2 directory found. Please select a directory.");
  // The directory dialog starts from the current working directory.
  std::string dir = QStringToPath(QDir::currentPath());
  if (!Dialogs().SelectDirectory("Zemmar2", dir)) {
    CloseSoon();
    return;
  }
  TIniFile ini(SettingsPath());
  std::string error;
  if (!AcceptGameDirectory(dir, ini, error)) {
    Dialogs().Message("Zemmar2", "Not a valid Zemmar2 directory!");
    CloseSoon();
    return;
  }
  if (!error.empty())
    Dialogs().Message(ErrorCaption, error);
}

int Tmainform::SelectedSlot() const
{
  const QListWidgetItem* item = mapbox->currentItem();
  // A current item that is not selected counts as no selection, which gives -1.
  return item && item->isSelected() ? mapbox->row(item) : -1;
}

void Tmainform::mapboxClick()
{
  // A click only chooses the slot that the next import writes.
  mapbox->setCurrentRow(mapbox->currentRow());
}

void Tmainform::Button1Click()
{
  RunGuarded(ErrorCaption, [this] { ImportSelectedSlot(); });
}

void Tmainform::ImportSelectedSlot()
{
  const int slot = SelectedSlot();
  if (slot < 0)
    return;
  if (!LoadSingleMap())
    return;
  std::string error;
  // This is reached only when LoadSingleMap read a map into the images; a cancel or failure there
  // writes nothing.
  const bool saved = SaveMapset(error);
  // The slot's name as the images now hold it: the imported one, or the old one after a failure.
  mapbox->item(slot)->setText(BytesToQString(FMapNames[std::size_t(slot)]));
  if (!saved) {
    Dialogs().Message(ErrorCaption, error + " The map was not imported.");
    return;
  }
  Dialogs().Message(DoneCaption, ShownFileName(FMapFileName) + " has been imported to slot "
                                     + std::to_string(slot + 1));
}

bool Tmainform::LoadSingleMap()
{
  // The slot is read again here; ImportSelectedSlot has already made sure it is not -1.
  const int slot = SelectedSlot();
  if (!Dialogs().Question(QuestionCaption, "This will overwrite the currently selected map! \n\r"
                                           "Do you want to continue?"))
    return false;
  std::string error;
  // The ext file is loaded before the file dialog opens, so a bad slot or a missing template stops
  // the import before the user picks a file.
  if (!LoadExtFiles(FGameDir, slot, error)) {
    Dialogs().Message(ErrorCaption, error + " The map was not imported.");
    return false;
  }
  std::string path;
  if (!Dialogs().OpenFile(OpenDialog1, path))
    return false;
  if (!ReadMapFile(path, slot, error)) {
    Dialogs().Message(ErrorCaption, error + " The map was not imported.");
    return false;
  }
  // Kept only for the file name in the success message.
  FMapFileName = path;
  return true;
}

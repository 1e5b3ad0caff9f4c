#pragma once
// The importer's one window: the slot list of the installed game and the
// "Import Map" button. Its fields are the import session (the game files held
// as images of its own); the program owns the one instance (mainform).

#include <QWidget>

#include <string>

#include "Dialogs.h"
#include "ImportSession.h"

class QLabel;
class QListWidget;
class QPushButton;

class Tmainform : public QWidget, public TImportSession {
public:
  explicit Tmainform(QWidget* parent = nullptr);
  ~Tmainform() override;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QListWidget* mapbox = nullptr;
  QPushButton* Button1 = nullptr;
  FileDialogSpec OpenDialog1;

  void FormCreate();
  void FormDestroy();
  void FormShow();
  void mapboxClick();
  void Button1Click();

  // Asks, loads the selected slot's ext file, lets the user choose a map file
  // and reads it into the images; false (with any fault shown) when nothing
  // was read.
  bool LoadSingleMap();
  // The start-up question for the game directory; closes the program when it
  // is cancelled or the directory holds no maps data file.
  void AskGameDirectory();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void CreateComponents();
  // The slot list's row when one is selected, else -1.
  int SelectedSlot() const;
  void ImportSelectedSlot();
  // Queued, so that a window still showing finishes before it closes.
  void CloseSoon();

  std::string FMapFileName;  // the file LoadSingleMap read
  int Tag = 0;               // 1 once the first showing has run
};

extern Tmainform* mainform;

#pragma once
// The ten windows of the program, created once each in a fixed order and alive until it ends.
// The main window and the dialogs reach each other through this one owner.
#include "gui/AboutKod.h"
#include "gui/DodajModKod.h"
#include "gui/DodajOceneKod.h"
#include "gui/DodajPojazdKod.h"
#include "gui/EdycjaDanychKod.h"
#include "gui/HistInstKod.h"
#include "gui/InstalujKod.h"
#include "gui/PrzebudujArchKod.h"
#include "gui/WozowniaKod.h"
#include "gui/ZamienPlikiKod.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>

class QObject;

namespace woz::gui {

class TOkna {
  public:
    explicit TOkna(const TUstawieniaStartu& ustawienia);
    ~TOkna();

    // Creation order; the first is the main window and the dialogs' owner.
    std::unique_ptr<TformWozownia> formWozownia;
    TformOcenMod* formOcenMod;
    TformDodajPojazd* formDodajPojazd;
    TformInstaluj* formInstaluj;
    TformEdycjaDanychPoj* formEdycjaDanychPoj;
    TformInstalHist* formInstalHist;
    TformAbout* formAbout;
    TformPrzebudujArch* formPrzebudujArch;
    TformZamienPliki* formZamienPliki;
    TformDodajMod* formDodajMod;

  private:
    // F1 in every dialog; the main window has its own "Pomoc" item. Removed first, with the windows.
    std::unique_ptr<QObject> pomocF1;
};

// The help page (file name in the help folder) and its anchor that tell about the window `okno`: the
// first window with a page among it and its parents (a message box tells about the dialog it is over).
struct TStronaPomocy {
    QString strona, kotwica;
};
TStronaPomocy StronaPomocy(const QWidget* okno);

// The command line's "--biblioteka FOLDER" and "--gra FOLDER" (the game used as given: nothing
// searched, remembered or asked), laid over `u`; anything else is left to Qt.
void CzytajArgumenty(const QStringList& argumenty, TUstawieniaStartu& u);

// What the program does first, once its QApplication exists: its name, icon, interface font and Polish
// texts. Returns the start-up settings: the folders beside the program, with the command line's
// --biblioteka and --gra over them.
TUstawieniaStartu PrzygotujProgram();

// Polish texts for Qt's own dialogs and buttons; returns false when no translation was found.
bool UstawPolskiJezyk();

} // namespace woz::gui

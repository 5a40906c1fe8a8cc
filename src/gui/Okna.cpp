#include "gui/Okna.h"

#include "common/Sciezki.h"
#include "gui/Wspolne.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace woz::gui {

TOkna::TOkna(const TUstawieniaStartu& u) {
    formWozownia = std::make_unique<TformWozownia>(u);
    QWidget* wlasciciel = formWozownia.get();
    formOcenMod = new TformOcenMod(wlasciciel);
    formDodajPojazd = new TformDodajPojazd(wlasciciel);
    formInstaluj = new TformInstaluj(wlasciciel);
    formEdycjaDanychPoj =
        new TformEdycjaDanychPoj(u.dane.empty() ? ZnajdzSciezke(u.biblioteka, "dane") : u.dane, wlasciciel);
    formInstalHist = new TformInstalHist(this, wlasciciel);
    formAbout = new TformAbout(wlasciciel);
    formPrzebudujArch = new TformPrzebudujArch(wlasciciel);
    formZamienPliki = new TformZamienPliki(wlasciciel);
    formDodajMod = new TformDodajMod(wlasciciel);
    formWozownia->UstawOkna(this);
}

TOkna::~TOkna() = default; // the dialogs are children of the main window

void CzytajArgumenty(const QStringList& argumenty, TUstawieniaStartu& u) {
    for (qsizetype i = 1; i + 1 < argumenty.size(); ++i) {
        if (argumenty[i] == "--biblioteka")
            u.biblioteka = SciezkaZ(argumenty[++i]);
        else if (argumenty[i] == "--gra")
            u.gra = SciezkaZ(argumenty[++i]);
    }
}

bool UstawPolskiJezyk() {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    auto* tlumacz = new QTranslator(qApp);
    const QStringList miejsca = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QCoreApplication::applicationDirPath() + "/translations"};
    for (const auto& m : miejsca) {
        if (tlumacz->load("qtbase_pl", m)) {
            QCoreApplication::installTranslator(tlumacz);
            return true;
        }
    }
    delete tlumacz;
    return false;
}

} // namespace woz::gui

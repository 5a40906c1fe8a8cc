#include "gui/WozowniaKod.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Liczebniki.h"
#include "common/Sciezki.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Instalacja.h"
#include "core/install/InstalacjaModu.h"
#include "core/install/Porzadki.h"
#include "core/install/Przebieg.h"
#include "core/intake/DodajPojazd.h"
#include "core/intake/Rozpakuj.h"
#include "core/library/Usuwanie.h"
#include "core/library/ZgodnoscTypu.h"
#include "gui/ElementyStron.h"
#include "gui/FolderZArchiwum.h"
#include "gui/ModelListy.h"
#include "gui/Okna.h"
#include "gui/PasekZrzutow.h"
#include "gui/Polozenie.h"
#include "gui/SprawdzGreKod.h"
#include "gui/StronaInnychModow.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "gui/WybierzKatKod.h"
#include "platform/LokalizacjaGry.h"
#include "platform/Proces.h"

#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace woz::gui {

namespace fs = std::filesystem;

namespace {

// Half-done deletions of both kinds finished; what could not be done, for the user. (Each list's
// start-up read finishes its kind's half-done adds.)
std::vector<std::string> PorzadkiBiblioteki(const fs::path& biblioteka) {
    // It reports a step it could not do; it throws only for a lock file it could not make, which is
    // told like the rest (the next start tries again).
    try {
        return DokonczUsuwanie(biblioteka);
    } catch (const std::exception& e) {
        return {e.what()};
    }
}

} // namespace

TformWozownia::TformWozownia(const TUstawieniaStartu& ustawienia, QWidget* rodzic)
    : QMainWindow(rodzic), biblioteka(ustawienia.biblioteka),
      folderPomocy(ustawienia.pomoc.empty() ? ZnajdzSciezke(biblioteka, "Pomoc") : ustawienia.pomoc) {
    setObjectName("formWozownia");
    setWindowTitle("Wozownia - San Andreas");

    pgctrlTlo = new QTabWidget(this);
    pgctrlTlo->setObjectName("pgctrlTlo");
    pgctrlTlo->setDocumentMode(true);
    tbshPojazdy = new TStronaPojazdow(biblioteka, pgctrlTlo);
    tbshInne = new TStronaInnychModow(biblioteka, pgctrlTlo);
    pgctrlTlo->addTab(tbshPojazdy, "Pojazdy");
    pgctrlTlo->addTab(tbshInne, "Inne mody");
    setCentralWidget(pgctrlTlo);
    // The screenshot strips' picture dialog (opdlgPojZrzut) is made by the first strip that needs it: a
    // file dialog made here would list its folder on a thread of its own and watch it while the window
    // starts.
    connect(tbshPojazdy, &TStronaPojazdow::dodajPojazd, this, &TformWozownia::btnPojDodajClick);
    connect(tbshInne, &TStronaInnychModow::dodajMod, this, &TformWozownia::btnInneDodajClick);
    connect(tbshInne, &TStronaInnychModow::instaluj, this, &TformWozownia::actMInstalujExecute);
    connect(tbshInne, &TStronaInnychModow::historia, this, &TformWozownia::SpeedButton19Click);
    // Mods' folders or downloaded archives dropped onto a page (its list or anywhere else on it) open
    // the add dialog with each.
    for (const bool pojazdy : {true, false}) {
        auto dodaj = [this, pojazdy](const QStringList& s) { DodajUpuszczone(pojazdy, s); };
        QWidget* strona = pojazdy ? static_cast<QWidget*>(tbshPojazdy) : tbshInne;
        QWidget* lista = pojazdy ? static_cast<QWidget*>(tbshPojazdy->lvPojazdy) : tbshInne->lvInneMod;
        PrzyjmujUpuszczoneMody(lista, dodaj);
        PrzyjmujUpuszczoneMody(strona, dodaj);
    }
    ZbudujMenu();
    // First shown at the size the pages were laid out for, which is also the smallest: the list and
    // the screenshot take whatever the player gives more.
    const QSize najmniejszy(558, 620 + menuBar()->sizeHint().height());
    setMinimumSize(najmniejszy);
    resize(najmniejszy);

    timWyczyscListe = new QTimer(this);
    timWyczyscListe->setObjectName("timWyczyscListe");
    timWyczyscListe->setInterval(0); // fills the list as soon as the shown window is idle
    timWyczyscListe->setSingleShot(true);
    connect(timWyczyscListe, &QTimer::timeout, this, &TformWozownia::timWyczyscListeTimer);
    timPoStarcie = new QTimer(this);
    timPoStarcie->setObjectName("timPoStarcie");
    timPoStarcie->setInterval(10);
    connect(timPoStarcie, &QTimer::timeout, this, &TformWozownia::timPoStarcieTimer);
    // The other page's list, put off at start-up, is there as soon as the page is shown.
    connect(pgctrlTlo, &QTabWidget::currentChanged, this, [this](int strona) {
        if (strona == 1) tbshInne->DokonczWypelnianie();
    });
    connect(tbshInne, &TStronaInnychModow::wypelniona, this, &TformWozownia::AktualizujMenu);
    connect(pgctrlTlo, &QTabWidget::currentChanged, this, &TformWozownia::AktualizujMenu);
    // Del and F2 follow the selection, not only the opened menu.
    connect(tbshPojazdy->lvPojazdy->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TformWozownia::AktualizujMenu);

    FormCreate(ustawienia);
}

void TformWozownia::btnPojDodajClick() {
    if (!okna) return;
    TWybierzKat wybor(this);
    wybor.Katalog.clear();
    wybor.Wybierz(this);
    if (wybor.Katalog.isEmpty()) return;
    okna->formDodajPojazd->WczytajFolder(wybor.Katalog, [this]() {
        okna->formDodajPojazd->exec();
        tbshPojazdy->Sortuj();
        AktualizujMenu();
    });
}

void TformWozownia::DodajUpuszczone(bool pojazdy, const QStringList& sciezki) {
    if (!okna || sciezki.isEmpty()) return;
    pgctrlTlo->setCurrentIndex(pojazdy ? 0 : 1);
    auto stan = std::make_shared<TUpuszczone>();
    stan->pojazdy = pojazdy;
    stan->sciezki = sciezki;
    DodajKolejnyUpuszczony(stan);
}

void TformWozownia::DodajKolejnyUpuszczony(const std::shared_ptr<TUpuszczone>& s) {
    if (!okna) return;
    const auto liczba = [this, s]() {
        return s->pojazdy ? tbshPojazdy->Lista().size() : tbshInne->Lista().size();
    };
    if (s->kolejny >= s->sciezki.size()) {
        if (s->pojazdy)
            tbshPojazdy->Sortuj();
        else
            tbshInne->Sortuj();
        AktualizujMenu();
        if (s->sciezki.size() < 2) return;
        QString tekst = QString::fromStdString("Dodano " + Policz(s->dodane, "mod", "mody", "modów") + " z " +
                                               std::to_string(s->sciezki.size()) + " upuszczonych.");
        if (!s->nieudane.isEmpty()) tekst += "\n\nNie dodano:\n" + s->nieudane.join("\n");
        QMessageBox::information(this, "Dodawanie modów", tekst);
        return;
    }
    const QString sciezka = s->sciezki[s->kolejny++];
    const QString nazwa = TekstSciezki(SciezkaZ(sciezka).filename());
    const std::size_t przed = liczba();
    // Each mod is read (off the interface thread), offered in its dialog, then the next one follows.
    auto wczytany = [this, s, nazwa, przed, liczba]() {
        if (s->pojazdy)
            okna->formDodajPojazd->exec();
        else
            okna->formDodajMod->exec();
        if (liczba() > przed)
            ++s->dodane;
        else
            s->nieudane << nazwa + ": dodawanie anulowano";
        DodajKolejnyUpuszczony(s);
    };
    // The folder's own error (unreadable, no mod in it, an archive that cannot be unpacked) has been
    // shown while it was read; the summary names its reason again beside the others.
    auto nieudany = [this, s, nazwa](const QString& powod) {
        s->nieudane << nazwa + ": " + (powod.isEmpty() ? QString("nie udało się go odczytać") : powod);
        DodajKolejnyUpuszczony(s);
    };
    if (s->pojazdy)
        okna->formDodajPojazd->WczytajFolder(sciezka, wczytany, nieudany);
    else
        okna->formDodajMod->WczytajFolder(sciezka, wczytany, nieudany);
}

void TformWozownia::ZbudujMenu() {
    // Alt letters on every menu and item; Del, F2 and F1 act on the shown page's selection.
    auto* plik = menuBar()->addMenu("&Plik");
    Dodaj1 = plik->addAction("&Dodaj mod");
    actUsunMenu = plik->addAction("&Usuń mod");
    actUsunMenu->setShortcut(Qt::Key_Delete);
    actZmienMenu = plik->addAction("&Zmień nazwę");
    actZmienMenu->setShortcut(Qt::Key_F2);
    plik->addSeparator();
    actWybierzGre = plik->addAction("Wybierz &grę…");
    actWybierzGre->setObjectName("actWybierzGre");
    connect(actWybierzGre, &QAction::triggered, this, &TformWozownia::actWybierzGreExecute);
    plik->addSeparator();
    Zakocz1 = plik->addAction("Za&kończ");
    auto* narzedzia = menuBar()->addMenu("&Narzędzia");
    Przebudujplikarchiwum1 = narzedzia->addAction("&Przebuduj plik archiwum");
    auto* sprawdzGre = narzedzia->addAction("&Sprawdź grę");
    sprawdzGre->setObjectName("actSprawdzGre");
    connect(sprawdzGre, &QAction::triggered, this, [this]() {
        const bool magazyn = okna && okna->formEdycjaDanychPoj->MaMagazyn();
        PokazSprawdzenieGry(this, katalogGTA, magazyn ? &okna->formEdycjaDanychPoj->Magazyn() : nullptr);
    });
    auto* pomoc = menuBar()->addMenu("P&omoc");
    Pomoc2 = pomoc->addAction("&Pomoc");
    Pomoc2->setShortcut(Qt::Key_F1);
    pomoc->addSeparator();
    Oprogramie1 = pomoc->addAction("&O programie");

    // The three mod items forward to the page that is shown.
    connect(Dodaj1, &QAction::triggered, this, [this]() {
        if (pgctrlTlo->currentIndex() == 0) tbshPojazdy->btnPojDodaj->click();
        if (pgctrlTlo->currentIndex() == 1) tbshInne->btnInneDodaj->click();
    });
    connect(actUsunMenu, &QAction::triggered, this, [this]() {
        AktualizujMenu();
        if (!actUsunMenu->isEnabled()) return;
        if (pgctrlTlo->currentIndex() == 0) tbshPojazdy->actUsunPojazdExecute();
        if (pgctrlTlo->currentIndex() == 1) tbshInne->actMUsunModExecute();
        AktualizujMenu();
    });
    connect(actZmienMenu, &QAction::triggered, this, [this]() {
        AktualizujMenu();
        if (!actZmienMenu->isEnabled()) return;
        if (pgctrlTlo->currentIndex() == 0) tbshPojazdy->actZmienExecute();
        if (pgctrlTlo->currentIndex() == 1) tbshInne->actMZmienExecute();
    });
    connect(Zakocz1, &QAction::triggered, this, &QWidget::close);
    connect(Przebudujplikarchiwum1, &QAction::triggered, this, [this]() {
        if (okna) okna->formPrzebudujArch->exec();
    });
    connect(Oprogramie1, &QAction::triggered, this, [this]() {
        if (okna) okna->formAbout->exec();
    });
    connect(Pomoc2, &QAction::triggered, this, &TformWozownia::Pomoc2Click);
    // The menu's delete and rename follow the shown page's actions.
    connect(plik, &QMenu::aboutToShow, this, &TformWozownia::AktualizujMenu);
    connect(tbshInne->lvInneMod->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TformWozownia::AktualizujMenu);
    // Ctrl+F from anywhere in the window: the shown page's filter box, its text selected.
    actSzukaj = new QAction("Szukaj", this);
    actSzukaj->setObjectName("actSzukaj");
    actSzukaj->setShortcut(QKeySequence::Find);
    addAction(actSzukaj);
    connect(actSzukaj, &QAction::triggered, this, [this]() {
        QLineEdit* pole = pgctrlTlo->currentIndex() == 1 ? tbshInne->edSzukajMod : tbshPojazdy->edSzukajPoj;
        pole->setFocus(Qt::ShortcutFocusReason);
        pole->selectAll();
    });
}

void TformWozownia::Pomoc2Click() {
    // The help is a set of HTML pages: every system has a browser for them.
    const fs::path plik = ZnajdzSciezke(folderPomocy, "index.html");
    std::error_code ec;
    if (!fs::is_regular_file(plik, ec)) {
        PokazOstrzezenie(this, "Nie znaleziono pomocy programu:\n" + TekstSciezki(plik));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(TekstSciezki(plik))))
        PokazOstrzezenie(this,
                         "Nie udało się otworzyć przeglądarki z pomocą programu:\n" + TekstSciezki(plik));
}

void TformWozownia::btnInneDodajClick() {
    if (!okna) return;
    TWybierzKat wybor(this);
    wybor.Katalog.clear();
    wybor.Wybierz(this);
    if (wybor.Katalog.isEmpty()) return;
    okna->formDodajMod->WczytajFolder(wybor.Katalog, [this]() {
        okna->formDodajMod->exec();
        tbshInne->Sortuj();
        AktualizujMenu();
    });
}

void TformWozownia::actMInstalujExecute() {
    const int i = tbshInne->Wybrany();
    if (i < 0 || !okna || !SprawdzFolderGry(this, katalogGTA)) return;
    TZamianaModu z;
    try {
        z = InstalacjaInnegoModu(biblioteka, tbshInne->Lista()[static_cast<std::size_t>(i)].rekord);
    } catch (const std::exception& e) {
        PokazBlad(this, e);
        return;
    }
    auto* dialog = okna->formZamienPliki;
    dialog->UstawInstalacje(std::move(z));
    dialog->btnAnuluj->setText("Anuluj");
    dialog->exec();
}

void TformWozownia::SpeedButton19Click() {
    if (!okna) return;
    auto* hist = okna->formInstalHist;
    hist->RodzajHistorii = "mod";
    hist->exec();
    tbshInne->AktualizujPrzyciski();
}

void TformWozownia::AktualizujMenu() {
    const int strona = pgctrlTlo->currentIndex();
    const bool usun = (strona == 0 && tbshPojazdy->btnPojUsun->isEnabled()) ||
                      (strona == 1 && tbshInne->SpeedButton1->isEnabled());
    actUsunMenu->setEnabled(usun);
    actZmienMenu->setEnabled(usun);
}

void TformWozownia::FormCreate(const TUstawieniaStartu& u) {
    if (u.gra) {
        if (auto powod = PowodOdrzuceniaGry(*u.gra))
            PokazBlad(this, QString::fromStdString(*powod) + "\n\n" + TekstSciezki(*u.gra));
        else
            katalogGTA = *u.gra;
    } else {
        // The player's earlier choice first: with several copies (Wine, Steam) the search might
        // find another one.
        katalogGTA = ZapamietanaGra(biblioteka);
        if (katalogGTA.empty()) {
            const TWynikSzukaniaGry w = SzukajGry();
            if (w.znaleziono) {
                katalogGTA = KatalogZKandydata(w.kandydat);
            } else {
                // The last path tried is not a game and is not used: it would get a history folder of
                // its own. Without a choice the program runs with no game and asks again next time.
                if (!w.odrzucony.empty()) PokazOstrzezenie(this, QString::fromStdString(w.odrzucony));
                katalogGTA = WybierzGre(this);
                if (!katalogGTA.empty() && !ZapamietajGre(biblioteka, katalogGTA))
                    PokazOstrzezenie(this, "Nie udało się zapisać wybranej gry w pliku " +
                                               TekstSciezki(PlikUstawien(biblioteka)) +
                                               ". Przy następnym uruchomieniu program zapyta o nią znowu.");
            }
        }
    }
    PrzekazKatalogGTA();
    // Without a game folder there is nowhere to keep the history: nothing is created in whatever
    // the current folder happens to be.
    if (!katalogGTA.empty()) {
        try {
            UtworzModDat(katalogGTA);
        } catch (const std::exception& e) {
            PokazBlad(this, e);
        }
    }
    // A deletion a killed run left half done is finished before the lists are read, not beside the
    // reader: it renumbers mods in Pliki and PlikiInne. It runs on a worker while the other windows are
    // built, and the readers wait for it; each reader then finishes its kind's half-done adds in the
    // listing it reads the records with. Until the windows are up the workers keep off the interface
    // thread's processor.
    procesorInterfejsu = std::make_shared<TProcesorInterfejsu>();
    porzadkiBiblioteki = std::async(std::launch::async, [bib = biblioteka, p = procesorInterfejsu] {
                             const TProcesorInterfejsu::TWatek osobno(p);
                             return PorzadkiBiblioteki(bib);
                         }).share();
    ZacznijPorzadki(porzadkiBiblioteki, procesorInterfejsu);
    const auto najpierw = [f = porzadkiBiblioteki] { f.wait(); };
    // The shown page's read; the other page's begins once the shown list is filled.
    tbshPojazdy->ZacznijOdczyt(najpierw, procesorInterfejsu);
    timWyczyscListe->start();
}

void TformWozownia::ZacznijPorzadki(std::shared_future<std::vector<std::string>> problemyBiblioteki,
                                    std::shared_ptr<TProcesorInterfejsu> procesor) {
    // The journal is looked up on a worker while the other windows are built.
    porzadki = std::async(std::launch::async, [gra = katalogGTA, problemy = problemyBiblioteki, procesor]() {
        const TProcesorInterfejsu::TWatek osobno(procesor);
        TPorzadkiStartu w;
        // After the library's own clean-up, as when it ran before this.
        if (problemy.valid()) w.problemy = problemy.get();
        if (gra.empty()) return w;
        try {
            // A journal another running copy holds the lock of is its live run.
            const TBlokada blokada = BlokadaGry(gra, "Sprawdzanie gry");
        } catch (const Blad&) {
            return w; // not offered for undoing while that copy works
        }
        w.przerwany = PrzerwanyPrzebieg(gra);
        return w;
    });
}

void TformWozownia::ZacznijUsuwaniePozostalosci(bool wTle) {
    // No list shows the leftovers (their names are no records'), and another copy's save in progress
    // is never touched.
    pozostalosciZaczete = true;
    pozostalosci = std::async(std::launch::async,
                              [gra = katalogGTA, bib = biblioteka, problemy = porzadkiBiblioteki, wTle]() {
                                  static const auto start = fs::file_time_type::clock::now();
                                  if (wTle) PracaWTle();
                                  if (problemy.valid()) problemy.wait(); // after the library's own clean-up
                                  auto u = UsunPozostalosci(gra, bib, start);
                                  std::vector<std::string> w = std::move(u.problemy);
                                  std::error_code ec;
                                  const auto tymczasowy = fs::temp_directory_path(ec);
                                  if (!ec)
                                      for (auto& p : UsunPorzuconeRozpakowania(tymczasowy))
                                          w.push_back(std::move(p));
                                  return w;
                              });
}

void TformWozownia::PrzekazKatalogGTA() {
    tbshPojazdy->UstawKatalogGTA(katalogGTA);
    tbshInne->UstawKatalogGTA(katalogGTA);
    if (!okna) return;
    okna->formInstaluj->UstawKatalogGTA(katalogGTA);
    okna->formPrzebudujArch->UstawKatalogGTA(katalogGTA);
    okna->formZamienPliki->UstawKatalogGTA(katalogGTA);
    okna->formEdycjaDanychPoj->UstawKatalogGTA(katalogGTA);
}

void TformWozownia::actWybierzGreExecute() {
    // The start-up reading of the old game finishes first: its repair must not meet the new folder.
    if (timWyczyscListe->isActive()) timWyczyscListeTimer();
    const fs::path gra = WybierzGre(this, katalogGTA);
    if (gra.empty()) return;
    if (!ZapamietajGre(biblioteka, gra))
        PokazOstrzezenie(this, "Nie udało się zapisać wybranej gry w pliku " +
                                   TekstSciezki(PlikUstawien(biblioteka)) +
                                   ". Przy następnym uruchomieniu program jej nie pamięta.");
    katalogGTA = gra;
    PrzekazKatalogGTA();
    try {
        UtworzModDat(katalogGTA);
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
    // The new game's histories, leftovers and any half-done run, as at start-up; the old game's
    // clean-up is finished and told first.
    PokazProblemyStartu();
    porzadkiBiblioteki = {};
    pozostalosciZaczete = false;
    ZacznijPorzadki({});
    tbshPojazdy->ZacznijOdczyt();
    timWyczyscListeTimer();
}

void TformWozownia::UstawOkna(TOkna* o) {
    okna = o;
    okna->formDodajPojazd->UstawStrone(tbshPojazdy, biblioteka);
    okna->formDodajMod->UstawStrone(tbshInne, biblioteka);
    tbshPojazdy->UstawOknoOceny(okna->formOcenMod);
    tbshInne->UstawOknoOceny(okna->formOcenMod);
    okna->formZamienPliki->UstawStanModu = [this](int stan, const std::string& nazwa) {
        tbshInne->UstawStanModu(stan, nazwa);
    };
    okna->formInstalHist->OdswiezListeModow = [this]() { tbshInne->OdswiezListeModow(); };
    PrzekazKatalogGTA();
    auto* edytor = okna->formEdycjaDanychPoj;
    tbshPojazdy->UstawEdytor(edytor);
    // The store is still being read: whoever needs it first waits for it.
    okna->formInstaluj->UstawMagazyn(
        [edytor]() -> const TMagazynDanych* { return edytor->MaMagazyn() ? &edytor->Magazyn() : nullptr; });
    connect(tbshPojazdy, &TStronaPojazdow::instaluj, this, &TformWozownia::actInstalujExecute);
    connect(tbshPojazdy, &TStronaPojazdow::instalujJako, this, &TformWozownia::actInstalujJakoExecute);
    connect(tbshPojazdy, &TStronaPojazdow::historia, this, &TformWozownia::actOdinstalujExecute);
}

void TformWozownia::MagazynWczytany() {
    if (!okna) return;
    auto* edytor = okna->formEdycjaDanychPoj;
    tbshPojazdy->UstawTypPojazdu([edytor](std::string_view n) { return edytor->TypPojazdu(n); });
    tbshPojazdy->OdswiezIkonyTypow();
}

void TformWozownia::InstalujPojazd(const std::string& cel, bool jakoInny) {
    const int i = tbshPojazdy->Wybrany();
    if (i < 0 || !okna || !SprawdzFolderGry(this, katalogGTA)) return;
    const TRekordPoj rekord = tbshPojazdy->Lista()[static_cast<std::size_t>(i)].rekord;
    auto* dialog = okna->formInstaluj;
    if (!okna->formEdycjaDanychPoj->MaMagazyn()) {
        PokazBlad(
            this,
            "Brak oryginalnych wpisów pojazdów (folder dane obok programu). Instalacja jest niemożliwa.");
        return;
    }
    const std::string celMaly = MaleLitery1250(cel);
    try {
        dialog->inst =
            InstalacjaModu(biblioteka, rekord, celMaly, jakoInny, okna->formEdycjaDanychPoj->Magazyn());
    } catch (const std::exception& e) {
        PokazBlad(this, e);
        return;
    }
    dialog->setWindowTitle("Instaluj pojazd");
    dialog->exec();
    if (dialog->Zainstalowano) tbshPojazdy->OznaczZainstalowany(1, rekord.NazwaModu, celMaly);
}

void TformWozownia::actInstalujExecute() {
    const int i = tbshPojazdy->Wybrany();
    if (i < 0) return;
    InstalujPojazd(tbshPojazdy->Lista()[static_cast<std::size_t>(i)].rekord.NazwaGTA, false);
}

void TformWozownia::actInstalujJakoExecute() {
    const int i = tbshPojazdy->Wybrany();
    if (i < 0 || !okna || !SprawdzFolderGry(this, katalogGTA)) return;
    auto* edytor = okna->formEdycjaDanychPoj;
    const TRekordPoj rekord = tbshPojazdy->Lista()[static_cast<std::size_t>(i)].rekord;
    edytor->PokazListe(MaleLitery1250(rekord.NazwaGTA));
    edytor->exec();
    const std::string cel = edytor->WybranyPojazd;
    if (cel.empty()) return;
    // A car's model in a boat's or a helicopter's slot is driven as that: asked before it is done.
    if (edytor->MaMagazyn()) {
        const auto& magazyn = edytor->Magazyn();
        const int typModu =
            TypIkonyPoj(rekord, [&magazyn](std::string_view n) { return magazyn.TypPojazdu(n); });
        const int typCelu = magazyn.TypPojazdu(MaleLitery1250(cel));
        if (TypyNiezgodne(typModu, typCelu)) {
            const QString pytanie =
                QString("Mod %1 to %2, a %3 to %4. Zainstalowany zamiast niego będzie się w grze "
                        "zachowywał jak %4 i może nie działać poprawnie.\n\nZainstalować mimo to?")
                    .arg(Tekst(rekord.NazwaModu), QString::fromUtf8(RodzajPojazdu(typModu).data()),
                         Tekst(cel).toUpper(), QString::fromUtf8(RodzajPojazdu(typCelu).data()));
            if (QMessageBox::warning(this, "Instaluj jako", pytanie, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) != QMessageBox::Yes)
                return;
        }
    }
    InstalujPojazd(cel, true);
}

void TformWozownia::actOdinstalujExecute() {
    if (!okna) return;
    const int i = tbshPojazdy->Wybrany();
    auto* hist = okna->formInstalHist;
    hist->ZaznaczMod =
        i >= 0 ? tbshPojazdy->Lista()[static_cast<std::size_t>(i)].rekord.NazwaModu : std::string();
    hist->RodzajHistorii = "pojazdy";
    hist->exec();
    tbshPojazdy->AktualizujPrzyciski();
}

TformWozownia::TPorzadkiStartu TformWozownia::OdbierzPorzadki() {
    if (!porzadki.valid()) return {};
    try {
        TPorzadkiStartu p = porzadki.get();
        for (auto& l : p.problemy)
            problemyStartu.push_back(std::move(l));
        p.problemy.clear();
        return p;
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
    return {};
}

void TformWozownia::PokazProblemyStartu(bool czekaj) {
    if (pozostalosci.valid() &&
        (czekaj || pozostalosci.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        try {
            for (auto& l : pozostalosci.get())
                problemyStartu.push_back(std::move(l));
        } catch (const std::exception& e) {
            problemyStartu.push_back(e.what());
        }
    }
    const std::vector<std::string> problemy = std::move(problemyStartu);
    problemyStartu.clear();
    PokazProblemyPorzadkow(this, problemy);
}

void TformWozownia::NaprawPrzerwane(const TDziennik& d) {
    try {
        // The leftovers are gone and what could not be done is told before the question.
        PokazProblemyStartu();
        QString opis;
        for (const auto& l : OpisPrzerwanego(d))
            opis += QString::fromStdString(l) + "\n";
        QMessageBox m(QMessageBox::Warning, "Wozownia", opis, QMessageBox::NoButton, this);
        // Completing comes first: what was begun is what the player asked for.
        QAbstractButton* dokoncz =
            MoznaDokonczyc(d) ? m.addButton("Dokończ", QMessageBox::AcceptRole) : nullptr;
        QAbstractButton* cofnij = MoznaCofnac(d) ? m.addButton("Cofnij", QMessageBox::AcceptRole) : nullptr;
        QAbstractButton* pozniej = m.addButton("Później", QMessageBox::RejectRole);
        // Enter completes (or undoes) what was begun; Esc leaves the choice for the next start.
        if (auto* d = qobject_cast<QPushButton*>(dokoncz ? dokoncz : cofnij)) m.setDefaultButton(d);
        m.setEscapeButton(pozniej);
        m.exec();
        if (cofnij && m.clickedButton() == cofnij)
            CofnijPrzerwany(katalogGTA);
        else if (dokoncz && m.clickedButton() == dokoncz)
            DokonczPrzerwany(katalogGTA);
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
}

void TformWozownia::timWyczyscListeTimer() {
    timWyczyscListe->stop();
    // A read of the other page still waiting to be shown is of the game used before.
    timPoStarcie->stop();
    tbshInne->PorzucOdczyt();
    // The windows are up: the workers it waits for below may use every processor.
    if (procesorInterfejsu) procesorInterfejsu->Zwolnij();
    const TPorzadkiStartu p = OdbierzPorzadki();
    // What the library's clean-up did is told before the lists show it; the leftovers' problems with
    // it when their removal is done already, else once it is.
    if (!p.przerwany) PokazProblemyStartu(false);
    if (p.przerwany) {
        // The repair may rewrite what the worker reads: it starts once the worker has let go of every
        // file, and whatever it changed is read again. The leftovers go first, as they always have.
        for (auto& l : tbshPojazdy->PorzucOdczytPoPorzadkach())
            problemyStartu.push_back(std::move(l));
        ZacznijUsuwaniePozostalosci(false); // waited for at once
        NaprawPrzerwane(*p.przerwany);
    }
    try {
        tbshPojazdy->WczytajZainstPoj();
        tbshPojazdy->WczytajPojazdy();
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
    // A read the fill did not take (it stopped at an error) is never shown later.
    tbshPojazdy->PorzucOdczyt();
    // An empty picture shows nothing, so the panel's "Brak zrzutu" stays readable behind it.
    tbshPojazdy->imgPojZrzut->setVisible(true);
    // The other page's list, while that page is hidden, and the leftovers' removal begin once the
    // shown list has been drawn, at low priority, and the list is filled once its read is in: on a busy
    // machine the program gets about one processor, and what they need would otherwise be taken from
    // the list the player waits for. Shown before then, the page reads its list at once.
    if (pgctrlTlo->currentIndex() == 0)
        tbshInne->OdroczWypelnianie();
    else
        tbshInne->WypelnijPoStarcie();
    AktualizujMenu();
    PoNarysowaniu(tbshPojazdy->lvPojazdy->viewport(), [this] { ZacznijOdlozone(); });
    // The store is read on a worker: once it is in, its types fill the icons the list left empty.
    if (!okna) return;
    auto* edytor = okna->formEdycjaDanychPoj;
    const auto gotowy = [this]() {
        if (okna && okna->formEdycjaDanychPoj->MaMagazyn()) MagazynWczytany();
    };
    if (edytor->MagazynWczytany())
        gotowy();
    else
        connect(edytor, &TformEdycjaDanychPoj::MagazynGotowy, this, gotowy, Qt::SingleShotConnection);
}

void TformWozownia::ZacznijOdlozone() {
    if (tbshInne->Odroczone())
        tbshInne->ZacznijOdczyt(
            [f = porzadkiBiblioteki] {
                if (f.valid()) f.wait();
            },
            {}, true);
    if (!pozostalosciZaczete) ZacznijUsuwaniePozostalosci(true);
    timPoStarcie->start();
}

void TformWozownia::timPoStarcieTimer() {
    // Stopped while it works: what it shows may run an event loop of its own.
    timPoStarcie->stop();
    if (tbshInne->Odroczone() && tbshInne->OdczytGotowy()) tbshInne->DokonczWypelnianie();
    PokazProblemyStartu(false);
    if (tbshInne->Odroczone() || pozostalosci.valid()) timPoStarcie->start();
}

} // namespace woz::gui

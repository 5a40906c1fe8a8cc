/*
 * The "Inne mody" page adds its own details column to the layout TStronaRodzaju builds: the
 * screenshot strip, DFF/TXD file lists and rating. It fills the list either from what the start-up
 * background read (wstepny) prepared or from a direct read. The installed-mods table zainstalowane
 * is read before the list, because each item's installed state comes from a TIndeksZainstModow
 * built over that table. Each action that reads or changes the list first calls
 * DokonczWypelnianie, so a deferred start-up fill cannot overwrite a later edit. Record changes go
 * through core routines, and the model keeps the record they return.
 */
#include "gui/StronaInnychModow.h"

#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/install/InstalacjaModu.h"
#include "core/intake/DodajPojazd.h"
#include "core/library/InnyMod.h"
#include "gui/DodajOceneKod.h"
#include "gui/ElementyStron.h"
#include "gui/Ikony.h"
#include "gui/ModelListy.h"
#include "gui/PasekZrzutow.h"
#include "gui/Wspolne.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace woz::gui {

namespace fs = std::filesystem;

// The base constructor has already made the shared controls, so the ones ZbudujUklad adds follow
// them in the Tab order.
TStronaInnychModow::TStronaInnychModow(fs::path bib, QWidget* rodzic)
    : TStronaRodzaju(std::move(bib), TRodzajModow::Inne, &SortujMody, &PasekInnegoModu, rodzic) {
    ZbudujUklad();
    AktualizujPrzyciski();
}

void TStronaInnychModow::ZbudujUklad() {
    // The strip gets stretch 2 and the file grid stretch 1, so spare height is split between them
    // 2:1.
    ZbudujPasekZrzutow();
    ZrzutRosnie(pasekZrzutow);
    szczegoly->addWidget(pasekZrzutow, 2);

    auto* pliki = new QGridLayout;
    labIloscDFF = new QLabel("Pliki DFF:", this);
    labIloscDFF->setObjectName("labIloscDFF");
    labIloscTXD = new QLabel("Pliki TXD:", this);
    labIloscTXD->setObjectName("labIloscTXD");
    lboxPlikiDFF = new QListWidget(this);
    lboxPlikiDFF->setObjectName("lboxPlikiDFF");
    lboxPlikiTXD = new QListWidget(this);
    lboxPlikiTXD->setObjectName("lboxPlikiTXD");
    pliki->addWidget(labIloscDFF, 0, 0);
    pliki->addWidget(labIloscTXD, 0, 1);
    pliki->addWidget(lboxPlikiDFF, 1, 0);
    pliki->addWidget(lboxPlikiTXD, 1, 1);
    szczegoly->addLayout(pliki, 1);

    szczegoly->addWidget(new QLabel("Ocena modu (skala 10 pkt):", this));
    auto* ocena = new QHBoxLayout;
    Label2 = new QLabel("wygląd:", this);
    Label2->setObjectName("Label2");
    gOcenaMod = WskaznikOceny("gOcenaMod", "yellow", this);
    labOcenaMod = new QLabel("0 pkt", this);
    labOcenaMod->setObjectName("labOcenaMod");
    // Clicking either label opens the rating dialog.
    KlikanaOcena({Label2, labOcenaMod}, [this]() { labOcenaModClick(); });
    ocena->addWidget(Label2);
    ocena->addWidget(gOcenaMod, 1);
    ocena->addWidget(labOcenaMod);
    szczegoly->addLayout(ocena);

    // With no page-specific buttons, the row holds just Instaluj and then Hist./Odinst.
    WierszInstalacji();

    connect(btnInneDodaj, &QPushButton::clicked, this, &TStronaInnychModow::dodajMod);
    connect(SpeedButton1, &QPushButton::clicked, this, &TStronaInnychModow::actMUsunModExecute);
    connect(SpeedButton3, &QPushButton::clicked, this, &TStronaInnychModow::actMZmienExecute);
}

void TStronaInnychModow::ZacznijOdczyt(std::function<void()> najpierw,
                                       std::shared_ptr<TProcesorInterfejsu> procesor, bool wTle) {
    // The first task reads mod.dat from the game folder. The second reads the library, finishing
    // half-done adds through WczytajInneModyPoDodaniach, and makes the items with ElementModu
    // against the index built from that history.
    ZacznijOdczytRodzaju<TIndeksZainstModow>(
        wstepny, std::move(najpierw), [](const fs::path& gra) { return woz::WczytajZainstalowaneMody(gra); },
        &WczytajInneModyPoDodaniach, &ElementModu, std::move(procesor), wTle);
}

void TStronaInnychModow::WypelnijPoStarcie() {
    // The flag is cleared first, so the deferred fill counts as done even when part of it fails.
    // The table is read before the list because the list's items take their states from it.
    odroczone = false;
    WczytajZainstalowaneMody();
    try {
        WczytajListeModow(true);
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
    // A read the fill did not take (it stopped at an error) is never shown later.
    PorzucOdczyt();
    pasekZrzutow->imgZrzut->setVisible(true);
}

void TStronaInnychModow::DokonczWypelnianie() {
    // Does nothing when no fill was put off. Otherwise the fill runs once, which clears odroczone,
    // and wypelniona is emitted once.
    if (!odroczone) return;
    WypelnijPoStarcie();
    emit wypelniona();
}

void TStronaInnychModow::WczytajZainstalowaneMody() {
    // The table is emptied first, so after a read error the page shows no installed states rather
    // than stale ones.
    zainstalowane.clear();
    try {
        // Takes the history the worker read when there is one. Otherwise mod.dat is read now from
        // KatalogGTA.
        auto odczyt =
            wstepny.MaPierwszy() ? wstepny.WezPierwszy() : woz::WczytajZainstalowaneMody(KatalogGTA);
        zainstalowane = std::move(odczyt.tabela);
        // A history cut short still fills the table with its whole entries; the user is only
        // warned.
        if (odczyt.niepelny)
            PokazOstrzezenie(this,
                             "Plik historii instalacji wozo_backup\\mod.dat jest niepełny (ucięty w środku "
                             "wpisu). Wczytano wszystkie całe wpisy; ostatni, niepełny wpis pominięto.");
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
}

void TStronaInnychModow::WczytajListeModow(bool naStarcie) {
    bool sa;
    // The worker's prepared list already holds its clean-up problems, which Wypelnij reports. A
    // direct read reports its own problems here before filling.
    if (wstepny.MaDrugi()) {
        sa = Wypelnij(wstepny.WezDrugi());
    } else {
        // The index is built from the table WczytajZainstalowaneMody last read, so installed
        // states match it.
        const TIndeksZainstModow indeks(zainstalowane);
        auto odczyt = naStarcie ? WczytajInneModyPoDodaniach(biblioteka) : WczytajInneMody(biblioteka);
        PokazProblemyPorzadkow(this, odczyt.problemy);
        sa = Wypelnij(std::move(odczyt.rekordy), [&](int numer, TInnyMod rekord) {
            return ElementModu(numer, std::move(rekord), indeks);
        });
    }
    // An empty list gives no selection change to clear the details, so the name panel and file
    // lists are cleared here.
    if (!sa) {
        pnNazwaMod->clear();
        lboxPlikiDFF->clear();
        lboxPlikiTXD->clear();
    }
    AktualizujPrzyciski();
}

void TStronaInnychModow::OdswiezListeModow() {
    // Any deferred fill is done first. The table and the list are then read again.
    DokonczWypelnianie();
    WczytajZainstalowaneMody();
    WczytajListeModow();
}

void TStronaInnychModow::DodajModDoListy(int numer, const TInnyMod& rekord) {
    // A fill put off until now may have read the library with this mod's record in it already.
    if (odroczone) {
        DokonczWypelnianie();
        if (WierszRekordu(numer) >= 0) return;
    }
    // The new item takes its installed state from the current table and is appended unsorted.
    TElementModu e = ElementModu(numer, rekord, TIndeksZainstModow(zainstalowane));
    e.plik = SciezkaRekordu(biblioteka, TRodzajModow::Inne, numer);
    model->Dodaj(std::move(e));
}

void TStronaInnychModow::ZmienionyWybor() {
    const int i = Wybrany();
    if (i < 0) return; // a deselection changes nothing
    const auto& r = Lista()[static_cast<std::size_t>(i)].rekord;
    PokazPlikiModu(FolderWybranego());
    pnNazwaMod->setText(Tekst(r.NazwaModu));
    // The bar is capped at 10 while the label shows the stored value. For example, 12 gives a full
    // bar and "12 pkt".
    gOcenaMod->setValue(std::min<int>(r.OcenaModu, 10));
    labOcenaMod->setText(QString::number(r.OcenaModu) + " pkt");
    pasekZrzutow->PokazMod();
}

void TStronaInnychModow::PokazPlikiModu(const fs::path& folder) {
    lboxPlikiDFF->clear();
    lboxPlikiTXD->clear();
    // An empty folder, meaning the record names no plain folder, leaves both lists empty. The
    // counts below then read 0.
    if (!folder.empty()) {
        const TPlikiModu p = PlikiModu(folder);
        for (const auto& n : p.dff)
            lboxPlikiDFF->addItem(Tekst(n));
        for (const auto& n : p.txd)
            lboxPlikiTXD->addItem(Tekst(n));
    }
    labIloscDFF->setText("Pliki DFF: " + QString::number(lboxPlikiDFF->count()));
    labIloscTXD->setText("Pliki TXD: " + QString::number(lboxPlikiTXD->count()));
}

void TStronaInnychModow::AktualizujPrzyciski() {
    // Usuń, Zmień and Instaluj need a selected mod. Dodaj and Hist./Odinst. are always enabled.
    const bool wybrany = Wybrany() >= 0;
    SpeedButton1->setEnabled(wybrany);
    SpeedButton3->setEnabled(wybrany);
    SpeedButton18->setEnabled(wybrany);
    SpeedButton19->setEnabled(true);
    btnInneDodaj->setEnabled(true);
    pasekZrzutow->AktualizujPrzyciski();
}

void TStronaInnychModow::UstawStanModu(int stan, const std::string& nazwa) {
    DokonczWypelnianie();
    // The core sets the lamp on the list item and in the table together, inside the model's
    // in-place change. The row it returns is repainted.
    const int i = model->ZmienWMiejscu([&](std::vector<TElementModu>& lista) {
        return woz::UstawStanModu(lista, zainstalowane, stan, nazwa);
    });
    model->ZmienionyWiersz(i);
}

void TStronaInnychModow::labOcenaModClick() {
    // Needs the rating dialog set and a selected mod. The dialog is put in mod mode and starts
    // from the bar's current value.
    if (!formOcenMod || Wybrany() < 0) return;
    formOcenMod->UstawTrybPojazdu(false);
    formOcenMod->gWyglad->setValue(gOcenaMod->value());
    if (formOcenMod->exec() == QDialog::Accepted) ZapiszOceneModu(formOcenMod->Wyglad());
}

void TStronaInnychModow::ZapiszOceneModu(int ocena) {
    DokonczWypelnianie();
    // For example, 15 becomes 10 and -1 becomes 0. The bar and label take the value before the
    // selection and save steps below.
    ocena = std::clamp(ocena, 0, 10);
    gOcenaMod->setValue(ocena);
    labOcenaMod->setText(QString::number(ocena) + " pkt");
    const int i = Wybrany();
    if (i < 0) return;
    // When storing fails the record stays as it was. On success the icon is worked out from the
    // rating as written, not from ocena.
    if (!ZapiszRekord(i, [&](int numer) { return UstawOceneModu(biblioteka, numer, ocena); })) return;
    auto& e = model->Element(i);
    e.ikonaOceny = IkonaOcenyModu(e.rekord.OcenaModu);
    model->ZmienionyWiersz(i);
}

void TStronaInnychModow::actMZmienExecute() {
    DokonczWypelnianie();
    // The shared routine asks for the name, stores it through ZmienNazweModu, shows it in
    // pnNazwaMod and sorts it in.
    ZmienNazweWybranego(pnNazwaMod, [this](int numer, const std::string& nazwa) {
        return ZmienNazweModu(biblioteka, numer, nazwa);
    });
}

void TStronaInnychModow::actMUsunModExecute() {
    DokonczWypelnianie();
    // The list is read again from the library only when a mod was actually deleted.
    if (UsunWybrany("Mod %1 zostanie za chwilę usunięty. Spowoduje to skasowanie wszystkich plików mod-u. "
                    "Usunąć?",
                    &UsunInnyMod))
        WczytajListeModow();
}

} // namespace woz::gui

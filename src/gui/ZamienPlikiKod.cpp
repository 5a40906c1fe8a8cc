/*
 * Shows a mod's files in a sortable list with a state icon and a source path, and runs either an
 * installation into the chosen archives or the uninstallation of one history record on a TZadanie
 * worker. The caller fills the dialog through UstawInstalacje or UstawOdinstalowanie before
 * showing it. actInstalujExecute moves `pliki` into the run, and PoZamianie gets them back on the
 * interface thread, refreshes the list, reports the result and then offers rebuilds of the changed
 * archives one after another. The flags `trwa` and `ukonczono` decide whether the install button
 * is enabled and whether done() may close the window. PozycjaHistorii chooses between uninstalling
 * and installing, and it is cleared on every close.
 */
#include "gui/ZamienPlikiKod.h"

#include "common/Liczebniki.h"
#include "common/Sciezki.h"
#include "gui/PrzebudujArchKod.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"
#include "platform/Czas.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace woz::gui {

namespace fs = std::filesystem;

namespace {
// Icon kinds, also stored on each row under Qt::UserRole + 1.
enum { kIkonaCzeka = 0, kIkonaBrak = 1, kIkonaZamieniony = 2 };

// Any value other than kIkonaBrak or kIkonaZamieniony gives the plain file icon.
QIcon IkonaPliku(int i) {
    auto* s = QApplication::style();
    if (i == kIkonaBrak) return s->standardIcon(QStyle::SP_MessageBoxCritical);
    if (i == kIkonaZamieniony) return s->standardIcon(QStyle::SP_DialogApplyButton);
    return s->standardIcon(QStyle::SP_FileIcon);
}
} // namespace

TformZamienPliki::TformZamienPliki(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName("formZamienPliki");
    setWindowTitle("Instaluj mod");
    auto* uklad = new QVBoxLayout(this);
    auto* Label1 = new QLabel("Pliki do wstawienia:", this);
    Label1->setObjectName("Label1");
    uklad->addWidget(Label1);
    lvPliki = new QTreeWidget(this);
    lvPliki->setObjectName("lvPliki");
    lvPliki->setColumnCount(2);
    lvPliki->setHeaderLabels({"Plik", "Źródło"});
    lvPliki->setRootIsDecorated(false);
    lvPliki->setTextElideMode(Qt::ElideMiddle); // a long source path keeps its file name in sight
    lvPliki->setSortingEnabled(true);
    lvPliki->sortByColumn(0, Qt::AscendingOrder);
    uklad->addWidget(lvPliki, 1);

    auto* rgrWstawDo = new QGroupBox("Zamień pliki w:", this);
    rgrWstawDo->setObjectName("rgrWstawDo");
    auto* siatka = new QGridLayout(rgrWstawDo);
    rgrWstawDoWybrane = new QRadioButton("wybrane archiwa", rgrWstawDo);
    rgrWstawDoWszystkie = new QRadioButton("sprawdź wszystkie", rgrWstawDo);
    siatka->addWidget(rgrWstawDoWybrane, 0, 0);
    siatka->addWidget(rgrWstawDoWszystkie, 0, 1);
    // Indexed by i below kLiczbaArchiwow, so the loop needs kLiczbaArchiwow to be at most four.
    const char* nazwy[4] = {"chboxArchGta3", "chboxArchPlayer", "chboxArchGtaInt", "chboxArchCutscene"};
    for (int i = 0; i < kLiczbaArchiwow; ++i) {
        chboxArch[i] =
            new QCheckBox(QString::fromLatin1(kArchiwaGry[i].data(), kArchiwaGry[i].size()), rgrWstawDo);
        chboxArch[i]->setObjectName(nazwy[i]);
        // The boxes stay locked until the user clicks "wybrane archiwa".
        chboxArch[i]->setEnabled(false);
        // Two boxes per row under the radio row: i=0 goes to (1,0), i=1 to (1,1), i=2 to (2,0),
        // i=3 to (2,1).
        siatka->addWidget(chboxArch[i], 1 + i / 2, i % 2);
    }
    uklad->addWidget(rgrWstawDo);
    // `clicked` fires only on a user click, not on setChecked, so UstawArchiwa's ticks are not
    // wiped by these handlers; a user choosing "wybrane" starts from empty boxes.
    connect(rgrWstawDoWybrane, &QRadioButton::clicked, this, [this]() {
        for (auto* c : chboxArch) {
            c->setEnabled(true);
            c->setChecked(false);
        }
    });
    connect(rgrWstawDoWszystkie, &QRadioButton::clicked, this, [this]() {
        for (auto* c : chboxArch) {
            c->setEnabled(false);
            c->setChecked(true);
        }
    });

    labAkcja = new QLabel(this);
    labAkcja->setObjectName("labAkcja");
    labAkcja->hide();
    uklad->addWidget(labAkcja);
    // AktualizujPrzyciski treats a value of 0 as "no run in progress on the bar", and PoZamianie
    // resets it to 0.
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setTextVisible(false);
    Gauge1->setValue(0);
    uklad->addWidget(Gauge1);
    btnInstaluj = Przycisk("Instaluj", "btnInstaluj", this);
    btnInstaluj->setDefault(true); // Enter runs it, Esc cancels
    btnAnuluj = Przycisk("Anuluj", "btnAnuluj", this);
    uklad->addLayout(WierszPrzyciskow({btnInstaluj, btnAnuluj}));
    resize(460, 420);

    connect(btnInstaluj, &QPushButton::clicked, this, &TformZamienPliki::actInstalujExecute);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TformZamienPliki::UstawPliki(std::vector<TPlikDoWstawienia> p) {
    pliki = std::move(p);
    OdswiezPliki();
}

// setChecked emits no `clicked`, so the given ticks survive; with `wszystkie` every box is ticked
// whatever `zaznaczone` holds. All radios and boxes end disabled, so the caller's targets are
// fixed.
void TformZamienPliki::UstawArchiwa(bool wszystkie, const std::array<bool, kLiczbaArchiwow>& zaznaczone) {
    (wszystkie ? rgrWstawDoWszystkie : rgrWstawDoWybrane)->setChecked(true);
    for (int i = 0; i < kLiczbaArchiwow; ++i) {
        chboxArch[i]->setChecked(wszystkie || zaznaczone[i]);
        chboxArch[i]->setEnabled(false);
    }
    rgrWstawDoWybrane->setEnabled(false);
    rgrWstawDoWszystkie->setEnabled(false);
}

// PozycjaHistorii must be settled before UstawNapisy (title, button text) and UstawPliki (whether
// rows can be unticked), both of which read it.
void TformZamienPliki::UstawInstalacje(TZamianaModu z) {
    PozycjaHistorii.reset();
    UstawNapisy();
    UstawPliki(std::move(z.pliki));
    UstawArchiwa(z.wszystkie, z.archiwa);
    NazwaModu = z.NazwaModu;
}

void TformZamienPliki::UstawOdinstalowanie(std::size_t pozycja, const std::string& nazwaModu,
                                           TPrzywrocenieModu p) {
    // Set first for the same reason as in UstawInstalacje: the labels and the row flags depend on
    // it.
    PozycjaHistorii = pozycja;
    UstawNapisy();
    UstawPliki(std::move(p.pliki));
    UstawArchiwa(false, p.archiwa);
    NazwaModu = nazwaModu;
}

void TformZamienPliki::UstawNapisy() {
    // Set with the run's inputs, not only when shown: the window says what it will do from the
    // moment it appears.
    setWindowTitle(PozycjaHistorii ? "Odinstaluj mod" : "Instaluj mod");
    btnInstaluj->setText(PozycjaHistorii ? "Odinstaluj" : "Instaluj");
}

void TformZamienPliki::OdswiezPliki() {
    // Sorting is off while filling so rows do not move as they are added. Each row keeps its index
    // into `pliki` under Qt::UserRole, because after sorting the row order no longer matches the
    // vector.
    lvPliki->setSortingEnabled(false);
    lvPliki->clear();
    for (std::size_t i = 0; i < pliki.size(); ++i) {
        const auto& p = pliki[i];
        auto* it = new QTreeWidgetItem(lvPliki, {Tekst(p.nazwa), TekstSciezki(p.zrodlo)});
        it->setData(0, Qt::UserRole, static_cast<int>(i));
        it->setToolTip(1, TekstSciezki(p.zrodlo));
        it->setCheckState(0, p.zaznaczony ? Qt::Checked : Qt::Unchecked);
        // Uninstalling puts every backup of the record back: there is nothing to leave out.
        if (PozycjaHistorii) it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
        // Zamieniony gives the green tick; NieZnaleziony or Pominiety gives the red icon; any
        // other state gives the waiting file icon.
        int ikona = p.stan == TStanPliku::Zamieniony ? kIkonaZamieniony
                    : p.stan == TStanPliku::NieZnaleziony || p.stan == TStanPliku::Pominiety ? kIkonaBrak
                                                                                             : kIkonaCzeka;
        it->setIcon(0, IkonaPliku(ikona));
        it->setData(0, Qt::UserRole + 1, ikona);
        // The red icon alone does not say why: the reason goes beside it.
        QString powod;
        if (p.stan == TStanPliku::NieZnaleziony)
            powod = "Nie znaleziono pliku w archiwach gry.";
        else if (p.stan == TStanPliku::Pominiety)
            powod = "Pominięto: nazwa pliku w archiwum nie nadaje się na nazwę kopii zapasowej.";
        if (!powod.isEmpty()) {
            // The reason takes the source column's place; the source path stays reachable in the
            // tooltip.
            it->setText(1, powod);
            it->setToolTip(0, powod);
            it->setToolTip(1, powod + "\n" + TekstSciezki(p.zrodlo));
        }
    }
    lvPliki->setSortingEnabled(true);
    // Entry names are up to 24 characters: the whole name shows; the source path gets the rest.
    lvPliki->resizeColumnToContents(0);
    // For example, a content width of 90 gives max(98,120)=120, and a width of 200 gives 208.
    lvPliki->setColumnWidth(0, std::max(lvPliki->columnWidth(0) + 8, 120));
    // The install button depends on the row count, so it is re-evaluated after every refill.
    AktualizujPrzyciski();
}

// No radio is checked until UstawArchiwa has run, so a dialog given no archives cannot start a
// run.
void TformZamienPliki::AktualizujPrzyciski() {
    // A completed run is not run again from the same showing: Enter then closes the window.
    btnInstaluj->setEnabled(!trwa && !ukonczono && lvPliki->topLevelItemCount() > 0 &&
                            (rgrWstawDoWybrane->isChecked() || rgrWstawDoWszystkie->isChecked()) &&
                            Gauge1->value() == 0);
}

void TformZamienPliki::showEvent(QShowEvent* e) {
    // Brought back from the taskbar after a run: the run stays completed.
    if (e->spontaneous()) return QDialog::showEvent(e);
    UstawNapisy();
    Odinstalowano = false;
    labAkcja->hide();
    btnAnuluj->setText("Anuluj");
    ukonczono = false;
    btnInstaluj->setDefault(true);
    AktualizujPrzyciski();
    QDialog::showEvent(e);
}

void TformZamienPliki::done(int wynik) {
    // The "Anuluj" button goes through reject() to here, so while the run is allowed to take its
    // click it only raises the cancel flag.
    if (trwa) { // no closing in the middle of a run: "Anuluj" asks it to stop
        if (zadanie) zadanie->Anuluj();
        return;
    }
    // Computed before the reset below, which would otherwise make it always false.
    Odinstalowano = PozycjaHistorii && ukonczono;
    // Uninstalling is asked for anew by every caller: a later installation must never restore.
    PozycjaHistorii.reset();
    QDialog::done(wynik);
}

void TformZamienPliki::actInstalujExecute() {
    // Returns without doing anything when a run is already going or when SprawdzFolderGry refuses
    // the game folder.
    if (trwa || !SprawdzFolderGry(this, KatalogGTA)) return;
    QElapsedTimer zegar;
    zegar.start();
    for (int i = 0; i < lvPliki->topLevelItemCount(); ++i) {
        auto* it = lvPliki->topLevelItem(i);
        // Copies each row's tick back through its stored index, because the visible order may
        // differ from `pliki`.
        pliki[static_cast<std::size_t>(it->data(0, Qt::UserRole).toInt())].zaznaczony =
            it->checkState(0) == Qt::Checked;
    }
    TZamianaModu zamiana;
    for (int i = 0; i < kLiczbaArchiwow; ++i)
        zamiana.archiwa[static_cast<std::size_t>(i)] = chboxArch[i]->isChecked();
    zamiana.NazwaModu = NazwaModu;
    // The files leave the dialog with the run; PoZamianie puts them back whatever the outcome.
    zamiana.pliki = std::move(pliki);
    // A copy is taken because the worker must not read the dialog's members.
    const auto pozycja = PozycjaHistorii;
    trwa = true;
    btnInstaluj->setEnabled(false);
    labAkcja->clear();
    labAkcja->show();
    // The run goes on a worker thread; "Anuluj" (and Esc) stop it while the archives are searched.
    auto* praca = new TZadanie(this);
    praca->PozwolNa(btnAnuluj);
    zadanie = praca;
    // The callback runs on the interface thread, so it may touch widgets directly.
    const auto postep = praca->Postep([this](const TPostep& p) {
        const QString archiwum =
            QString::fromLatin1(p.archiwum.data(), static_cast<qsizetype>(p.archiwum.size()));
        const QString tekst =
            p.etap == TEtap::Szukanie ? "wyszukiwanie plików (" + archiwum + ")..." : "dodawanie plików...";
        if (labAkcja->text() != tekst) labAkcja->setText(tekst);
        // The maximum is at least 1, because a 0..0 range makes QProgressBar show a busy indicator
        // instead of a value.
        Gauge1->setMaximum(static_cast<int>(std::max<std::int64_t>(p.razem, 1)));
        Gauge1->setValue(static_cast<int>(p.zrobione));
        if (p.etap == TEtap::Wstawianie) btnAnuluj->setEnabled(false); // writing is always finished
    });
    // The run's time stamp is taken once, at the click.
    const double czas = TerazDataCzas();
    const fs::path gra = KatalogGTA;
    // The core checks before writing, backs up, replaces and records the installation; or, for a
    // history record, runs the uninstallation the command line runs. The files travel with the run
    // and come back with its end, whatever it was.
    auto z = std::make_shared<TZamianaModu>(std::move(zamiana));
    // An uninstallation gets no cancel flag, so Esc is not offered either.
    if (pozycja) praca->UstawAnulowalne(false);
    praca->Uruchom(
        [gra, z, pozycja, czas, postep, praca]() {
            TWynikZamianyModu wz;
            if (pozycja) {
                auto o = OdinstalujModZHistorii(gra, *pozycja, postep);
                z->pliki = std::move(o.pliki);
                wz.wynik = std::move(o.wynik);
            } else {
                wz = WykonajZamianeModu(gra, *z, czas, postep, praca->Przerwij());
            }
            return wz;
        },
        [this, z, pozycja, zegar](TWynikZadania<TWynikZamianyModu> wynik) {
            PoZamianie(std::move(wynik), std::move(z->pliki), pozycja.has_value(), zegar.elapsed());
        });
}

void TformZamienPliki::PoZamianie(TWynikZadania<TWynikZamianyModu> wynik, std::vector<TPlikDoWstawienia> p,
                                  bool odinstalowanie, qint64 ms) {
    // The run state is cleared first, so that done() can close again and AktualizujPrzyciski
    // inside OdswiezPliki sees no run. The gauge is reset before the refresh for the same check.
    zadanie = nullptr;
    trwa = false;
    pliki = std::move(p);
    Gauge1->setValue(0);
    OdswiezPliki();
    // Progress disables this button once writing starts; it is re-enabled here.
    btnAnuluj->setEnabled(true);
    TWynikZamiany w;
    try {
        auto& wz = wynik.Wartosc();
        w = wz.wynik;
        // Checked before the cancel branch, so a cancelled run that still saved history reports
        // state 1 too.
        if (wz.zapisanoHistorie && UstawStanModu) UstawStanModu(1, NazwaModu);
        if (wz.przerwano) {
            // `ukonczono` stays false, so the install button remains available for another try.
            labAkcja->setText("Przerwano. Niczego nie zmieniono.");
            return;
        }
    } catch (const std::exception& ex) {
        labAkcja->clear();
        PokazBlad(this, ex);
        // A run stopped halfway has recorded what it wrote, so the mod counts as installed.
        if (!odinstalowanie && CosZamieniono(pliki) && UstawStanModu) UstawStanModu(1, NazwaModu);
        return;
    }
    // Setting this and refreshing disables the install button. Making the cancel button the
    // default "Zamknij" lets Enter close the window.
    ukonczono = true;
    AktualizujPrzyciski();
    btnAnuluj->setDefault(true);
    btnAnuluj->setText("Zamknij");
    labAkcja->setText("Gotowe. Czas operacji " +
                      QString::fromStdString(CzasOperacjiTekst(std::chrono::milliseconds(ms))));
    btnAnuluj->setFocus();
    if (!w.pominiete.empty()) {
        // Policz picks the noun form for the count of skipped files.
        QString tekst = QString::fromStdString(
            Policz(static_cast<std::int64_t>(w.pominiete.size()), "pliku", "plików", "plików"));
        tekst = "Nie zmieniono " + tekst + ":";
        for (const auto& p : w.pominiete)
            tekst += "\n" + Tekst(p.nazwa) + " (" + QString::fromStdString(p.powod) + ")";
        PokazOstrzezenie(this, tekst);
    }
    std::vector<fs::path> archiwa;
    // Only the archives whose flag the run set are offered for a rebuild, each located under the
    // game's models folder.
    for (int i = 0; i < kLiczbaArchiwow; ++i)
        if (w.flagi[i])
            archiwa.push_back(ZnajdzSciezke(KatalogGTA, "models\\" + std::string(kArchiwaGry[i])));
    ZaproponujPrzebudowy(std::move(archiwa));
}

void TformZamienPliki::ZaproponujPrzebudowy(std::vector<fs::path> archiwa) {
    // One archive at a time: the next offer comes once the previous rebuild has ended.
    if (archiwa.empty()) return;
    const fs::path pierwsze = archiwa.front();
    archiwa.erase(archiwa.begin());
    // If the dialog is destroyed before a rebuild ends, the remaining offers are dropped.
    QPointer<TformZamienPliki> okno(this);
    ZaproponujPrzebudowe(this, pierwsze, [okno, reszta = std::move(archiwa)]() mutable {
        if (okno) okno->ZaproponujPrzebudowy(std::move(reszta));
    });
}

} // namespace woz::gui

/*
 * Builds and runs the vehicle page: the detail panel for the selected mod, four data-entry rows,
 * two mod-file rows, the screenshot strip, ratings and install buttons, all on top of the shared
 * TStronaRodzaju list. Start-up goes through `wstepny`: ZacznijOdczyt starts a worker read,
 * WczytajZainstPoj takes the installed table, and WczytajPojazdy takes the prepared list. The
 * first must run before the second, because the list's install state comes from `zainstPoj`. Each
 * edit works the same way: the change is written to the library record through ZapiszRekord, then
 * the model item and its row are refreshed. Stock-vehicle types come from `typPojazdu` and may
 * arrive late, in which case OdswiezIkonyTypow patches the icons afterwards.
 */
#include "gui/StronaPojazdow.h"

#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/install/HistoriaInst.h"
#include "core/intake/DodajPojazd.h"
#include "core/library/Biblioteka.h"
#include "core/library/ZrzutyPoj.h"
#include "gui/DodajOceneKod.h"
#include "gui/EdycjaDanychKod.h"
#include "gui/ElementyStron.h"
#include "gui/Ikony.h"
#include "gui/ModelListy.h"
#include "gui/PasekZrzutow.h"
#include "gui/Wspolne.h"
#include "platform/PokazPlik.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <system_error>
#include <unordered_map>

namespace woz::gui {

namespace fs = std::filesystem;

namespace {

// Parallel tables indexed by entry row k: 0 vehicles.ide, 1 handling.cfg, 2 carcols.dat, 3
// carmods.dat, giving the shown file name, the label's object name and the button-name suffix.
const char* const kPlikiDanych[4] = {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"};
const char* const kNazwyWpisow[4] = {"pnWpisVehIde", "pnWpisHandCfg", "pnWpisCarcols", "pnWpisCarmods"};
const char* const kSufiksy[4] = {"VI", "HC", "CC", "CM"};
// Converted from UTF-8 once; ZapiszWpis shows it when a carcols entry ends up empty in the record
// although text was given.
const QString kKliknijAbyDodac =
    QString::fromUtf8(kPodpowiedzPustegoWpisu.data(), static_cast<qsizetype>(kPodpowiedzPustegoWpisu.size()));

// The small Z/E/T/O buttons start disabled; AktualizujPrzyciski decides when they become usable.
QToolButton* MalyPrzycisk(const QString& litera, const QString& nazwa, QWidget* rodzic) {
    auto* b = PlaskiPrzycisk(litera, nazwa, QSize(18, 16), rodzic, true);
    b->setEnabled(false);
    return b;
}

// A label with an object name, so other code and tests can find it by that name.
QLabel* PanelEtykiety(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* l = new QLabel(tekst, rodzic);
    l->setObjectName(nazwa);
    return l;
}

} // namespace

// The base class gets the vehicle kind, the vehicle sort and the vehicle strip; the layout must
// exist before AktualizujPrzyciski touches its buttons.
TStronaPojazdow::TStronaPojazdow(fs::path bib, QWidget* rodzic)
    : TStronaRodzaju(std::move(bib), TRodzajModow::Pojazdy, &SortujPojazdy, &PasekPoj, rodzic) {
    ZbudujUklad();
    AktualizujPrzyciski();
}

void TStronaPojazdow::ZbudujUklad() {
    auto* wierszGTA = new QHBoxLayout;
    wierszGTA->addWidget(new QLabel("Zastępowany pojazd:", this));
    edNazwaGTA = new QLineEdit(this);
    edNazwaGTA->setObjectName("edNazwaGTA");
    edNazwaGTA->setReadOnly(true);
    wierszGTA->addWidget(edNazwaGTA);
    szczegoly->addLayout(wierszGTA);

    auto* Label14 = new QLabel("Wpisy do plików GTA:", this);
    Label14->setObjectName("Label14");
    szczegoly->addWidget(Label14);
    auto* wpisy = new QGridLayout;
    wpisy->setVerticalSpacing(0);
    wpisy->setHorizontalSpacing(2);
    // One grid row per data file: the checkbox shows whether the mod has that entry, followed by
    // the label and the Z, E and T buttons.
    for (int k = 0; k < 4; ++k) {
        chlbWpisyGTA[k] = new QCheckBox(this);
        chlbWpisyGTA[k]->setObjectName(QString("chlbWpisyGTA%1").arg(k));
        chlbWpisyGTA[k]->setEnabled(false);
        // The label's tooltip, not its text, later holds the entry itself (see ZmienionyWybor).
        pnWpisy[k] = PanelEtykiety(kPlikiDanych[k], kNazwyWpisow[k], this);
        btnZmienWpis[k] = MalyPrzycisk("Z", QString("btnZmien") + kSufiksy[k], this);
        btnEdytujWpis[k] = MalyPrzycisk("E", QString("btnEdytuj") + kSufiksy[k], this);
        btnTestujWpis[k] = MalyPrzycisk("T", QString("btnTestuj") + kSufiksy[k], this);
        btnTestujWpis[k]->setToolTip(QString("Testuj inne ustawienia parametrów ") + kPlikiDanych[k]);
        wpisy->addWidget(chlbWpisyGTA[k], k, 0);
        wpisy->addWidget(pnWpisy[k], k, 1);
        wpisy->addWidget(btnZmienWpis[k], k, 2);
        wpisy->addWidget(btnEdytujWpis[k], k, 3);
        wpisy->addWidget(btnTestujWpis[k], k, 4);
    }
    wpisy->setColumnStretch(1, 1);
    szczegoly->addLayout(wpisy);

    auto* Label13 = new QLabel("Pliki modu:", this);
    Label13->setObjectName("Label13");
    szczegoly->addWidget(Label13);
    auto* pliki = new QGridLayout;
    pliki->setVerticalSpacing(0);
    pliki->setHorizontalSpacing(2);
    const char* plikiOpis[2] = {"plik modelu (*.dff)", "plik tekstury (*.txd)"};
    const char* plikiPaneli[2] = {"pnPlikModelu", "pnPlikTekstury"};
    // The checkboxes only display the record's JestDFF/JestTXD flags and are never user-editable.
    for (int k = 0; k < 2; ++k) {
        chlbPlikiModu[k] = new QCheckBox(this);
        chlbPlikiModu[k]->setObjectName(QString("chlbPlikiModu%1").arg(k));
        chlbPlikiModu[k]->setEnabled(false);
        pliki->addWidget(chlbPlikiModu[k], k, 0);
        pliki->addWidget(PanelEtykiety(plikiOpis[k], plikiPaneli[k], this), k, 1);
    }
    btnPlikModelu = MalyPrzycisk("O", "btnPlikModelu", this);
    btnPlikTekstury = MalyPrzycisk("O", "btnPlikTekstury", this);
    for (auto* b : {btnPlikModelu, btnPlikTekstury})
        b->setToolTip("otwórz folder plików w Eksploratorze Windows");
    pliki->addWidget(btnPlikModelu, 0, 2);
    pliki->addWidget(btnPlikTekstury, 1, 2);
    pliki->setColumnStretch(1, 1);
    szczegoly->addLayout(pliki);

    // The strip acts on the selected item through the core, which rewrites the item's record.
    ZbudujPasekZrzutow();
    // The page's own names point at the strip's widgets, so callers and tests can reach them as
    // page members.
    pnZdjeciePoj = pasekZrzutow->pnZdjecie;
    imgPojZrzut = pasekZrzutow->imgZrzut;
    btnScr = pasekZrzutow->btnScr;
    btnUstawPierwZdj = pasekZrzutow->btnUstawPierwZdj;
    btnDodajZdj = pasekZrzutow->btnDodajZdj;
    btnUsunZdj = pasekZrzutow->btnUsunZdj;
    ZrzutRosnie(pasekZrzutow);
    szczegoly->addWidget(pasekZrzutow, 1);

    szczegoly->addWidget(new QLabel("Ocena pojazdu (skala 10 pkt):", this));
    auto* oceny = new QGridLayout;
    oceny->setVerticalSpacing(1);
    labWyglEtyk = new QLabel("wygląd:", this);
    labWyglad = new QLabel("0 pkt", this);
    gWyglad = WskaznikOceny("gWyglad", "yellow", this);
    labJazdaEtyk = new QLabel("jazda:", this);
    labJazda = new QLabel("0 pkt", this);
    gJazda = WskaznikOceny("gJazda", "lime", this);
    labWyglEtyk->setObjectName("labWyglEtyk");
    labWyglad->setObjectName("labWyglad");
    labJazdaEtyk->setObjectName("labJazdaEtyk");
    labJazda->setObjectName("labJazda");
    // All four rating labels open the same rating dialog.
    KlikanaOcena({labWyglEtyk, labWyglad, labJazdaEtyk, labJazda}, [this]() { labJazdaEtykClick(); });
    oceny->addWidget(labWyglEtyk, 0, 0);
    oceny->addWidget(gWyglad, 0, 1);
    oceny->addWidget(labWyglad, 0, 2);
    oceny->addWidget(labJazdaEtyk, 1, 0);
    oceny->addWidget(gJazda, 1, 1);
    oceny->addWidget(labJazda, 1, 2);
    oceny->setColumnStretch(1, 1);
    szczegoly->addLayout(oceny);

    WierszInstalacji([this](QHBoxLayout* wiersz) {
        btnInstalujJako = DuzyPrzycisk("Instaluj jako", "btnInstalujJako", this);
        wiersz->addWidget(btnInstalujJako);
    });

    connect(btnPojDodaj, &QPushButton::clicked, this, &TStronaPojazdow::dodajPojazd);
    connect(btnPojUsun, &QPushButton::clicked, this, &TStronaPojazdow::actUsunPojazdExecute);
    connect(btnZmien, &QPushButton::clicked, this, &TStronaPojazdow::actZmienExecute);
    connect(btnInstalujJako, &QPushButton::clicked, this, &TStronaPojazdow::instalujJako);
    // Only rows 0–2 are wired: the carmods.dat row's buttons are never connected, and
    // AktualizujPrzyciski keeps them disabled.
    for (int k = 0; k < 3; ++k) {
        connect(btnZmienWpis[k], &QToolButton::clicked, this, [this, k]() { btnZmienWpisClick(k); });
        connect(btnEdytujWpis[k], &QToolButton::clicked, this, [this, k]() { btnEdytujWpisClick(k, false); });
        connect(btnTestujWpis[k], &QToolButton::clicked, this, [this, k]() { btnEdytujWpisClick(k, true); });
    }
    connect(btnPlikModelu, &QToolButton::clicked, this, [this]() { btnPlikClick(0); });
    connect(btnPlikTekstury, &QToolButton::clicked, this, [this]() { btnPlikClick(1); });
}

void TStronaPojazdow::ZacznijOdczyt(std::function<void()> najpierw,
                                    std::shared_ptr<TProcesorInterfejsu> procesor) {
    // The stock types, which need the store, are added when the list is filled.
    ZacznijOdczytRodzaju<TIndeksZainstPoj>(
        wstepny, std::move(najpierw), &woz::WczytajZainstPoj, &WczytajRekordyPojPoDodaniach,
        [](int numer, TRekordPoj r, const TIndeksZainstPoj& i) {
            // An empty type function gives no stock type to mods without their own vehicles.ide
            // line; WczytajPojazdy fills those in if the store is known by then.
            return ElementPoj(numer, std::move(r), i, {});
        },
        std::move(procesor));
}

std::vector<std::string> TStronaPojazdow::PorzucOdczytPoPorzadkach() {
    std::vector<std::string> problemy;
    // Without a worker result there is nothing to wait for, and the list of problems stays empty.
    if (wstepny.MaDrugi()) {
        try {
            problemy = wstepny.WezDrugi().problemy;
        } catch (const std::exception&) {
            // The read failed: the list's own read, which follows, says why.
        }
    }
    // Dropped even after taking it, so a later WczytajPojazdy reads the library afresh rather than
    // a pre-repair snapshot.
    wstepny.Porzuc();
    return problemy;
}

void TStronaPojazdow::WczytajZainstPoj() {
    // The worker's table is used if it exists; otherwise the history is read here from KatalogGTA
    // on this thread.
    auto odczyt = wstepny.MaPierwszy() ? wstepny.WezPierwszy() : woz::WczytajZainstPoj(KatalogGTA);
    zainstPoj = std::move(odczyt.tabela);
    // An incomplete history is still used: the whole entries are kept, and the user is only
    // warned.
    if (odczyt.niepelny)
        PokazOstrzezenie(
            this, "Plik historii instalacji wozo_backup\\inst.dat jest niepełny (ucięty w środku wpisu). "
                  "Wczytano wszystkie całe wpisy; ostatni, niepełny wpis pominięto.");
}

void TStronaPojazdow::WczytajPojazdy() {
    // Built whole before the model takes it, with nothing that waits: a type the store does not know
    // yet comes with OdswiezIkonyTypow.
    if (wstepny.MaDrugi()) {
        // Made on the worker without the store's types; those that are known by now go in first.
        TGotowaLista lista = wstepny.WezDrugi();
        // Without a store yet, the icons stay as the worker made them, and OdswiezIkonyTypow comes
        // later.
        if (typPojazdu) {
            for (auto& e : lista.elementy)
                if (e.rekord.WpisIDE.empty()) e.ikonaTypu = TypIkonyPoj(e.rekord, typPojazdu);
            if (lista.klucz % 4 == 1) lista.klucz = -1; // sorted without them: sorted again
        }
        Wypelnij(std::move(lista));
    } else {
        // Built from `zainstPoj`, so WczytajZainstPoj must have run first, or every mod shows as
        // not installed.
        const TIndeksZainstPoj indeks(zainstPoj);
        auto odczyt = WczytajRekordyPoj(biblioteka);
        Wypelnij(std::move(odczyt.rekordy), [&](int numer, TRekordPoj rekord) {
            return ElementPoj(numer, std::move(rekord), indeks, typPojazdu);
        });
    }
    AktualizujPrzyciski();
}

void TStronaPojazdow::DodajPojazdDoListy(int numer, const TRekordPoj& rekord) {
    // The item's install state is looked up in the current table, and its type in the current
    // store.
    TElementPoj e = ElementPoj(numer, rekord, TIndeksZainstPoj(zainstPoj), typPojazdu);
    e.plik = SciezkaRekordu(biblioteka, TRodzajModow::Pojazdy, numer);
    model->Dodaj(std::move(e));
    // The new mod becomes the selected one, so the sort that follows keeps it in sight.
    Wybierz(static_cast<int>(Lista().size()) - 1);
    ZmienionyWybor();
    AktualizujPrzyciski();
}

void TStronaPojazdow::OdswiezIkonyTypow() {
    // Many mods replace the same few vehicles: each one's type is asked of the store once.
    std::unordered_map<std::string, int> znane;
    // Memoised lookup: the first query for a name stores the store's answer, or -1 with no store.
    // Later queries for that name return it without asking again. For example, five mods replacing
    // one vehicle cost one store call.
    const TTypPojazdu typZnany = [&](std::string_view n) {
        auto [it, nowy] = znane.try_emplace(std::string(n), -1);
        if (nowy && typPojazdu) it->second = typPojazdu(n);
        return it->second;
    };
    // A list built with the store's types already is neither drawn nor sorted again.
    bool zmiana = false;
    for (int w = 0; w < static_cast<int>(Lista().size()); ++w) {
        auto& e = model->Element(w);
        const int typ = TypIkonyPoj(e.rekord, typZnany);
        // The flag records whether any icon changed, so an unchanged list is neither redrawn nor
        // re-sorted.
        zmiana = zmiana || typ != e.ikonaTypu;
        e.ikonaTypu = typ;
    }
    if (!zmiana) return;
    model->ZmienioneTypy();
    // A key with remainder 1 modulo 4 is the type sort, the only order the new icons can change.
    if (KluczSortowania() % 4 == 1) Sortuj();
}

void TStronaPojazdow::ZmienionyWybor() {
    const int i = Wybrany();
    if (i < 0) return; // with nothing selected the details keep showing the last mod
    const auto& r = Lista()[static_cast<std::size_t>(i)].rekord;
    pnNazwaPoj->setText(Tekst(r.NazwaModu));
    // The replaced vehicle's name is shown upper-cased; the record itself is left as it is.
    edNazwaGTA->setText(Tekst(r.NazwaGTA).toUpper());
    // Pointers in row order, so index k matches kPlikiDanych[k] and the row's widgets.
    const std::string* wpisy[4] = {&r.WpisIDE, &r.WpisCFG, &r.WpisCC, &r.WpisCM};
    for (int k = 0; k < 4; ++k) {
        // The full entry goes into the label's tooltip; btnZmienWpisClick reads it back from
        // there.
        pnWpisy[k]->setToolTip(Tekst(ZawinPodpowiedz(*wpisy[k])));
        chlbWpisyGTA[k]->setChecked(!wpisy[k]->empty());
        auto podp = UstawPodpowiedziWpisu(kPlikiDanych[k], !wpisy[k]->empty());
        btnEdytujWpis[k]->setToolTip(QString::fromStdString(podp.edytuj));
        btnZmienWpis[k]->setToolTip(QString::fromStdString(podp.zmien));
    }
    chlbPlikiModu[0]->setChecked(r.JestDFF == 1);
    chlbPlikiModu[1]->setChecked(r.JestTXD == 1);
    // The bar is capped at 10 while the label shows the stored number: a rating of 12 fills the
    // bar and reads "12 pkt".
    gWyglad->setValue(std::min<int>(r.OcenaWyglad, 10));
    gJazda->setValue(std::min<int>(r.OcenaJazda, 10));
    labWyglad->setText(QString::number(r.OcenaWyglad) + " pkt");
    labJazda->setText(QString::number(r.OcenaJazda) + " pkt");
    pasekZrzutow->PokazMod();
}

void TStronaPojazdow::AktualizujPrzyciski() {
    const bool wybrany = Wybrany() >= 0;
    btnPojUsun->setEnabled(wybrany);
    // Rename follows delete: both need a selection.
    btnZmien->setEnabled(btnPojUsun->isEnabled());
    pasekZrzutow->AktualizujPrzyciski();
    const int i = Wybrany();
    // The && guards the index: with nothing selected, i is -1 and Lista() is never indexed.
    // Install is offered only for items whose state icon is 0.
    btnInstaluj->setEnabled(wybrany && Lista()[static_cast<std::size_t>(i)].ikonaStanu == 0);
    btnInstalujJako->setEnabled(wybrany);
    btnHistoriaInst->setEnabled(true);
    for (int k = 0; k < 4; ++k) {
        // Row 3 (carmods.dat) stays disabled even with a selection.
        btnZmienWpis[k]->setEnabled(wybrany && k < 3);
        btnEdytujWpis[k]->setEnabled(wybrany && k < 3);
        btnTestujWpis[k]->setEnabled(wybrany && k < 3);
    }
    // These follow the file checkboxes that ZmienionyWybor sets, so they are right only after it
    // has run, as in DodajPojazdDoListy.
    btnPlikModelu->setEnabled(chlbPlikiModu[0]->isChecked());
    btnPlikTekstury->setEnabled(chlbPlikiModu[1]->isChecked());
    btnPojDodaj->setEnabled(true);
}

void TStronaPojazdow::OznaczZainstalowany(int stan, const std::string& nazwa, const std::string& pojazd) {
    // The marking runs on the model's own vector and returns the changed index, or a negative
    // value when no item matches; then nothing is redrawn.
    const int i = model->ZmienWMiejscu([&](std::vector<TElementPoj>& lista) {
        return woz::OznaczZainstalowany(lista, zainstPoj, stan, nazwa, pojazd);
    });
    if (i < 0) return;
    model->ZmienionyWiersz(i);
    AktualizujPrzyciski();
}

void TStronaPojazdow::actUsunPojazdExecute() {
    // The list is reloaded from the library only if the delete went through.
    if (UsunWybrany("Pojazd %1 zostanie za chwilę usunięty. Spowoduje to usunięcie wszystkich plików mod-u. "
                    "Usunąć?",
                    &UsunPojazd))
        WczytajPojazdy();
}

void TStronaPojazdow::actZmienExecute() {
    ZmienNazweWybranego(pnNazwaPoj, [this](int numer, const std::string& nazwa) {
        // The new name is cut to its first 30 characters before it is stored.
        return ZmienNazwePoj(biblioteka, numer, nazwa.substr(0, 30));
    });
}

void TStronaPojazdow::btnZmienWpisClick(int k) {
    // Row 3 and out-of-range k do nothing.
    if (Wybrany() < 0 || k < 0 || k > 2) return;
    QString obecny = pnWpisy[k]->toolTip();
    // The tooltip text is stripped of line breaks, so the box starts with the entry on one line.
    obecny.remove('\n');
    QInputDialog okno(this);
    okno.setWindowTitle(kPlikiDanych[k]);
    okno.setLabelText("Nowy wpis");
    okno.setTextValue(obecny);
    // A data line runs to 200 characters and more: the box wraps it rather than showing its tail.
    DopasujPoleTekstu(okno, true);
    if (okno.exec() != QDialog::Accepted) return;
    // The edited text is converted to bytes and stored only when the dialog is accepted.
    ZapiszWpis(k, WpisZPola(Bajty(TekstPola(okno, 255))));
}

void TStronaPojazdow::btnEdytujWpisClick(int k, bool test) {
    const int i = Wybrany();
    // Without an editor set through UstawEdytor, the E and T buttons do nothing.
    if (i < 0 || k < 0 || k > 2 || !formEdycjaDanychPoj) return;
    // Testing needs a valid game folder; editing alone does not.
    if (test && !SprawdzFolderGry(this, KatalogGTA)) return;
    const TRekordPoj& r = Lista()[static_cast<std::size_t>(i)].rekord;
    const std::string nazwa = MaleLitery1250(r.NazwaGTA);
    auto* edytor = formEdycjaDanychPoj;
    edytor->UstawTryb(test ? TTrybEdytora::Test : TTrybEdytora::Edycja, nazwa);
    bool jest = true;
    // With the entry present, the editor starts from the mod's own line; without it, only the
    // vehicle name is passed, and the editor reports false when that vehicle is not found. The
    // carcols row has no such check.
    if (k == 0)
        jest = chlbWpisyGTA[0]->isChecked() ? edytor->PokazVehIde(r.WpisIDE, {})
                                            : edytor->PokazVehIde({}, nazwa);
    else if (k == 1)
        jest = chlbWpisyGTA[1]->isChecked() ? edytor->PokazHandlCfg(r.WpisCFG, {})
                                            : edytor->PokazHandlCfg({}, nazwa);
    else
        edytor->PokazCarcols(r.WpisCC, nazwa);
    if (!jest) {
        // Values of another vehicle must never pass for this one's.
        PokazOstrzezenie(this, QString("Nie znaleziono oryginalnego pojazdu dla wpisu %1 tego mod-u (%2).")
                                   .arg(kPlikiDanych[k], Tekst(r.NazwaGTA)));
        return;
    }
    edytor->exec();
    // A test never writes to the record.
    if (test) return;
    const std::string& wynik = k == 0   ? edytor->WpisVehIde
                               : k == 1 ? edytor->WpisHandlCfg
                                        : edytor->WpisCarcols;
    // An empty result leaves the stored entry as it was.
    if (!wynik.empty()) ZapiszWpis(k, wynik);
}

void TStronaPojazdow::ZapiszWpis(int k, const std::string& tekst) {
    const int i = Wybrany();
    if (i < 0 || k < 0 || k > 2) return;
    // When the record could not be written, neither the item nor the row widgets change.
    if (!ZapiszRekord(i, [&](int numer) { return UstawWpisPoj(biblioteka, numer, k, tekst); })) return;
    auto& e = model->Element(i);
    const std::string* wpisy[3] = {&e.rekord.WpisIDE, &e.rekord.WpisCFG, &e.rekord.WpisCC};
    // Read back from the item after the store, so the widgets show what was kept, not what was
    // typed.
    const std::string& zapisany = *wpisy[k];
    if (k == 2 && zapisany.empty() && !tekst.empty())
        pnWpisy[k]->setToolTip(kKliknijAbyDodac);
    else
        pnWpisy[k]->setToolTip(Tekst(ZawinPodpowiedz(zapisany)));
    chlbWpisyGTA[k]->setChecked(!zapisany.empty());
    // Only the vehicles.ide entry bears on the type icon, so only that row redraws the list row.
    if (k == 0) {
        e.ikonaTypu = TypIkonyPoj(e.rekord, typPojazdu);
        model->ZmienionyWiersz(i);
    }
}

void TStronaPojazdow::btnPlikClick(int k) {
    const int i = Wybrany();
    // k indexes the two file rows, so only 0 and 1 are valid; nothing happens when the mod lacks
    // that file.
    if (i < 0 || !chlbPlikiModu[k]->isChecked()) return;
    const auto& r = Lista()[static_cast<std::size_t>(i)].rekord;
    const fs::path folder = FolderWybranego();
    // An empty folder, or a name that fails CzystaNazwa, is never used to build a path.
    if (folder.empty() || !CzystaNazwa(r.NazwaGTA)) return;
    const fs::path plik = ZnajdzSciezke(folder, r.NazwaGTA + (k == 0 ? ".dff" : ".txd"));
    if (!PokazPlikWMenedzerze(plik))
        PokazOstrzezenie(this, "Nie udało się otworzyć menedżera plików dla pliku:\n" + TekstSciezki(plik));
}

// Any of the four rating labels. Ratings belong to a vehicle: with none selected nothing opens.
void TStronaPojazdow::labJazdaEtykClick() {
    if (!formOcenMod || Wybrany() < 0) return;
    // The dialog starts from the bars, which are already capped at 10.
    formOcenMod->UstawTrybPojazdu(true);
    formOcenMod->gWyglad->setValue(gWyglad->value());
    formOcenMod->gJazda->setValue(gJazda->value());
    if (formOcenMod->exec() == QDialog::Accepted) UstawOceny(formOcenMod->Wyglad(), formOcenMod->Jazda());
}

void TStronaPojazdow::UstawOceny(int wyglad, int jazda) {
    // Clamped for display only: 12 shows as "10 pkt", and -1 as "0 pkt". UstawOcenyPoj receives
    // the values as given.
    gWyglad->setValue(std::clamp(wyglad, 0, 10));
    gJazda->setValue(std::clamp(jazda, 0, 10));
    labWyglad->setText(QString::number(gWyglad->value()) + " pkt");
    labJazda->setText(QString::number(gJazda->value()) + " pkt");
    const int i = Wybrany();
    // With no selection, the new values are shown but not stored.
    if (i < 0) return;
    if (!ZapiszRekord(i, [&](int numer) { return UstawOcenyPoj(biblioteka, numer, wyglad, jazda); })) return;
    auto& e = model->Element(i);
    // The rating icon is rebuilt from the record as stored, and the row is redrawn in place,
    // without re-sorting.
    e.ikonaOceny = IkonaOceny(e.rekord.OcenaWyglad, e.rekord.OcenaJazda);
    model->ZmienionyWiersz(i);
}

} // namespace woz::gui

/*
 * Holds the layout and behaviour both mod pages share. Object names come from kNazwyStron, indexed
 * by TRodzajModow, so the same code names the controls differently for each kind. UkladStrony
 * stores each control in kontrolki, which a page sees through its own reference names, and keeps
 * private copies for this class's methods. Sorting reads the radio buttons and check box into a
 * key from 0 to 7, reorders through the page's Uporzadkuj, and selects the same record again by
 * its number.
 */
#include "gui/StronaModow.h"

#include "gui/ElementyStron.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace woz::gui {

namespace {

// The object names of the controls of TKontrolkiStrony, in its order.
struct TNazwyKontrolek {
    const char *lista, *filtr, *dodaj, *usun, *zmien, *sortowanie, *odwrotnie, *nazwa, *instaluj, *historia;
};

// One page's row: its own name, its controls' names and its screenshot strip's names.
struct TNazwyStrony {
    const char* strona;
    TNazwyKontrolek kontrolki;
    TPasekZrzutow::TNazwy pasek;
};

// Both pages' object names, a row a kind in the order of TRodzajModow: the page's, its controls' and
// its screenshot strip's. The rest of the program, the tests and keyboard walks find them by these.
const TNazwyStrony kNazwyStron[] = {
    {"tbshPojazdy",
     {"lvPojazdy", "edSzukajPoj", "btnPojDodaj", "btnPojUsun", "btnZmien", "rgrSortujPoj", "chboxOdwrSort",
      "pnNazwaPoj", "btnInstaluj", "btnHistoriaInst"},
     {"pnZdjeciePoj", "imgPojZrzut", "btnScr", "btnUstawPierwZdj", "btnDodajZdj", "btnUsunZdj"}},
    {"tbshInne",
     {"lvInneMod", "edSzukajMod", "btnInneDodaj", "SpeedButton1", "SpeedButton3", "rgrSortujMod",
      "chboxOdwrSortMod", "pnNazwaMod", "SpeedButton18", "SpeedButton19"},
     {"Panel6", "imgModZrzut", "btnMScr", "btnMUstawPierwZdj", "btnMDodajZdj", "btnMUsunZdj"}},
};

const TNazwyStrony& NazwyStrony(TRodzajModow rodzaj) {
    // Indexed by the enum's value, so the rows of kNazwyStron must follow TRodzajModow's order,
    // one row per kind.
    return kNazwyStron[static_cast<std::size_t>(rodzaj)];
}

} // namespace

TStronaModow::TStronaModow(std::filesystem::path bib, TRodzajModow rodzaj, QWidget* rodzic)
    : QWidget(rodzic), biblioteka(std::move(bib)), rodzajModow(rodzaj) {
    // Only the page gets its name here. Its controls are made and named later by UkladStrony.
    setObjectName(NazwyStrony(rodzaj).strona);
}

TPasekZrzutow::TNazwy TStronaModow::NazwyPaska() const {
    return NazwyStrony(rodzajModow).pasek;
}

void TStronaModow::UkladStrony(TModelListy* model) {
    const TNazwyKontrolek& nazwy = NazwyStrony(rodzajModow).kontrolki;
    TKontrolkiStrony& k = kontrolki;
    auto* glowny = new QHBoxLayout(this);
    glowny->setContentsMargins(4, 4, 4, 4);
    glowny->setSpacing(6);

    // Left: the list, its buttons and the sort controls.
    auto* lewa = new QVBoxLayout;
    lewa->setSpacing(4);
    // Each control goes both into kontrolki and into a private copy. The filter box is bound to
    // the list just made.
    lista_ = k.lista = ListaModow(nazwy.lista, model, this);
    filtr_ = k.filtr = PoleFiltru(nazwy.filtr, lista_, this);
    lewa->addWidget(filtr_);
    lewa->addWidget(lista_, 1);

    auto* przyciski = new QHBoxLayout;
    k.dodaj = DuzyPrzycisk("Dodaj", nazwy.dodaj, this);
    k.usun = DuzyPrzycisk("Usuń", nazwy.usun, this);
    k.zmien = DuzyPrzycisk("Zmień", nazwy.zmien, this);
    for (auto* b : {k.dodaj, k.usun, k.zmien})
        przyciski->addWidget(b);
    lewa->addLayout(przyciski);

    k.sortowanie = GrupaSortowania(nazwy.sortowanie, k.pozycje, this);
    // Copied after GrupaSortowania has filled k.pozycje.
    pozycje_ = k.pozycje;
    // Clicking any sort position, or the check box below, sorts the list again.
    for (auto* r : pozycje_)
        connect(r, &QRadioButton::clicked, this, &TStronaModow::rgrSortujPojClick);
    lewa->addWidget(k.sortowanie);
    odwrotnie_ = k.odwrotnie = new QCheckBox("odwrotnie", this);
    odwrotnie_->setObjectName(nazwy.odwrotnie);
    connect(odwrotnie_, &QCheckBox::clicked, this, &TStronaModow::rgrSortujPojClick);
    lewa->addWidget(odwrotnie_);
    glowny->addLayout(lewa, 2);

    // Right: the details of the selected mod, headed by its name.
    szczegoly = new QVBoxLayout;
    szczegoly->setSpacing(2);
    k.nazwa = PanelNazwyModu(nazwy.nazwa, this);
    szczegoly->addWidget(k.nazwa);
    glowny->addLayout(szczegoly, 3);

    // On every selection change the details are refreshed first and the buttons after.
    connect(lista_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() {
        ZmienionyWybor();
        AktualizujPrzyciski();
    });
}

void TStronaModow::WierszInstalacji(const std::function<void(QHBoxLayout*)>& wlasne) {
    const TNazwyKontrolek& nazwy = NazwyStrony(rodzajModow).kontrolki;
    auto* wiersz = new QHBoxLayout;
    kontrolki.instaluj = DuzyPrzycisk("Instaluj", nazwy.instaluj, this);
    wiersz->addWidget(kontrolki.instaluj);
    // The page's own buttons go between Instaluj and Hist./Odinst., matching the Tab order.
    if (wlasne) wlasne(wiersz);
    kontrolki.historia = DuzyPrzycisk("Hist./Odinst.", nazwy.historia, this);
    wiersz->addWidget(kontrolki.historia);
    szczegoly->addLayout(wiersz);
    connect(kontrolki.instaluj, &QPushButton::clicked, this, &TStronaModow::instaluj);
    connect(kontrolki.historia, &QPushButton::clicked, this, &TStronaModow::historia);
}

int TStronaModow::Wybrany() const {
    return lista_->Wybrany();
}

void TStronaModow::Wybierz(int i) {
    // An index outside the items is ignored. A valid one is selected even when the filter hides
    // it.
    if (i < 0 || i >= IloscElementow()) return;
    WybierzMimoFiltru(lista_, filtr_, i);
}

void TStronaModow::ZaznaczRekord(int numer) {
    // Works from a record number rather than a row, so it survives reordering.
    const int w = WierszRekordu(numer);
    if (w >= 0)
        Wybierz(w);
    else
        AktualizujPrzyciski(); // a reset list has no selection and says nothing of it
}

int TStronaModow::KluczSortowania() const {
    int klucz = 0;
    // The last checked position sets the key, and 0 when none is checked. For example, rating (2)
    // reversed gives 6.
    for (int i = 0; i < 4; ++i)
        if (pozycje_[static_cast<std::size_t>(i)]->isChecked()) klucz = i;
    return odwrotnie_->isChecked() ? klucz + 4 : klucz;
}

void TStronaModow::Sortuj() {
    const int wybrany = Wybrany();
    // The record number is taken before reordering because rows move. With no selection, -1 is
    // passed on.
    const int numer = wybrany >= 0 ? NumerElementu(wybrany) : -1;
    Uporzadkuj(KluczSortowania());
    ZaznaczRekord(numer);
}

void TStronaModow::rgrSortujPojClick() {
    Sortuj();
}

std::optional<std::string> TStronaModow::NowaNazwa(const QString& obecna) {
    QInputDialog okno(this);
    okno.setWindowTitle("Zmiana nazwy modu");
    okno.setLabelText("Nowa nazwa");
    okno.setTextValue(obecna);
    // The field accepts at most 255 characters, and TekstPola also cuts to 255 before the text
    // becomes bytes.
    if (auto* pole = okno.findChild<QLineEdit*>()) pole->setMaxLength(255);
    DopasujPoleTekstu(okno, false);
    if (okno.exec() != QDialog::Accepted) return std::nullopt;
    return Bajty(TekstPola(okno, 255));
}

bool TStronaModow::UsunPoPytaniu(const QString& pytanie, const QString& nazwa, bool zainstalowany,
                                 const std::function<TWynikUsuniecia()>& usun) {
    QString tekst = pytanie.arg(nazwa);
    // For an installed mod a warning goes before the question, and the flag is passed on to
    // UsunPoPotwierdzeniu.
    if (zainstalowany) tekst = OstrzezenieZainstalowanego(nazwa) + "\n\n" + tekst;
    return UsunPoPotwierdzeniu(this, tekst, zainstalowany, usun);
}

} // namespace woz::gui

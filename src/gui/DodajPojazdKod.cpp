/*
 * Dialog for adding a vehicle mod from a loaded folder: a name, the read-only name of the replaced
 * vehicle, the DFF, TXD and read-me paths, lists of screenshots and other files, and four
 * data-file entries. The base class is given WczytajFolderPojazdu; Wyczysc and Wypelnij override
 * its hooks, one emptying every field and the other filling them from `dane`. edNazwaPojChange
 * enables "Dodaj" only when a name is given and the mod would install something. btnOKClick stores
 * the mod through Zapisz with DodajPojazd, using Dane to merge the edits and ticked lines into a
 * copy of `dane`, and puts the new record on the page's list.
 */
#include "gui/DodajPojazdKod.h"

#include "core/library/RekordPoj.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace woz::gui {

namespace fs = std::filesystem;

namespace {

// An edit with its caption above it, as one column of the form.
QLineEdit* PoleZEtykieta(const QString& etykieta, const QString& nazwa, QBoxLayout* uklad, QWidget* rodzic) {
    // The caption's buddy is the edit, so its & letter, where there is one, moves the focus there.
    auto* l = new QLabel(etykieta, rodzic);
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    l->setBuddy(e);
    auto* kolumna = new QVBoxLayout;
    kolumna->setSpacing(1);
    kolumna->addWidget(l);
    kolumna->addWidget(e);
    // The caption-and-edit column goes into the caller's layout; the edit is returned for the
    // caller to set up.
    uklad->addLayout(kolumna);
    return e;
}

QListWidget* ListaZEtykieta(const QString& etykieta, const QString& nazwa, const QString& nazwaEtykiety,
                            QBoxLayout* uklad, QWidget* rodzic) {
    auto* l = new QLabel(etykieta, rodzic);
    // An empty name leaves the caption unnamed; only the other-files caption is given one.
    if (!nazwaEtykiety.isEmpty()) l->setObjectName(nazwaEtykiety);
    auto* lista = new QListWidget(rodzic);
    lista->setObjectName(nazwa);
    // Long paths keep their file name in sight; the tooltip holds the whole path.
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setTextElideMode(Qt::ElideLeft);
    l->setBuddy(lista);
    auto* kolumna = new QVBoxLayout;
    kolumna->setSpacing(1);
    kolumna->addWidget(l);
    kolumna->addWidget(lista, 1);
    uklad->addLayout(kolumna, 1);
    return lista;
}

QString Sciezka(const fs::path& p) {
    // Paths are shown with the platform's own separators, backslashes on Windows.
    return QDir::toNativeSeparators(TekstSciezki(p));
}

} // namespace

TformDodajPojazd::TformDodajPojazd(QWidget* rodzic) : TOknoDodawaniaRodzaju(&WczytajFolderPojazdu, rodzic) {
    setObjectName("formDodajPojazd");
    setWindowTitle("Dodawanie nowego pojazdu");
    setFixedSize(567, 630);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 6, 8, 8);
    uklad->setSpacing(4);

    // Name and replaced vehicle on the left, the screenshot preview on the right.
    auto* gora = new QHBoxLayout;
    auto* nazwy = new QVBoxLayout;
    nazwy->setSpacing(4);
    edNazwaPoj = PoleZEtykieta("Nazwa:", "edNazwaPoj", nazwy, this);
    // Thirty characters, the width of the record's name.
    edNazwaPoj->setMaxLength(30);
    edNazwaGTA = PoleZEtykieta("Zastępowany pojazd:", "edNazwaGTA", nazwy, this);
    // The replaced vehicle comes from the folder, so it can be read but not edited.
    edNazwaGTA->setReadOnly(true);
    for (auto* e : {edNazwaPoj, edNazwaGTA}) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    nazwy->addStretch(1);
    gora->addLayout(nazwy, 1);
    ZbudujPodglad();
    // AlignTop keeps the preview level with the name fields rather than centred beside them.
    gora->addWidget(pnZrzut, 0, Qt::AlignTop);
    uklad->addLayout(gora);

    edScDFF = PoleZEtykieta("Pełna ścieżka pliku DFF:", "edScDFF", uklad, this);
    edScTXD = PoleZEtykieta("Pełna ścieżka pliku TXD:", "edScTXD", uklad, this);
    edScReadMe = PoleZEtykieta("Pełna ścieżka pliku ReadMe (prawa autorskie):", "edScReadMe", uklad, this);
    for (auto* e : {edScDFF, edScTXD, edScReadMe})
        e->setReadOnly(true);

    auto* listy = new QHBoxLayout;
    chlbZrzuty = ListaZEtykieta("Zrzuty ekranu:", "chlbZrzuty", QString(), listy, this);
    // Only this caption gets an object name, "lab1".
    chlbInnePliki = ListaZEtykieta("Inne pliki:", "chlbInnePliki", "lab1", listy, this);
    uklad->addLayout(listy, 1);

    edWpisIDE = PoleZEtykieta("Wpis do pliku vehicles.ide:", "edWpisIDE", uklad, this);
    edWpisCFG = PoleZEtykieta("Wpis do pliku handling.cfg:", "edWpisCFG", uklad, this);
    edWpisCC = PoleZEtykieta("Wpis do pliku carcols.dat:", "edWpisCC", uklad, this);
    edWpisCM = PoleZEtykieta("Wpis do pliku carmods.dat:", "edWpisCM", uklad, this);
    for (auto* e : {edWpisIDE, edWpisCFG, edWpisCC, edWpisCM})
        e->setMaxLength(256); // the record's width

    labBrakPlikow =
        new QLabel("W folderze nie ma pliku modelu (.dff) ani tekstury (.txd): taki mod nie zmieni "
                   "wyglądu pojazdu w grze, zainstaluje tylko wpisy do plików danych.",
                   this);
    labBrakPlikow->setObjectName("labBrakPlikow");
    labBrakPlikow->setWordWrap(true);
    labBrakPlikow->setStyleSheet("QLabel { color: #a00000; font-weight: bold; }");
    // The warning stays hidden until Wypelnij finds neither a DFF nor a TXD file.
    labBrakPlikow->hide();
    uklad->addWidget(labBrakPlikow);

    // Enter confirms the dialog ("Dodaj" is its default button), Esc cancels it.
    ZbudujPrzyciski("Anuluj", "Dodaj");
    // Both buttons get the same minimum width, so the short "Dodaj" is not narrower than "Anuluj".
    for (auto* b : {btnAnuluj, btnOK})
        b->setMinimumWidth(90);
    uklad->addLayout(WierszPrzyciskow({btnAnuluj, btnOK}));

    connect(btnOK, &QPushButton::clicked, this, &TformDodajPojazd::btnOKClick);
    // The four entries take part in the check as well as the name, because a line of data alone
    // counts as something to install.
    for (auto* e : {edNazwaPoj, edWpisIDE, edWpisCFG, edWpisCC, edWpisCM})
        connect(e, &QLineEdit::textChanged, this, &TformDodajPojazd::edNazwaPojChange);
    connect(chlbZrzuty, &QListWidget::itemClicked, this, &TformDodajPojazd::chlbZrzutyClick);
    // Sets the button's first state before any folder is loaded.
    edNazwaPojChange();
}

void TformDodajPojazd::Wyczysc() {
    chlbZrzuty->clear();
    chlbInnePliki->clear();
    for (auto* e :
         {edScDFF, edScTXD, edScReadMe, edWpisIDE, edWpisCFG, edWpisCC, edWpisCM, edNazwaGTA, edNazwaPoj})
        e->clear();
}

void TformDodajPojazd::Wypelnij() {
    edNazwaPoj->setText(Tekst(dane.NazwaPoj));
    // The replaced vehicle's name is shown in upper case.
    edNazwaGTA->setText(Tekst(dane.NazwaGTA).toUpper());
    // An empty path leaves its edit blank, as Wyczysc left it.
    if (!dane.plikDFF.empty()) edScDFF->setText(Sciezka(dane.plikDFF));
    if (!dane.plikTXD.empty()) edScTXD->setText(Sciezka(dane.plikTXD));
    if (!dane.readme.empty()) edScReadMe->setText(Sciezka(dane.readme));
    for (const auto& p : dane.inne)
        DodajLinie(chlbInnePliki, p, Sciezka(p.sciezka));
    for (const auto& z : dane.zrzuty)
        DodajLinie(chlbZrzuty, z, Sciezka(z.sciezka));
    PokazPierwszyZrzut();
    edWpisIDE->setText(Tekst(dane.wpisy.WpisIDE));
    edWpisCFG->setText(Tekst(dane.wpisy.WpisCFG));
    edWpisCC->setText(Tekst(dane.wpisy.WpisCC));
    edWpisCM->setText(Tekst(dane.wpisy.WpisCM));
    // A path shows its end (the file's name), an entry its start (the vehicle's name).
    for (auto* e : {edScDFF, edScTXD, edScReadMe}) {
        e->setCursorPosition(static_cast<int>(e->text().size()));
        e->setToolTip(e->text());
    }
    for (auto* e : {edWpisIDE, edWpisCFG, edWpisCC, edWpisCM}) {
        e->setCursorPosition(0);
        e->setToolTip(e->text());
    }
    // For example, a folder with only a DFF hides the warning; one with neither a DFF nor a TXD
    // shows it.
    labBrakPlikow->setVisible(dane.plikDFF.empty() && dane.plikTXD.empty());
    edNazwaPojChange();
    // The name gets the focus, as the field the user most often edits.
    edNazwaPoj->setFocus();
}

void TformDodajPojazd::edNazwaPojChange() {
    // A mod with no model, no texture and no data line would install nothing at all.
    bool cos = !dane.plikDFF.empty() || !dane.plikTXD.empty();
    for (auto* e : {edWpisIDE, edWpisCFG, edWpisCC, edWpisCM})
        cos = cos || !e->text().trimmed().isEmpty();
    btnOK->setEnabled(!edNazwaPoj->text().isEmpty() && cos);
}

TFolderPojazdu TformDodajPojazd::Dane() const {
    // The edits go into a copy; the file paths are kept from `dane` as loaded, since their edits
    // are read-only, and the replaced vehicle's name is not read back.
    TFolderPojazdu d = dane;
    d.NazwaPoj = Bajty(edNazwaPoj->text());
    CzytajZaznaczenia(chlbZrzuty, d.zrzuty);
    CzytajZaznaczenia(chlbInnePliki, d.inne);
    d.wpisy.WpisIDE = Bajty(edWpisIDE->text());
    d.wpisy.WpisCFG = Bajty(edWpisCFG->text());
    d.wpisy.WpisCC = Bajty(edWpisCC->text());
    d.wpisy.WpisCM = Bajty(edWpisCM->text());
    return d;
}

void TformDodajPojazd::btnOKClick() {
    if (!strona || !btnOK->isEnabled()) return;
    // Dane() runs inside the store function, so it reads the fields when the record is written.
    Zapisz(
        "Pojazd został dodany", [this](int numer) { return DodajPojazd(biblioteka, numer, Dane()); },
        [this](int numer, const TRekordPoj& rekord) { strona->DodajPojazdDoListy(numer, rekord); });
}

} // namespace woz::gui

/*
 * Dialog for adding a mod that is not a vehicle: it shows the model, texture and screenshot files
 * of a loaded folder as lists, with the read-me path, and asks for a name and a type. The base
 * class is given WczytajFolderModu, and Wyczysc and Wypelnij override its hooks: one empties the
 * fields, the other fills them from `dane`. actDodajModUpdate enables "Dodaj" only with a name, a
 * chosen type and at least one DFF or TXD line. On "Dodaj", Dane merges the edited name and the
 * ticked lines into a copy of `dane`; actDodajModExecute rejects duplicate files and otherwise
 * stores the mod through Zapisz with DodajInnyMod and puts it on the page's list.
 */
#include "gui/DodajModKod.h"

#include "core/library/RekordPoj.h"
#include "gui/Ikony.h"
#include "gui/StronaInnychModow.h"
#include "gui/Wspolne.h"

#include <QComboBox>
#include <QFormLayout>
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

// A caption whose Alt letter moves the focus to `pole`.
QLabel* Etykieta(const QString& tekst, QWidget* pole, QWidget* rodzic) {
    // The buddy is what makes the caption's & letter move the focus to the field.
    auto* l = new QLabel(tekst, rodzic);
    l->setBuddy(pole);
    return l;
}

QListWidget* ListaZPolami(const QString& nazwa, QWidget* rodzic) {
    auto* l = new QListWidget(rodzic);
    l->setObjectName(nazwa);
    l->setTextElideMode(Qt::ElideLeft); // a long path keeps its file name in sight
    return l;
}

} // namespace

TformDodajMod::TformDodajMod(QWidget* rodzic) : TOknoDodawaniaRodzaju(&WczytajFolderModu, rodzic) {
    setObjectName("formDodajMod");
    setWindowTitle("Dodawanie nowego mod-u");
    auto* uklad = new QVBoxLayout(this);

    auto* gora = new QGridLayout;
    QFont gruby = font();
    gruby.setBold(true);
    edNazwaMod = new QLineEdit(this);
    edNazwaMod->setObjectName("edNazwaMod");
    // Thirty characters, the same limit Wypelnij applies to the loaded name.
    edNazwaMod->setMaxLength(30);
    edNazwaMod->setFont(gruby);
    cboxTypModu = new QComboBox(this);
    cboxTypModu->setObjectName("cboxTypModu");
    cboxTypModu->setFont(gruby);
    // Item t's icon is taken at kPierwszaIkonaTypuModu + t, the same offset UstawTypModu uses, so
    // the combo's index, its icon and the type stay matched.
    for (int t = 0; t < kLiczbaTypowModow; ++t)
        cboxTypModu->addItem(QIcon(IkonaTypPoj(kPierwszaIkonaTypuModu + t)),
                             QString::fromUtf8(TypModu(t)->etykieta));
    // With no type chosen, actDodajModUpdate keeps "Dodaj" disabled until the user picks one.
    cboxTypModu->setCurrentIndex(-1);
    imgIkonaTyp = new QLabel(this);
    imgIkonaTyp->setObjectName("imgIkonaTyp");
    imgIkonaTyp->setFixedSize(15, 22);
    // The icon and file caption stay hidden until UstawTypModu finds a type to show.
    imgIkonaTyp->hide();
    labTypModu = new QLabel("Plik: ", this);
    labTypModu->setObjectName("labTypModu");
    labTypModu->hide();
    gora->addWidget(Etykieta("&Nazwa:", edNazwaMod, this), 0, 0);
    gora->addWidget(edNazwaMod, 0, 1, 1, 2);
    gora->addWidget(Etykieta("&Typ modu:", cboxTypModu, this), 1, 0);
    gora->addWidget(cboxTypModu, 1, 1, 1, 2);
    gora->addWidget(imgIkonaTyp, 2, 1);
    gora->addWidget(labTypModu, 2, 2);
    gora->setColumnStretch(2, 1);

    ZbudujPodglad();
    auto* wiersz = new QHBoxLayout;
    wiersz->addLayout(gora, 1);
    wiersz->addWidget(pnZrzut);
    uklad->addLayout(wiersz);

    chlbPlikiDFF = ListaZPolami("chlbPlikiDFF", this);
    chlbPlikiTXD = ListaZPolami("chlbPlikiTXD", this);
    chlbZrzuty = ListaZPolami("chlbZrzuty", this);
    uklad->addWidget(Etykieta("Pliki D&FF:", chlbPlikiDFF, this));
    uklad->addWidget(chlbPlikiDFF, 1);
    uklad->addWidget(Etykieta("Pliki T&XD:", chlbPlikiTXD, this));
    uklad->addWidget(chlbPlikiTXD, 1);
    uklad->addWidget(Etykieta("Z&rzuty ekranu:", chlbZrzuty, this));
    uklad->addWidget(chlbZrzuty, 1);
    edScReadMe = new QLineEdit(this);
    uklad->addWidget(Etykieta("Plik Read&Me (prawa autorskie):", edScReadMe, this));
    edScReadMe->setObjectName("edScReadMe");
    edScReadMe->setReadOnly(true);
    uklad->addWidget(edScReadMe);

    ZbudujPrzyciski("&Anuluj", "&Dodaj");
    uklad->addLayout(WierszPrzyciskow({btnOK, btnAnuluj}));
    resize(567, 464);

    // A type change first updates the icon and caption, then re-checks whether "Dodaj" may be
    // enabled.
    connect(cboxTypModu, &QComboBox::currentIndexChanged, this, [this]() {
        UstawTypModu();
        actDodajModUpdate();
    });
    connect(edNazwaMod, &QLineEdit::textChanged, this, &TformDodajMod::actDodajModUpdate);
    connect(chlbZrzuty, &QListWidget::itemClicked, this, &TformDodajMod::chlbZrzutyClick);
    // Arrows through the screenshots show each one too.
    connect(chlbZrzuty, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* linia) {
        if (linia) chlbZrzutyClick(linia);
    });
    connect(btnOK, &QPushButton::clicked, this, &TformDodajMod::actDodajModExecute);
    // The button's first state is set here; the fields are still empty, so it starts disabled.
    actDodajModUpdate();
}

void TformDodajMod::Wyczysc() {
    for (auto* l : {chlbPlikiDFF, chlbPlikiTXD, chlbZrzuty})
        l->clear();
    edScReadMe->clear();
    edNazwaMod->clear();
    // Each mod starts from the first type: one taken over unseen from the last mod files it wrongly.
    cboxTypModu->setCurrentIndex(0);
}

void TformDodajMod::Wypelnij() {
    // left(30) matches the edit's 30-character limit.
    edNazwaMod->setText(Tekst(dane.NazwaModu).left(30));
    auto dodaj = [](QListWidget* lista, const std::vector<TPlikDoWyboru>& pliki) {
        for (const auto& p : pliki)
            DodajLinie(lista, p, TekstSciezki(p.sciezka));
    };
    dodaj(chlbPlikiDFF, dane.dff);
    dodaj(chlbPlikiTXD, dane.txd);
    dodaj(chlbZrzuty, dane.zrzuty);
    PokazPierwszyZrzut();
    if (!dane.readme.empty()) {
        edScReadMe->setText(TekstSciezki(dane.readme));
        // The cursor goes to the end so that a long path shows its file name; the tooltip holds
        // the whole path.
        edScReadMe->setCursorPosition(static_cast<int>(edScReadMe->text().size()));
        edScReadMe->setToolTip(edScReadMe->text());
    }
    actDodajModUpdate();
}

void TformDodajMod::UstawTypModu() {
    const TTypModu* t = TypModu(cboxTypModu->currentIndex());
    // With no type for the index, the icon and caption are left as they were.
    if (!t) return;
    imgIkonaTyp->setPixmap(IkonaTypPoj(kPierwszaIkonaTypuModu + cboxTypModu->currentIndex()));
    labTypModu->setText("Archiwum: " + QString::fromUtf8(t->tekstArchiwum));
    imgIkonaTyp->show();
    labTypModu->show();
}

void TformDodajMod::actDodajModUpdate() {
    // For example, name "Neon pack", type 0 and no DFF lines but one TXD line enables it; an empty
    // name or no DFF or TXD line disables it.
    btnOK->setEnabled(!edNazwaMod->text().isEmpty() && TypModu(cboxTypModu->currentIndex()) &&
                      (chlbPlikiDFF->count() > 0 || chlbPlikiTXD->count() > 0));
}

TFolderModu TformDodajMod::Dane() const {
    // The edits go into a copy, so `dane` keeps the folder as loaded; the name is stored back as
    // bytes.
    TFolderModu d = dane;
    d.NazwaModu = Bajty(edNazwaMod->text());
    CzytajZaznaczenia(chlbPlikiDFF, d.dff);
    CzytajZaznaczenia(chlbPlikiTXD, d.txd);
    CzytajZaznaczenia(chlbZrzuty, d.zrzuty);
    return d;
}

void TformDodajMod::actDodajModExecute() {
    if (!strona || !btnOK->isEnabled()) return;
    TFolderModu d = Dane();
    // Only the DFF and TXD lists are checked for repeats; screenshots are not part of the check.
    const auto raport = SprawdzPowtorzenia(d.dff, d.txd);
    if (!raport.empty()) {
        // The duplicates are now unticked, so a second "Dodaj" goes through.
        PokazZaznaczenia(chlbPlikiDFF, d.dff);
        PokazZaznaczenia(chlbPlikiTXD, d.txd);
        PokazBlad(this, QString::fromStdString(TekstPowtorzen(raport)));
        return;
    }
    // The new number follows the mods on the list: a list whose start-up fill was put off is filled.
    strona->DokonczWypelnianie();
    // The store function gets the combo's index as the mod's type; the second callback adds the
    // stored record to the page's list under the new number.
    Zapisz(
        "Mod został dodany",
        [&](int numer) { return DodajInnyMod(biblioteka, numer, d, cboxTypModu->currentIndex()); },
        [this](int numer, const TInnyMod& rekord) { strona->DodajModDoListy(numer, rekord); });
}

} // namespace woz::gui

#include "gui/StronaInnychModow.h"

#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/install/InstalacjaModu.h"
#include "core/library/InnyMod.h"
#include "gui/DodajOceneKod.h"
#include "gui/ElementyStron.h"
#include "gui/Ikony.h"
#include "gui/ModelListy.h"
#include "gui/PasekZrzutow.h"
#include "gui/Wspolne.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace woz::gui {

namespace fs = std::filesystem;

TStronaInnychModow::TStronaInnychModow(fs::path bib, QWidget* rodzic)
    : QWidget(rodzic), biblioteka(std::move(bib)), model(new TModelElementow<TElementModu>(this)) {
    setObjectName("tbshInne");
    ZbudujUklad();
    AktualizujPrzyciski();
}

void TStronaInnychModow::ZbudujUklad() {
    auto* glowny = new QHBoxLayout(this);
    glowny->setContentsMargins(4, 4, 4, 4);
    glowny->setSpacing(6);

    auto* lewa = new QVBoxLayout;
    lewa->setSpacing(4);
    lvInneMod = ListaModow("lvInneMod", model, this);
    edSzukajMod = PoleFiltru("edSzukajMod", lvInneMod, this);
    lewa->addWidget(edSzukajMod);
    lewa->addWidget(lvInneMod, 1);

    auto* przyciski = new QHBoxLayout;
    btnInneDodaj = DuzyPrzycisk("Dodaj", "btnInneDodaj", this);
    SpeedButton1 = DuzyPrzycisk("Usuń", "SpeedButton1", this);
    SpeedButton3 = DuzyPrzycisk("Zmień", "SpeedButton3", this);
    for (auto* b : {btnInneDodaj, SpeedButton1, SpeedButton3})
        przyciski->addWidget(b);
    lewa->addLayout(przyciski);

    rgrSortujMod = GrupaSortowania("rgrSortujMod", rgrSortujModPozycje, this);
    for (auto* r : rgrSortujModPozycje)
        connect(r, &QRadioButton::clicked, this, &TStronaInnychModow::rgrSortujPojClick);
    lewa->addWidget(rgrSortujMod);
    chboxOdwrSortMod = new QCheckBox("odwrotnie", this);
    chboxOdwrSortMod->setObjectName("chboxOdwrSortMod");
    connect(chboxOdwrSortMod, &QCheckBox::clicked, this, &TStronaInnychModow::rgrSortujPojClick);
    lewa->addWidget(chboxOdwrSortMod);
    glowny->addLayout(lewa, 2);

    auto* prawa = new QVBoxLayout;
    prawa->setSpacing(2);
    pnNazwaMod = PanelNazwyModu("pnNazwaMod", this);
    prawa->addWidget(pnNazwaMod);

    ZbudujPasekZrzutow();
    ZrzutRosnie(pasekZrzutow);
    prawa->addWidget(pasekZrzutow, 2);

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
    prawa->addLayout(pliki, 1);

    prawa->addWidget(new QLabel("Ocena modu (skala 10 pkt):", this));
    auto* ocena = new QHBoxLayout;
    Label2 = new QLabel("wygląd:", this);
    Label2->setObjectName("Label2");
    gOcenaMod = new QProgressBar(this);
    gOcenaMod->setObjectName("gOcenaMod");
    gOcenaMod->setRange(0, 10);
    gOcenaMod->setValue(0);
    gOcenaMod->setTextVisible(false);
    gOcenaMod->setFixedHeight(12);
    gOcenaMod->setStyleSheet("QProgressBar { background: silver; border: 1px solid gray; } "
                             "QProgressBar::chunk { background: yellow; }");
    labOcenaMod = new QLabel("0 pkt", this);
    labOcenaMod->setObjectName("labOcenaMod");
    for (auto* l : {Label2, labOcenaMod}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip("Kliknij, aby dodać ocenę");
        PodlaczKlikniecie(l, [this]() { labOcenaModClick(); });
    }
    ocena->addWidget(Label2);
    ocena->addWidget(gOcenaMod, 1);
    ocena->addWidget(labOcenaMod);
    prawa->addLayout(ocena);

    auto* instalacja = new QHBoxLayout;
    SpeedButton18 = DuzyPrzycisk("Instaluj", "SpeedButton18", this);
    SpeedButton19 = DuzyPrzycisk("Hist./Odinst.", "SpeedButton19", this);
    instalacja->addWidget(SpeedButton18);
    instalacja->addWidget(SpeedButton19);
    prawa->addLayout(instalacja);
    glowny->addLayout(prawa, 3);

    connect(lvInneMod->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() {
        lvInneModChange();
        AktualizujPrzyciski();
    });
    connect(btnInneDodaj, &QPushButton::clicked, this, &TStronaInnychModow::dodajMod);
    connect(SpeedButton1, &QPushButton::clicked, this, &TStronaInnychModow::actMUsunModExecute);
    connect(SpeedButton3, &QPushButton::clicked, this, &TStronaInnychModow::actMZmienExecute);
    connect(SpeedButton18, &QPushButton::clicked, this, &TStronaInnychModow::instaluj);
    connect(SpeedButton19, &QPushButton::clicked, this, &TStronaInnychModow::historia);
}

void TStronaInnychModow::ZbudujPasekZrzutow() {
    TPasekZrzutow::TMod mod;
    mod.wybrany = [this]() { return Wybrany() >= 0; };
    mod.folder = [this]() -> fs::path {
        const auto& r = Lista()[static_cast<std::size_t>(Wybrany())].rekord;
        return CzystaNazwa(r.FolderModu) ? FolderInnegoModu(biblioteka, r.FolderModu) : fs::path();
    };
    mod.ilosc = [this]() { return int(Lista()[static_cast<std::size_t>(Wybrany())].rekord.IloscZrzutow); };
    mod.ustawIlosc = [this](int n) {
        model->Element(Wybrany()).rekord.IloscZrzutow = static_cast<std::uint8_t>(n);
    };
    auto numer = [this]() { return Lista()[static_cast<std::size_t>(Wybrany())].numer; };
    mod.dodaj = [this, numer](int k, const fs::path& obraz) {
        return DodajZrzutModu(biblioteka, numer(), k, obraz);
    };
    mod.usun = [this, numer](int k) { return UsunZrzutModu(biblioteka, numer(), k); };
    mod.ustawPierwszy = [this, numer](int k) { return UstawPierwszyModu(biblioteka, numer(), k); };
    pasekZrzutow = new TPasekZrzutow(
        {"Panel6", "imgModZrzut", "btnMScr", "btnMUstawPierwZdj", "btnMDodajZdj", "btnMUsunZdj"},
        std::move(mod), this);
}

const std::vector<TElementModu>& TStronaInnychModow::Lista() const {
    return model->Elementy();
}

int TStronaInnychModow::Wybrany() const {
    return lvInneMod->Wybrany();
}

void TStronaInnychModow::Wybierz(int i) {
    if (i < 0 || i >= static_cast<int>(Lista().size())) return;
    WybierzMimoFiltru(lvInneMod, edSzukajMod, i);
}

void TStronaInnychModow::ZaznaczRekord(int numer) {
    const int w = model->WierszRekordu(numer);
    if (w >= 0)
        Wybierz(w);
    else
        AktualizujPrzyciski(); // a reset list has no selection and says nothing of it
}

void TStronaInnychModow::ZacznijOdczyt(std::function<void()> najpierw) {
    wstepny.Zacznij([gra = KatalogGTA] { return woz::WczytajZainstalowaneMody(gra); },
                    [bib = biblioteka, najpierw = std::move(najpierw)] {
                        if (najpierw) najpierw();
                        return WczytajInneMody(bib);
                    });
}

void TStronaInnychModow::WczytajZainstalowaneMody() {
    zainstalowane.clear();
    try {
        auto odczyt =
            wstepny.MaPierwszy() ? wstepny.WezPierwszy() : woz::WczytajZainstalowaneMody(KatalogGTA);
        zainstalowane = std::move(odczyt.tabela);
        if (odczyt.niepelny)
            PokazOstrzezenie(this,
                             "Plik historii instalacji wozo_backup\\mod.dat jest niepełny (ucięty w środku "
                             "wpisu). Wczytano wszystkie całe wpisy; ostatni, niepełny wpis pominięto.");
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
}

void TStronaInnychModow::WczytajListeModow() {
    std::vector<TElementModu> lista;
    const TIndeksZainstModow indeks(zainstalowane);
    const auto odczyt = wstepny.MaDrugi() ? wstepny.WezDrugi() : WczytajInneMody(biblioteka);
    lista.reserve(odczyt.rekordy.size());
    for (const auto& p : odczyt.rekordy) {
        lista.push_back(ElementModu(p.numer, p.rekord, indeks));
        lista.back().plik = p.sciezka;
    }
    SortujMody(lista, KluczSortowania());
    model->Ustaw(std::move(lista));
    if (!Lista().empty()) {
        Wybierz(0);
    } else {
        pnNazwaMod->clear();
        lboxPlikiDFF->clear();
        lboxPlikiTXD->clear();
    }
    AktualizujPrzyciski();
}

void TStronaInnychModow::OdswiezListeModow() {
    WczytajZainstalowaneMody();
    WczytajListeModow();
}

void TStronaInnychModow::DodajModDoListy(int numer, const TInnyMod& rekord) {
    TElementModu e = ElementModu(numer, rekord, TIndeksZainstModow(zainstalowane));
    e.plik = SciezkaRekorduModu(biblioteka, numer);
    model->Dodaj(std::move(e));
}

int TStronaInnychModow::KluczSortowania() const {
    int klucz = 0;
    for (int i = 0; i < 4; ++i)
        if (rgrSortujModPozycje[i]->isChecked()) klucz = i;
    return chboxOdwrSortMod->isChecked() ? klucz + 4 : klucz;
}

void TStronaInnychModow::Sortuj() {
    const int wybrany = Wybrany();
    const int numer = wybrany >= 0 ? Lista()[static_cast<std::size_t>(wybrany)].numer : -1;
    model->Uporzadkuj([klucz = KluczSortowania()](std::vector<TElementModu>& l) { SortujMody(l, klucz); });
    ZaznaczRekord(numer);
}

void TStronaInnychModow::rgrSortujPojClick() {
    Sortuj();
}

void TStronaInnychModow::lvInneModChange() {
    const int i = Wybrany();
    if (i < 0) return; // a deselection changes nothing
    const auto& r = Lista()[static_cast<std::size_t>(i)].rekord;
    PokazPlikiModu(CzystaNazwa(r.FolderModu) ? FolderInnegoModu(biblioteka, r.FolderModu) : fs::path());
    pnNazwaMod->setText(Tekst(r.NazwaModu));
    gOcenaMod->setValue(std::min<int>(r.OcenaModu, 10));
    labOcenaMod->setText(QString::number(r.OcenaModu) + " pkt");
    pasekZrzutow->PokazMod();
}

void TStronaInnychModow::PokazPlikiModu(const fs::path& folder) {
    lboxPlikiDFF->clear();
    lboxPlikiTXD->clear();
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
    const bool wybrany = Wybrany() >= 0;
    SpeedButton1->setEnabled(wybrany);
    SpeedButton3->setEnabled(wybrany);
    SpeedButton18->setEnabled(wybrany);
    SpeedButton19->setEnabled(true);
    btnInneDodaj->setEnabled(true);
    pasekZrzutow->AktualizujPrzyciski();
}

void TStronaInnychModow::UstawStanModu(int stan, const std::string& nazwa) {
    const int i = model->ZmienWMiejscu([&](std::vector<TElementModu>& lista) {
        return woz::UstawStanModu(lista, zainstalowane, stan, nazwa);
    });
    model->ZmienionyWiersz(i);
}

void TStronaInnychModow::labOcenaModClick() {
    if (!formOcenMod || Wybrany() < 0) return;
    formOcenMod->UstawTrybPojazdu(false);
    formOcenMod->gWyglad->setValue(gOcenaMod->value());
    if (formOcenMod->exec() == QDialog::Accepted) ZapiszOceneModu(formOcenMod->Wyglad());
}

void TStronaInnychModow::ZapiszOceneModu(int ocena) {
    ocena = std::clamp(ocena, 0, 10);
    gOcenaMod->setValue(ocena);
    labOcenaMod->setText(QString::number(ocena) + " pkt");
    const int i = Wybrany();
    if (i < 0) return;
    auto& e = model->Element(i);
    try {
        e.rekord = UstawOceneModu(biblioteka, e.numer, ocena);
    } catch (const std::exception& ex) {
        PokazBlad(this, ex);
        return;
    }
    e.ikonaOceny = IkonaOcenyModu(e.rekord.OcenaModu);
    model->ZmienionyWiersz(i);
}

void TStronaInnychModow::actMZmienExecute() {
    const int i = Wybrany();
    if (i < 0) return;
    auto& e = model->Element(i);
    QInputDialog okno(this);
    okno.setWindowTitle("Zmiana nazwy modu");
    okno.setLabelText("Nowa nazwa");
    okno.setTextValue(Tekst(e.rekord.NazwaModu));
    if (auto* pole = okno.findChild<QLineEdit*>()) pole->setMaxLength(255);
    if (okno.exec() != QDialog::Accepted) return;
    try {
        e.rekord = ZmienNazweModu(biblioteka, e.numer, Bajty(okno.textValue()));
    } catch (const std::exception& ex) {
        PokazBlad(this, ex);
        return;
    }
    pnNazwaMod->setText(Tekst(e.rekord.NazwaModu));
    model->ZmienionyWiersz(i);
    Sortuj();
}

void TStronaInnychModow::actMUsunModExecute() {
    const int i = Wybrany();
    if (i < 0) return;
    const auto e = Lista()[static_cast<std::size_t>(i)];
    QString pytanie = "Mod " + Tekst(e.rekord.NazwaModu) + " zostanie za chwilę" +
                      " usunięty. Spowoduje to skasowanie wszystkich plików mod-u. Usunąć?";
    const bool zainstalowany = e.ikonaStanu != 0;
    if (zainstalowany) pytanie = OstrzezenieZainstalowanego(Tekst(e.rekord.NazwaModu)) + "\n\n" + pytanie;
    if (!UsunPoPotwierdzeniu(this, pytanie, zainstalowany, [&] { return UsunInnyMod(biblioteka, e.numer); }))
        return;
    WczytajListeModow();
}

} // namespace woz::gui

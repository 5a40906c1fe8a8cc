#include "gui/StronaPojazdow.h"

#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/install/HistoriaInst.h"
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
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <system_error>

namespace woz::gui {

namespace fs = std::filesystem;

namespace {

const char* const kPlikiDanych[4] = {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"};
const char* const kNazwyWpisow[4] = {"pnWpisVehIde", "pnWpisHandCfg", "pnWpisCarcols", "pnWpisCarmods"};
const char* const kSufiksy[4] = {"VI", "HC", "CC", "CM"};
const QString kKliknijAbyDodac =
    QString::fromUtf8(kPodpowiedzPustegoWpisu.data(), static_cast<qsizetype>(kPodpowiedzPustegoWpisu.size()));

QToolButton* MalyPrzycisk(const QString& litera, const QString& nazwa, QWidget* rodzic) {
    auto* b = PlaskiPrzycisk(litera, nazwa, QSize(18, 16), rodzic, true);
    b->setEnabled(false);
    return b;
}

QLabel* PanelEtykiety(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* l = new QLabel(tekst, rodzic);
    l->setObjectName(nazwa);
    return l;
}

QProgressBar* Wskaznik(const QString& nazwa, const QString& kolor, QWidget* rodzic) {
    auto* g = new QProgressBar(rodzic);
    g->setObjectName(nazwa);
    g->setRange(0, 10);
    g->setValue(0);
    g->setTextVisible(false);
    g->setFixedHeight(12);
    g->setStyleSheet(
        "QProgressBar { background: silver; border: 1px solid gray; } QProgressBar::chunk { background: " +
        kolor + "; }");
    return g;
}

} // namespace

TStronaPojazdow::TStronaPojazdow(fs::path bib, QWidget* rodzic)
    : QWidget(rodzic), biblioteka(std::move(bib)), model(new TModelElementow<TElementPoj>(this)) {
    setObjectName("tbshPojazdy");
    ZbudujUklad();
    AktualizujPrzyciski();
}

void TStronaPojazdow::ZbudujUklad() {
    auto* glowny = new QHBoxLayout(this);
    glowny->setContentsMargins(4, 4, 4, 4);
    glowny->setSpacing(6);

    // Left: the list, its buttons and the sort controls.
    auto* lewa = new QVBoxLayout;
    lewa->setSpacing(4);
    lvPojazdy = ListaModow("lvPojazdy", model, this);
    edSzukajPoj = PoleFiltru("edSzukajPoj", lvPojazdy, this);
    lewa->addWidget(edSzukajPoj);
    lewa->addWidget(lvPojazdy, 1);

    auto* przyciski = new QHBoxLayout;
    btnPojDodaj = DuzyPrzycisk("Dodaj", "btnPojDodaj", this);
    btnPojUsun = DuzyPrzycisk("Usuń", "btnPojUsun", this);
    btnZmien = DuzyPrzycisk("Zmień", "btnZmien", this);
    przyciski->addWidget(btnPojDodaj);
    przyciski->addWidget(btnPojUsun);
    przyciski->addWidget(btnZmien);
    lewa->addLayout(przyciski);

    rgrSortujPoj = GrupaSortowania("rgrSortujPoj", rgrSortujPojPozycje, this);
    for (auto* r : rgrSortujPojPozycje)
        connect(r, &QRadioButton::clicked, this, &TStronaPojazdow::rgrSortujPojClick);
    lewa->addWidget(rgrSortujPoj);
    chboxOdwrSort = new QCheckBox("odwrotnie", this);
    chboxOdwrSort->setObjectName("chboxOdwrSort");
    connect(chboxOdwrSort, &QCheckBox::clicked, this, &TStronaPojazdow::rgrSortujPojClick);
    lewa->addWidget(chboxOdwrSort);
    glowny->addLayout(lewa, 2);

    // Right: the details of the selected mod.
    auto* prawa = new QVBoxLayout;
    prawa->setSpacing(2);
    pnNazwaPoj = PanelNazwyModu("pnNazwaPoj", this);
    prawa->addWidget(pnNazwaPoj);

    auto* wierszGTA = new QHBoxLayout;
    wierszGTA->addWidget(new QLabel("Zastępowany pojazd:", this));
    edNazwaGTA = new QLineEdit(this);
    edNazwaGTA->setObjectName("edNazwaGTA");
    edNazwaGTA->setReadOnly(true);
    wierszGTA->addWidget(edNazwaGTA);
    prawa->addLayout(wierszGTA);

    auto* Label14 = new QLabel("Wpisy do plików GTA:", this);
    Label14->setObjectName("Label14");
    prawa->addWidget(Label14);
    auto* wpisy = new QGridLayout;
    wpisy->setVerticalSpacing(0);
    wpisy->setHorizontalSpacing(2);
    for (int k = 0; k < 4; ++k) {
        chlbWpisyGTA[k] = new QCheckBox(this);
        chlbWpisyGTA[k]->setObjectName(QString("chlbWpisyGTA%1").arg(k));
        chlbWpisyGTA[k]->setEnabled(false);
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
    prawa->addLayout(wpisy);

    auto* Label13 = new QLabel("Pliki modu:", this);
    Label13->setObjectName("Label13");
    prawa->addWidget(Label13);
    auto* pliki = new QGridLayout;
    pliki->setVerticalSpacing(0);
    pliki->setHorizontalSpacing(2);
    const char* plikiOpis[2] = {"plik modelu (*.dff)", "plik tekstury (*.txd)"};
    const char* plikiPaneli[2] = {"pnPlikModelu", "pnPlikTekstury"};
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
    prawa->addLayout(pliki);

    ZbudujPasekZrzutow();
    ZrzutRosnie(pasekZrzutow);
    prawa->addWidget(pasekZrzutow, 1);

    prawa->addWidget(new QLabel("Ocena pojazdu (skala 10 pkt):", this));
    auto* oceny = new QGridLayout;
    oceny->setVerticalSpacing(1);
    labWyglEtyk = new QLabel("wygląd:", this);
    labWyglad = new QLabel("0 pkt", this);
    gWyglad = Wskaznik("gWyglad", "yellow", this);
    labJazdaEtyk = new QLabel("jazda:", this);
    labJazda = new QLabel("0 pkt", this);
    gJazda = Wskaznik("gJazda", "lime", this);
    labWyglEtyk->setObjectName("labWyglEtyk");
    labWyglad->setObjectName("labWyglad");
    labJazdaEtyk->setObjectName("labJazdaEtyk");
    labJazda->setObjectName("labJazda");
    for (auto* l : {labWyglEtyk, labWyglad, labJazdaEtyk, labJazda}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip("Kliknij, aby dodać ocenę");
        PodlaczKlikniecie(l, [this]() { labJazdaEtykClick(); });
    }
    oceny->addWidget(labWyglEtyk, 0, 0);
    oceny->addWidget(gWyglad, 0, 1);
    oceny->addWidget(labWyglad, 0, 2);
    oceny->addWidget(labJazdaEtyk, 1, 0);
    oceny->addWidget(gJazda, 1, 1);
    oceny->addWidget(labJazda, 1, 2);
    oceny->setColumnStretch(1, 1);
    prawa->addLayout(oceny);

    auto* instalacja = new QHBoxLayout;
    btnInstaluj = DuzyPrzycisk("Instaluj", "btnInstaluj", this);
    btnInstalujJako = DuzyPrzycisk("Instaluj jako", "btnInstalujJako", this);
    btnHistoriaInst = DuzyPrzycisk("Hist./Odinst.", "btnHistoriaInst", this);
    instalacja->addWidget(btnInstaluj);
    instalacja->addWidget(btnInstalujJako);
    instalacja->addWidget(btnHistoriaInst);
    prawa->addLayout(instalacja);
    glowny->addLayout(prawa, 3);

    connect(lvPojazdy->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() {
        lvPojazdyChange();
        AktualizujPrzyciski();
    });
    connect(btnPojDodaj, &QPushButton::clicked, this, &TStronaPojazdow::dodajPojazd);
    connect(btnPojUsun, &QPushButton::clicked, this, &TStronaPojazdow::actUsunPojazdExecute);
    connect(btnZmien, &QPushButton::clicked, this, &TStronaPojazdow::actZmienExecute);
    connect(btnInstaluj, &QPushButton::clicked, this, &TStronaPojazdow::instaluj);
    connect(btnInstalujJako, &QPushButton::clicked, this, &TStronaPojazdow::instalujJako);
    connect(btnHistoriaInst, &QPushButton::clicked, this, &TStronaPojazdow::historia);
    for (int k = 0; k < 3; ++k) {
        connect(btnZmienWpis[k], &QToolButton::clicked, this, [this, k]() { btnZmienWpisClick(k); });
        connect(btnEdytujWpis[k], &QToolButton::clicked, this, [this, k]() { btnEdytujWpisClick(k, false); });
        connect(btnTestujWpis[k], &QToolButton::clicked, this, [this, k]() { btnEdytujWpisClick(k, true); });
    }
    connect(btnPlikModelu, &QToolButton::clicked, this, [this]() { btnPlikClick(0); });
    connect(btnPlikTekstury, &QToolButton::clicked, this, [this]() { btnPlikClick(1); });
}

const std::vector<TElementPoj>& TStronaPojazdow::Lista() const {
    return model->Elementy();
}

int TStronaPojazdow::Wybrany() const {
    return lvPojazdy->Wybrany();
}

void TStronaPojazdow::Wybierz(int i) {
    if (i < 0 || i >= static_cast<int>(Lista().size())) return;
    WybierzMimoFiltru(lvPojazdy, edSzukajPoj, i);
}

void TStronaPojazdow::ZaznaczRekord(int numer) {
    const int w = model->WierszRekordu(numer);
    if (w >= 0)
        Wybierz(w);
    else
        AktualizujPrzyciski(); // a reset list has no selection and says nothing of it
}

void TStronaPojazdow::ZacznijOdczyt(std::function<void()> najpierw) {
    wstepny.Zacznij([gra = KatalogGTA] { return woz::WczytajZainstPoj(gra); },
                    [bib = biblioteka, najpierw = std::move(najpierw)] {
                        if (najpierw) najpierw();
                        return WczytajRekordyPoj(bib);
                    });
}

void TStronaPojazdow::WczytajZainstPoj() {
    auto odczyt = wstepny.MaPierwszy() ? wstepny.WezPierwszy() : woz::WczytajZainstPoj(KatalogGTA);
    zainstPoj = std::move(odczyt.tabela);
    if (odczyt.niepelny)
        PokazOstrzezenie(
            this, "Plik historii instalacji wozo_backup\\inst.dat jest niepełny (ucięty w środku wpisu). "
                  "Wczytano wszystkie całe wpisy; ostatni, niepełny wpis pominięto.");
}

void TStronaPojazdow::WczytajPojazdy() {
    // Built whole before the model takes it, with nothing that waits: a type the store does not know
    // yet comes with OdswiezIkonyTypow.
    std::vector<TElementPoj> lista;
    const TIndeksZainstPoj indeks(zainstPoj);
    const auto odczyt = wstepny.MaDrugi() ? wstepny.WezDrugi() : WczytajRekordyPoj(biblioteka);
    lista.reserve(odczyt.rekordy.size());
    for (const auto& p : odczyt.rekordy) {
        lista.push_back(ElementPoj(p.numer, p.rekord, indeks, typPojazdu));
        lista.back().plik = p.sciezka;
    }
    SortujPojazdy(lista, KluczSortowania());
    model->Ustaw(std::move(lista));
    if (!Lista().empty()) Wybierz(0);
    AktualizujPrzyciski();
}

void TStronaPojazdow::DodajPojazdDoListy(int numer, const TRekordPoj& rekord) {
    TElementPoj e = ElementPoj(numer, rekord, TIndeksZainstPoj(zainstPoj), typPojazdu);
    e.plik = SciezkaRekorduPoj(biblioteka, numer);
    model->Dodaj(std::move(e));
    // The new mod becomes the selected one, so the sort that follows keeps it in sight.
    Wybierz(static_cast<int>(Lista().size()) - 1);
    lvPojazdyChange();
    AktualizujPrzyciski();
}

int TStronaPojazdow::KluczSortowania() const {
    int klucz = 0;
    for (int i = 0; i < 4; ++i)
        if (rgrSortujPojPozycje[i]->isChecked()) klucz = i;
    return chboxOdwrSort->isChecked() ? klucz + 4 : klucz;
}

void TStronaPojazdow::Sortuj() {
    const int wybrany = Wybrany();
    const int numer = wybrany >= 0 ? Lista()[static_cast<std::size_t>(wybrany)].numer : -1;
    model->Uporzadkuj([klucz = KluczSortowania()](std::vector<TElementPoj>& l) { SortujPojazdy(l, klucz); });
    ZaznaczRekord(numer);
}

void TStronaPojazdow::OdswiezIkonyTypow() {
    for (int w = 0; w < static_cast<int>(Lista().size()); ++w) {
        auto& e = model->Element(w);
        e.ikonaTypu = TypIkonyPoj(e.rekord, typPojazdu);
    }
    model->ZmienioneTypy();
    if (KluczSortowania() % 4 == 1) Sortuj();
}

void TStronaPojazdow::rgrSortujPojClick() {
    Sortuj();
}

void TStronaPojazdow::lvPojazdyChange() {
    const int i = Wybrany();
    if (i < 0) return; // with nothing selected the details keep showing the last mod
    const auto& r = Lista()[static_cast<std::size_t>(i)].rekord;
    pnNazwaPoj->setText(Tekst(r.NazwaModu));
    edNazwaGTA->setText(Tekst(r.NazwaGTA).toUpper());
    const std::string* wpisy[4] = {&r.WpisIDE, &r.WpisCFG, &r.WpisCC, &r.WpisCM};
    for (int k = 0; k < 4; ++k) {
        pnWpisy[k]->setToolTip(Tekst(ZawinPodpowiedz(*wpisy[k])));
        chlbWpisyGTA[k]->setChecked(!wpisy[k]->empty());
        auto podp = UstawPodpowiedziWpisu(kPlikiDanych[k], !wpisy[k]->empty());
        btnEdytujWpis[k]->setToolTip(QString::fromStdString(podp.edytuj));
        btnZmienWpis[k]->setToolTip(QString::fromStdString(podp.zmien));
    }
    chlbPlikiModu[0]->setChecked(r.JestDFF == 1);
    chlbPlikiModu[1]->setChecked(r.JestTXD == 1);
    gWyglad->setValue(std::min<int>(r.OcenaWyglad, 10));
    gJazda->setValue(std::min<int>(r.OcenaJazda, 10));
    labWyglad->setText(QString::number(r.OcenaWyglad) + " pkt");
    labJazda->setText(QString::number(r.OcenaJazda) + " pkt");
    pasekZrzutow->PokazMod();
}

void TStronaPojazdow::AktualizujPrzyciski() {
    const bool wybrany = Wybrany() >= 0;
    btnPojUsun->setEnabled(wybrany);
    btnZmien->setEnabled(btnPojUsun->isEnabled());
    pasekZrzutow->AktualizujPrzyciski();
    const int i = Wybrany();
    btnInstaluj->setEnabled(wybrany && Lista()[static_cast<std::size_t>(i)].ikonaStanu == 0);
    btnInstalujJako->setEnabled(wybrany);
    btnHistoriaInst->setEnabled(true);
    for (int k = 0; k < 4; ++k) {
        btnZmienWpis[k]->setEnabled(wybrany && k < 3);
        btnEdytujWpis[k]->setEnabled(wybrany && k < 3);
        btnTestujWpis[k]->setEnabled(wybrany && k < 3);
    }
    btnPlikModelu->setEnabled(chlbPlikiModu[0]->isChecked());
    btnPlikTekstury->setEnabled(chlbPlikiModu[1]->isChecked());
    btnPojDodaj->setEnabled(true);
}

void TStronaPojazdow::OznaczZainstalowany(int stan, const std::string& nazwa, const std::string& pojazd) {
    const int i = model->ZmienWMiejscu([&](std::vector<TElementPoj>& lista) {
        return woz::OznaczZainstalowany(lista, zainstPoj, stan, nazwa, pojazd);
    });
    if (i < 0) return;
    model->ZmienionyWiersz(i);
    AktualizujPrzyciski();
}

void TStronaPojazdow::actUsunPojazdExecute() {
    const int i = Wybrany();
    if (i < 0) return;
    const auto e = Lista()[static_cast<std::size_t>(i)];
    QString pytanie = "Pojazd " + Tekst(e.rekord.NazwaModu) + " zostanie za chwilę" +
                      " usunięty. Spowoduje to usunięcie wszystkich plików mod-u. Usunąć?";
    // Any row of the history for it, with or without a backup, means the game still holds it.
    const bool zainstalowany = e.ikonaStanu != 0;
    if (zainstalowany) pytanie = OstrzezenieZainstalowanego(Tekst(e.rekord.NazwaModu)) + "\n\n" + pytanie;
    if (!UsunPoPotwierdzeniu(this, pytanie, zainstalowany, [&] { return UsunPojazd(biblioteka, e.numer); }))
        return;
    WczytajPojazdy();
}

void TStronaPojazdow::actZmienExecute() {
    const int i = Wybrany();
    if (i < 0) return;
    auto& e = model->Element(i);
    QInputDialog okno(this);
    okno.setWindowTitle("Zmiana nazwy modu");
    okno.setLabelText("Nowa nazwa");
    okno.setTextValue(Tekst(e.rekord.NazwaModu));
    if (auto* pole = okno.findChild<QLineEdit*>()) pole->setMaxLength(255);
    DopasujPoleTekstu(okno, false);
    if (okno.exec() != QDialog::Accepted) return;
    const std::string nowa = Bajty(TekstPola(okno, 255)).substr(0, 30);
    try {
        e.rekord = ZmienNazwePoj(biblioteka, e.numer, nowa);
    } catch (const std::exception& ex) {
        PokazBlad(this, ex);
        return;
    }
    pnNazwaPoj->setText(Tekst(e.rekord.NazwaModu));
    model->ZmienionyWiersz(i);
    Sortuj();
}

void TStronaPojazdow::btnZmienWpisClick(int k) {
    if (Wybrany() < 0 || k < 0 || k > 2) return;
    QString obecny = pnWpisy[k]->toolTip();
    obecny.remove('\n');
    QInputDialog okno(this);
    okno.setWindowTitle(kPlikiDanych[k]);
    okno.setLabelText("Nowy wpis");
    okno.setTextValue(obecny);
    // A data line runs to 200 characters and more: the box wraps it rather than showing its tail.
    DopasujPoleTekstu(okno, true);
    if (okno.exec() != QDialog::Accepted) return;
    ZapiszWpis(k, WpisZPola(Bajty(TekstPola(okno, 255))));
}

void TStronaPojazdow::btnEdytujWpisClick(int k, bool test) {
    const int i = Wybrany();
    if (i < 0 || k < 0 || k > 2 || !formEdycjaDanychPoj) return;
    if (test && !SprawdzFolderGry(this, KatalogGTA)) return;
    const TRekordPoj& r = Lista()[static_cast<std::size_t>(i)].rekord;
    const std::string nazwa = MaleLitery1250(r.NazwaGTA);
    auto* edytor = formEdycjaDanychPoj;
    edytor->UstawTryb(test ? TTrybEdytora::Test : TTrybEdytora::Edycja, nazwa);
    bool jest = true;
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
    if (test) return;
    const std::string& wynik = k == 0   ? edytor->WpisVehIde
                               : k == 1 ? edytor->WpisHandlCfg
                                        : edytor->WpisCarcols;
    if (!wynik.empty()) ZapiszWpis(k, wynik);
}

void TStronaPojazdow::ZapiszWpis(int k, const std::string& tekst) {
    const int i = Wybrany();
    if (i < 0 || k < 0 || k > 2) return;
    auto& e = model->Element(i);
    try {
        e.rekord = UstawWpisPoj(biblioteka, e.numer, k, tekst);
    } catch (const std::exception& ex) {
        PokazBlad(this, ex);
        return;
    }
    const std::string* wpisy[3] = {&e.rekord.WpisIDE, &e.rekord.WpisCFG, &e.rekord.WpisCC};
    const std::string& zapisany = *wpisy[k];
    if (k == 2 && zapisany.empty() && !tekst.empty())
        pnWpisy[k]->setToolTip(kKliknijAbyDodac);
    else
        pnWpisy[k]->setToolTip(Tekst(ZawinPodpowiedz(zapisany)));
    chlbWpisyGTA[k]->setChecked(!zapisany.empty());
    if (k == 0) {
        e.ikonaTypu = TypIkonyPoj(e.rekord, typPojazdu);
        model->ZmienionyWiersz(i);
    }
}

void TStronaPojazdow::btnPlikClick(int k) {
    const int i = Wybrany();
    if (i < 0 || !chlbPlikiModu[k]->isChecked()) return;
    const auto& r = Lista()[static_cast<std::size_t>(i)].rekord;
    if (!CzystaNazwa(r.FolderModu) || !CzystaNazwa(r.NazwaGTA)) return;
    const fs::path plik =
        ZnajdzSciezke(FolderPojazdu(biblioteka, r.FolderModu), r.NazwaGTA + (k == 0 ? ".dff" : ".txd"));
    if (!PokazPlikWMenedzerze(plik))
        PokazOstrzezenie(this, "Nie udało się otworzyć menedżera plików dla pliku:\n" + TekstSciezki(plik));
}

} // namespace woz::gui

namespace woz::gui {

// The strip acts on the selected item through the core, which rewrites the item's record.
void TStronaPojazdow::ZbudujPasekZrzutow() {
    TPasekZrzutow::TMod mod;
    mod.wybrany = [this]() { return Wybrany() >= 0; };
    mod.folder = [this]() -> fs::path {
        const auto& r = Lista()[static_cast<std::size_t>(Wybrany())].rekord;
        return CzystaNazwa(r.FolderModu) ? FolderPojazdu(biblioteka, r.FolderModu) : fs::path();
    };
    mod.ilosc = [this]() { return int(Lista()[static_cast<std::size_t>(Wybrany())].rekord.IloscZrzutow); };
    mod.ustawIlosc = [this](int n) {
        model->Element(Wybrany()).rekord.IloscZrzutow = static_cast<std::uint8_t>(n);
    };
    auto numer = [this]() { return Lista()[static_cast<std::size_t>(Wybrany())].numer; };
    mod.dodaj = [this, numer](int k, const fs::path& obraz) {
        return DodajZrzutPoj(biblioteka, numer(), k, obraz);
    };
    mod.usun = [this, numer](int k) { return UsunZrzutPoj(biblioteka, numer(), k); };
    mod.ustawPierwszy = [this, numer](int k) { return UstawPierwszyPoj(biblioteka, numer(), k); };
    pasekZrzutow = new TPasekZrzutow(
        {"pnZdjeciePoj", "imgPojZrzut", "btnScr", "btnUstawPierwZdj", "btnDodajZdj", "btnUsunZdj"},
        std::move(mod), this);
    pnZdjeciePoj = pasekZrzutow->pnZdjecie;
    imgPojZrzut = pasekZrzutow->imgZrzut;
    btnScr = pasekZrzutow->btnScr;
    btnUstawPierwZdj = pasekZrzutow->btnUstawPierwZdj;
    btnDodajZdj = pasekZrzutow->btnDodajZdj;
    btnUsunZdj = pasekZrzutow->btnUsunZdj;
}

// Any of the four rating labels. Ratings belong to a vehicle: with none selected nothing opens.
void TStronaPojazdow::labJazdaEtykClick() {
    if (!formOcenMod || Wybrany() < 0) return;
    formOcenMod->UstawTrybPojazdu(true);
    formOcenMod->gWyglad->setValue(gWyglad->value());
    formOcenMod->gJazda->setValue(gJazda->value());
    if (formOcenMod->exec() == QDialog::Accepted) UstawOceny(formOcenMod->Wyglad(), formOcenMod->Jazda());
}

void TStronaPojazdow::UstawOceny(int wyglad, int jazda) {
    gWyglad->setValue(std::clamp(wyglad, 0, 10));
    gJazda->setValue(std::clamp(jazda, 0, 10));
    labWyglad->setText(QString::number(gWyglad->value()) + " pkt");
    labJazda->setText(QString::number(gJazda->value()) + " pkt");
    const int i = Wybrany();
    if (i < 0) return;
    auto& e = model->Element(i);
    try {
        e.rekord = UstawOcenyPoj(biblioteka, e.numer, wyglad, jazda);
    } catch (const std::exception& ex) {
        PokazBlad(this, ex);
        return;
    }
    e.ikonaOceny = IkonaOceny(e.rekord.OcenaWyglad, e.rekord.OcenaJazda);
    model->ZmienionyWiersz(i);
}

} // namespace woz::gui

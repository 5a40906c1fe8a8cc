#include "gui/DodajPojazdKod.h"

#include "core/library/RekordPoj.h"
#include "gui/FolderZArchiwum.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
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
    auto* l = new QLabel(etykieta, rodzic);
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    l->setBuddy(e);
    auto* kolumna = new QVBoxLayout;
    kolumna->setSpacing(1);
    kolumna->addWidget(l);
    kolumna->addWidget(e);
    uklad->addLayout(kolumna);
    return e;
}

QListWidget* ListaZEtykieta(const QString& etykieta, const QString& nazwa, const QString& nazwaEtykiety,
                            QBoxLayout* uklad, QWidget* rodzic) {
    auto* l = new QLabel(etykieta, rodzic);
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
    return QDir::toNativeSeparators(TekstSciezki(p));
}

void DodajLinie(QListWidget* lista, const TPlikDoWyboru& plik) {
    auto* linia = new QListWidgetItem(Sciezka(plik.sciezka), lista);
    linia->setFlags(linia->flags() | Qt::ItemIsUserCheckable);
    linia->setCheckState(plik.zaznaczony ? Qt::Checked : Qt::Unchecked);
    linia->setToolTip(linia->text());
}

} // namespace

TformDodajPojazd::TformDodajPojazd(QWidget* rodzic) : QDialog(rodzic) {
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
    edNazwaPoj->setMaxLength(30);
    edNazwaGTA = PoleZEtykieta("Zastępowany pojazd:", "edNazwaGTA", nazwy, this);
    edNazwaGTA->setReadOnly(true);
    for (auto* e : {edNazwaPoj, edNazwaGTA}) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    nazwy->addStretch(1);
    gora->addLayout(nazwy, 1);
    pnZrzut = new QLabel("brak zdjęcia", this);
    pnZrzut->setObjectName("pnZrzut");
    pnZrzut->setAlignment(Qt::AlignCenter);
    pnZrzut->setFrameShape(QFrame::Panel);
    pnZrzut->setFrameShadow(QFrame::Sunken);
    pnZrzut->setFixedSize(144, 100);
    imgZrzut = new QLabel(pnZrzut);
    imgZrzut->setObjectName("imgZrzut");
    imgZrzut->setGeometry(2, 2, 140, 96);
    imgZrzut->setScaledContents(true);
    imgZrzut->setAutoFillBackground(true);
    imgZrzut->hide();
    gora->addWidget(pnZrzut, 0, Qt::AlignTop);
    uklad->addLayout(gora);

    edScDFF = PoleZEtykieta("Pełna ścieżka pliku DFF:", "edScDFF", uklad, this);
    edScTXD = PoleZEtykieta("Pełna ścieżka pliku TXD:", "edScTXD", uklad, this);
    edScReadMe = PoleZEtykieta("Pełna ścieżka pliku ReadMe (prawa autorskie):", "edScReadMe", uklad, this);
    for (auto* e : {edScDFF, edScTXD, edScReadMe})
        e->setReadOnly(true);

    auto* listy = new QHBoxLayout;
    chlbZrzuty = ListaZEtykieta("Zrzuty ekranu:", "chlbZrzuty", QString(), listy, this);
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
    labBrakPlikow->hide();
    uklad->addWidget(labBrakPlikow);

    // Enter confirms the dialog ("Dodaj" is its default button), Esc cancels it.
    btnAnuluj = Przycisk("Anuluj", "btnAnuluj", this);
    btnOK = Przycisk("Dodaj", "btnOK", this);
    btnOK->setDefault(true);
    for (auto* b : {btnAnuluj, btnOK})
        b->setMinimumWidth(90);
    uklad->addLayout(WierszPrzyciskow({btnAnuluj, btnOK}));

    connect(btnOK, &QPushButton::clicked, this, &TformDodajPojazd::btnOKClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects the dialog too
    // An archive's temporary folder goes whatever the outcome (the mod's files are copied by then).
    connect(this, &QDialog::finished, this, [this]() { zrodlo.reset(); });
    for (auto* e : {edNazwaPoj, edWpisIDE, edWpisCFG, edWpisCC, edWpisCM})
        connect(e, &QLineEdit::textChanged, this, &TformDodajPojazd::edNazwaPojChange);
    connect(chlbZrzuty, &QListWidget::itemClicked, this, &TformDodajPojazd::chlbZrzutyClick);
    edNazwaPojChange();
}

void TformDodajPojazd::UstawStrone(TStronaPojazdow* s, const fs::path& bib) {
    strona = s;
    biblioteka = bib;
}

void TformDodajPojazd::WczytajFolder(const QString& folder, std::function<void()> poWczytaniu,
                                     std::function<void()> nieudane) {
    chlbZrzuty->clear();
    chlbInnePliki->clear();
    for (auto* e :
         {edScDFF, edScTXD, edScReadMe, edWpisIDE, edWpisCFG, edWpisCC, edWpisCM, edNazwaGTA, edNazwaPoj})
        e->clear();
    // A folder without screenshots must not show the previous mod's picture.
    imgZrzut->clear();
    imgZrzut->hide();
    dane = {};
    QWidget* okno = parentWidget() ? parentWidget() : this;
    // A downloaded archive is unpacked first.
    zrodlo.reset();
    WczytajFolderModuGui(
        okno, folder, [](const fs::path& f) { return WczytajFolderPojazdu(f); },
        [this, poWczytaniu = std::move(poWczytaniu)](std::unique_ptr<TZrodloModu> z, TFolderPojazdu d) {
            zrodlo = std::move(z);
            dane = std::move(d);
            Wypelnij();
            if (poWczytaniu) poWczytaniu();
        },
        std::move(nieudane));
}

void TformDodajPojazd::Wypelnij() {
    edNazwaPoj->setText(Tekst(dane.NazwaPoj));
    edNazwaGTA->setText(Tekst(dane.NazwaGTA).toUpper());
    if (!dane.plikDFF.empty()) edScDFF->setText(Sciezka(dane.plikDFF));
    if (!dane.plikTXD.empty()) edScTXD->setText(Sciezka(dane.plikTXD));
    if (!dane.readme.empty()) edScReadMe->setText(Sciezka(dane.readme));
    for (const auto& p : dane.inne)
        DodajLinie(chlbInnePliki, p);
    for (const auto& z : dane.zrzuty)
        DodajLinie(chlbZrzuty, z);
    if (!dane.zrzuty.empty()) PokazPodglad(dane.zrzuty.front().sciezka);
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
    labBrakPlikow->setVisible(dane.plikDFF.empty() && dane.plikTXD.empty());
    edNazwaPojChange();
    edNazwaPoj->setFocus();
}

bool TformDodajPojazd::PokazPodglad(const fs::path& plik) {
    QImageReader czytnik(TekstSciezki(plik));
    czytnik.setDecideFormatFromContent(true);
    const QImage obraz = czytnik.read();
    if (obraz.isNull()) return false; // the preview keeps what it showed
    imgZrzut->setPixmap(QPixmap::fromImage(obraz));
    imgZrzut->show();
    return true;
}

void TformDodajPojazd::chlbZrzutyClick(QListWidgetItem* linia) {
    const int i = chlbZrzuty->row(linia);
    if (i >= 0 && i < static_cast<int>(dane.zrzuty.size()))
        PokazPodglad(dane.zrzuty[static_cast<std::size_t>(i)].sciezka);
}

void TformDodajPojazd::edNazwaPojChange() {
    // A mod with no model, no texture and no data line would install nothing at all.
    bool cos = !dane.plikDFF.empty() || !dane.plikTXD.empty();
    for (auto* e : {edWpisIDE, edWpisCFG, edWpisCC, edWpisCM})
        cos = cos || !e->text().trimmed().isEmpty();
    btnOK->setEnabled(!edNazwaPoj->text().isEmpty() && cos);
}

TFolderPojazdu TformDodajPojazd::Dane() const {
    TFolderPojazdu d = dane;
    d.NazwaPoj = Bajty(edNazwaPoj->text());
    auto zaznaczenia = [](const QListWidget* lista, std::vector<TPlikDoWyboru>& pliki) {
        for (std::size_t i = 0; i < pliki.size(); ++i)
            if (const auto* linia = lista->item(static_cast<int>(i)))
                pliki[i].zaznaczony = linia->checkState() == Qt::Checked;
    };
    zaznaczenia(chlbZrzuty, d.zrzuty);
    zaznaczenia(chlbInnePliki, d.inne);
    d.wpisy.WpisIDE = Bajty(edWpisIDE->text());
    d.wpisy.WpisCFG = Bajty(edWpisCFG->text());
    d.wpisy.WpisCC = Bajty(edWpisCC->text());
    d.wpisy.WpisCM = Bajty(edWpisCM->text());
    return d;
}

void TformDodajPojazd::btnOKClick() {
    if (!strona || !btnOK->isEnabled()) return;
    TWynikDodania w;
    try {
        w = DodajPojazd(biblioteka, static_cast<int>(strona->Lista().size()), Dane());
    } catch (const std::exception& e) {
        // Nothing was stored (or what failed is named): the dialog stays open for another try or "Anuluj".
        PokazBlad(this, e);
        return;
    }
    strona->DodajPojazdDoListy(w.numer, w.rekord);
    PokazUwagiDodania(this, "Pojazd został dodany", w.nieskopiowane, w.odlozony, w.numer);
    accept();
}

} // namespace woz::gui

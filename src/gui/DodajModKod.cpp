#include "gui/DodajModKod.h"

#include "common/Blad.h"
#include "common/Sciezki.h"
#include "core/library/RekordPoj.h"
#include "gui/FolderZArchiwum.h"
#include "gui/Ikony.h"
#include "gui/StronaInnychModow.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"

#include <QComboBox>
#include <QFormLayout>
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

// A caption whose Alt letter moves the focus to `pole`.
QLabel* Etykieta(const QString& tekst, QWidget* pole, QWidget* rodzic) {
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

void DodajLinie(QListWidget* lista, const TPlikDoWyboru& p) {
    auto* linia = new QListWidgetItem(TekstSciezki(p.sciezka), lista);
    linia->setToolTip(TekstSciezki(p.sciezka));
    linia->setFlags(linia->flags() | Qt::ItemIsUserCheckable);
    linia->setCheckState(p.zaznaczony ? Qt::Checked : Qt::Unchecked);
}

} // namespace

TformDodajMod::TformDodajMod(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName("formDodajMod");
    setWindowTitle("Dodawanie nowego mod-u");
    auto* uklad = new QVBoxLayout(this);

    auto* gora = new QGridLayout;
    QFont gruby = font();
    gruby.setBold(true);
    edNazwaMod = new QLineEdit(this);
    edNazwaMod->setObjectName("edNazwaMod");
    edNazwaMod->setMaxLength(30);
    edNazwaMod->setFont(gruby);
    cboxTypModu = new QComboBox(this);
    cboxTypModu->setObjectName("cboxTypModu");
    cboxTypModu->setFont(gruby);
    for (int t = 0; t < kLiczbaTypowModow; ++t)
        cboxTypModu->addItem(QIcon(IkonaTypPoj(kPierwszaIkonaTypuModu + t)),
                             QString::fromUtf8(TypModu(t)->etykieta));
    cboxTypModu->setCurrentIndex(-1);
    imgIkonaTyp = new QLabel(this);
    imgIkonaTyp->setObjectName("imgIkonaTyp");
    imgIkonaTyp->setFixedSize(15, 22);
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

    pnZrzut = new QLabel("brak zdjęcia", this);
    pnZrzut->setObjectName("pnZrzut");
    pnZrzut->setFixedSize(144, 100);
    pnZrzut->setAlignment(Qt::AlignCenter);
    pnZrzut->setFrameShape(QFrame::Panel);
    pnZrzut->setFrameShadow(QFrame::Sunken);
    imgZrzut = new QLabel(pnZrzut);
    imgZrzut->setObjectName("imgZrzut");
    imgZrzut->setGeometry(2, 2, 140, 96);
    imgZrzut->setScaledContents(true);
    imgZrzut->setAutoFillBackground(true);
    imgZrzut->hide();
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

    btnAnuluj = Przycisk("&Anuluj", "btnAnuluj", this);
    btnOK = Przycisk("&Dodaj", "btnOK", this);
    btnOK->setDefault(true);
    uklad->addLayout(WierszPrzyciskow({btnOK, btnAnuluj}));
    resize(567, 464);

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
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects the dialog too
    // An archive's temporary folder goes whatever the outcome (the mod's files are copied by then).
    connect(this, &QDialog::finished, this, [this]() { zrodlo.reset(); });
    actDodajModUpdate();
}

void TformDodajMod::UstawStrone(TStronaInnychModow* s, const fs::path& bib) {
    strona = s;
    biblioteka = bib;
}

void TformDodajMod::WczytajFolder(const QString& folder, std::function<void()> poWczytaniu,
                                  std::function<void()> nieudane) {
    for (auto* l : {chlbPlikiDFF, chlbPlikiTXD, chlbZrzuty})
        l->clear();
    edScReadMe->clear();
    edNazwaMod->clear();
    // Each mod starts from the first type: one taken over unseen from the last mod files it wrongly.
    cboxTypModu->setCurrentIndex(0);
    imgZrzut->clear();
    imgZrzut->hide();
    dane = {};
    QWidget* okno = parentWidget() ? parentWidget() : this;
    // A downloaded archive is unpacked first.
    zrodlo.reset();
    WczytajFolderModuGui(
        okno, folder, [](const fs::path& f) { return WczytajFolderModu(f); },
        [this, poWczytaniu = std::move(poWczytaniu)](std::unique_ptr<TZrodloModu> z, TFolderModu d) {
            zrodlo = std::move(z);
            dane = std::move(d);
            Wypelnij();
            if (poWczytaniu) poWczytaniu();
        },
        std::move(nieudane));
}

void TformDodajMod::Wypelnij() {
    edNazwaMod->setText(Tekst(dane.NazwaModu).left(30));
    for (const auto& p : dane.dff)
        DodajLinie(chlbPlikiDFF, p);
    for (const auto& p : dane.txd)
        DodajLinie(chlbPlikiTXD, p);
    for (const auto& z : dane.zrzuty)
        DodajLinie(chlbZrzuty, z);
    if (!dane.zrzuty.empty()) PokazPodglad(dane.zrzuty.front().sciezka);
    if (!dane.readme.empty()) {
        edScReadMe->setText(TekstSciezki(dane.readme));
        edScReadMe->setCursorPosition(static_cast<int>(edScReadMe->text().size()));
        edScReadMe->setToolTip(edScReadMe->text());
    }
    actDodajModUpdate();
}

void TformDodajMod::UstawTypModu() {
    const TTypModu* t = TypModu(cboxTypModu->currentIndex());
    if (!t) return;
    imgIkonaTyp->setPixmap(IkonaTypPoj(kPierwszaIkonaTypuModu + cboxTypModu->currentIndex()));
    labTypModu->setText("Archiwum: " + QString::fromUtf8(t->tekstArchiwum));
    imgIkonaTyp->show();
    labTypModu->show();
}

void TformDodajMod::actDodajModUpdate() {
    btnOK->setEnabled(!edNazwaMod->text().isEmpty() && TypModu(cboxTypModu->currentIndex()) &&
                      (chlbPlikiDFF->count() > 0 || chlbPlikiTXD->count() > 0));
}

bool TformDodajMod::PokazPodglad(const fs::path& plik) {
    QImageReader czytnik(TekstSciezki(plik));
    czytnik.setDecideFormatFromContent(true);
    const QImage obraz = czytnik.read();
    if (obraz.isNull()) return false;
    imgZrzut->setPixmap(QPixmap::fromImage(obraz));
    imgZrzut->show();
    return true;
}

void TformDodajMod::chlbZrzutyClick(QListWidgetItem* linia) {
    const int i = chlbZrzuty->row(linia);
    if (i >= 0 && i < static_cast<int>(dane.zrzuty.size()))
        PokazPodglad(dane.zrzuty[static_cast<std::size_t>(i)].sciezka);
}

TFolderModu TformDodajMod::Dane() const {
    TFolderModu d = dane;
    d.NazwaModu = Bajty(edNazwaMod->text());
    auto zaznaczenia = [](const QListWidget* lista, std::vector<TPlikDoWyboru>& pliki) {
        for (std::size_t i = 0; i < pliki.size(); ++i)
            if (const auto* linia = lista->item(static_cast<int>(i)))
                pliki[i].zaznaczony = linia->checkState() == Qt::Checked;
    };
    zaznaczenia(chlbPlikiDFF, d.dff);
    zaznaczenia(chlbPlikiTXD, d.txd);
    zaznaczenia(chlbZrzuty, d.zrzuty);
    return d;
}

void TformDodajMod::PokazZaznaczenia(const TFolderModu& d) {
    auto ustaw = [](QListWidget* lista, const std::vector<TPlikDoWyboru>& pliki) {
        for (std::size_t i = 0; i < pliki.size(); ++i)
            if (auto* linia = lista->item(static_cast<int>(i)))
                linia->setCheckState(pliki[i].zaznaczony ? Qt::Checked : Qt::Unchecked);
    };
    ustaw(chlbPlikiDFF, d.dff);
    ustaw(chlbPlikiTXD, d.txd);
}

void TformDodajMod::actDodajModExecute() {
    if (!strona || !btnOK->isEnabled()) return;
    TFolderModu d = Dane();
    const auto raport = SprawdzPowtorzenia(d.dff, d.txd);
    if (!raport.empty()) {
        // The duplicates are now unticked, so a second "Dodaj" goes through.
        PokazZaznaczenia(d);
        PokazBlad(this, QString::fromStdString(TekstPowtorzen(raport)));
        return;
    }
    TWynikDodaniaModu w;
    try {
        w = DodajInnyMod(biblioteka, static_cast<int>(strona->Lista().size()), d,
                         cboxTypModu->currentIndex());
    } catch (const std::exception& e) {
        // Nothing was stored: the dialog stays open for another try or "Anuluj".
        PokazBlad(this, e);
        return;
    }
    strona->DodajModDoListy(w.numer, w.rekord);
    PokazUwagiDodania(this, "Mod został dodany", w.nieskopiowane, w.odlozony, w.numer);
    accept();
}

} // namespace woz::gui

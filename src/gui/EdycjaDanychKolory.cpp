/*
 * The colour page of the data editor, where a vehicle's colour pairs are edited against the game's
 * palette. Pokaz fills the pair list, and selecting a pair shows its two colours through
 * PokazPare. UstawZmiane switches between picking a pair and changing one of its two colours from
 * the palette grid or the drop-down. UstawTworzenie unlocks the sliders for a new colour, which
 * actZapiszNowyKolExecute appends to the palette. The page shares `paleta`, the grid cells
 * `komorki` and the framed cell `ramka`, and hands its result to the owning TformEdycjaDanychPoj
 * through ZapiszWynik.
 */
#include "gui/EdycjaDanychKolory.h"

#include "core/gamedata/EdytorKolorow.h"
#include "core/gamedata/WpisWGrze.h"
#include "gui/EdycjaDanychKod.h"
#include "gui/Wspolne.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace woz::gui {

namespace {
// The low byte becomes red, the next green and the third blue; the top byte is dropped. For
// example, 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor Kolor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void Pomaluj(QFrame* f, const QColor& c) {
    // The selector names the frame itself, so child widgets do not take the background. The whole
    // style sheet is replaced, which is why Ramka must write the background again together with
    // its border.
    f->setStyleSheet(QString("QFrame#%1 { background: %2; }").arg(f->objectName(), c.name()));
}

QPushButton* PrzyciskKoloru(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* b = Przycisk(tekst, nazwa, rodzic);
    b->setFlat(true);
    b->setStyleSheet("QPushButton { font-weight: bold; border: 1px solid #8a8a8a; padding: 2px 6px; }"
                     "QPushButton:disabled { color: #8a8a8a; }");
    return b;
}

QFrame* Probka(const QString& nazwa, QSize rozmiar, QWidget* rodzic) {
    auto* f = new QFrame(rodzic);
    f->setObjectName(nazwa);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    f->setFixedSize(rozmiar);
    return f;
}

QLineEdit* PoleKoloru(const QString& nazwa, QWidget* rodzic) {
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet("QLineEdit { background: silver; }");
    return e;
}
} // namespace

TStronaKolorow::TStronaKolorow(TformEdycjaDanychPoj& o, QWidget* rodzic) : QWidget(rodzic), okno(o) {
    setObjectName("tbshCarcols");
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(2, 2, 2, 2);
    uklad->setSpacing(3);

    // Upper panel: the pairs and the two colours of the selected one.
    auto* gora = new QHBoxLayout;
    auto* lista = new QVBoxLayout;
    lista->addWidget(new QLabel("Kolory dostępne dla pojazdu:", this));
    lboxKolory = new QListWidget(this);
    lboxKolory->setObjectName("lboxKolory");
    lboxKolory->setFont(CzcionkaStala());
    lboxKolory->setStyleSheet("QListWidget { background: silver; }");
    lboxKolory->setFixedHeight(110);
    lista->addWidget(lboxKolory);
    gora->addLayout(lista, 1);

    auto* prawa = new QGridLayout;
    prawa->setVerticalSpacing(2);
    btnKolDodaj = PrzyciskKoloru("Dodaj", "btnKolDodaj", this);
    btnKolUsun = PrzyciskKoloru("Usuń", "btnKolUsun", this);
    btnKol1Zmien = PrzyciskKoloru("Zmień 1", "btnKol1Zmien", this);
    btnKol2Zmien = PrzyciskKoloru("Zmień 2", "btnKol2Zmien", this);
    prawa->addWidget(btnKolDodaj, 0, 0);
    prawa->addWidget(btnKolUsun, 0, 1);
    edKolor1 = PoleKoloru("edKolor1", this);
    edKolor2 = PoleKoloru("edKolor2", this);
    pnKolor1 = Probka("pnKolor1", QSize(30, 20), this);
    pnKolor2 = Probka("pnKolor2", QSize(30, 20), this);
    prawa->addWidget(new QLabel("Body color:", this), 1, 0, 1, 2);
    auto* k1 = new QHBoxLayout;
    k1->addWidget(edKolor1, 1);
    k1->addWidget(pnKolor1);
    prawa->addLayout(k1, 2, 0, 1, 2);
    prawa->addWidget(btnKol1Zmien, 3, 0, 1, 2);
    prawa->addWidget(new QLabel("Stripe color:", this), 4, 0, 1, 2);
    auto* k2 = new QHBoxLayout;
    k2->addWidget(edKolor2, 1);
    k2->addWidget(pnKolor2);
    prawa->addLayout(k2, 5, 0, 1, 2);
    prawa->addWidget(btnKol2Zmien, 6, 0, 1, 2);
    gora->addLayout(prawa, 1);
    uklad->addLayout(gora);

    // Lower panel: an own colour on the left, the palette on the right.
    auto* dol = new QHBoxLayout;
    auto* wlasny = new QGridLayout;
    wlasny->setVerticalSpacing(1);
    wlasny->addWidget(new QLabel("Własny kolor:", this), 0, 0, 1, 2);
    auto suwak = [&](const QString& tekst, const QString& nazwaLab, const QString& nazwaEd,
                     const QString& nazwaTrb, int wiersz, QLabel*& lab, QLineEdit*& ed, QSlider*& trb) {
        lab = new QLabel(tekst, this);
        lab->setObjectName(nazwaLab);
        ed = PoleKoloru(nazwaEd, this);
        // Every slider starts at 255, which matches the white that the constructor paints into
        // pnStworzKolor.
        ed->setText("255");
        ed->setFixedWidth(34);
        trb = new QSlider(Qt::Horizontal, this);
        trb->setObjectName(nazwaTrb);
        trb->setRange(0, 255);
        trb->setValue(255);
        wlasny->addWidget(lab, wiersz, 0);
        wlasny->addWidget(ed, wiersz, 1);
        wlasny->addWidget(trb, wiersz + 1, 0, 1, 2);
        connect(trb, &QSlider::valueChanged, this, &TStronaKolorow::ZmienKolor);
    };
    // The label and its field sit on rows 1, 3 and 5, with each slider on the row below, so the
    // three rows run blue, green, red from the top.
    suwak("Niebieski", "labNieb", "edNieb", "trbNieb", 1, labNieb, edNieb, trbNieb);
    suwak("Zielony", "labZiel", "edZiel", "trbZiel", 3, labZiel, edZiel, trbZiel);
    suwak("Czerwony", "labCzerw", "edCzerw", "trbCzerw", 5, labCzerw, edCzerw, trbCzerw);
    pnStworzKolor = Probka("pnStworzKolor", QSize(40, 20), this);
    btnKolStworz = PrzyciskKoloru("Stwórz", "btnKolStworz", this);
    btnKolStworz->setToolTip("Stwórz własny kolor");
    btnKolZapiszNowy = PrzyciskKoloru("Zapisz", "btnKolZapiszNowy", this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(pnStworzKolor);
    przyciski->addWidget(btnKolStworz);
    przyciski->addWidget(btnKolZapiszNowy);
    wlasny->addLayout(przyciski, 7, 0, 1, 2);
    wlasny->addWidget(new QLabel("Nazwa koloru:", this), 8, 0, 1, 2);
    edStworzKolor = new QLineEdit(this);
    edStworzKolor->setObjectName("edStworzKolor");
    wlasny->addWidget(edStworzKolor, 9, 0, 1, 2);
    wlasny->setRowStretch(10, 1);
    dol->addLayout(wlasny, 1);

    auto* paletaUklad = new QVBoxLayout;
    scrboxPaleta = new QScrollArea(this);
    scrboxPaleta->setObjectName("scrboxPaleta");
    scrboxPaleta->setFixedSize(200, 217);
    pnSiatka = new QWidget(scrboxPaleta);
    scrboxPaleta->setWidget(pnSiatka);
    paletaUklad->addWidget(scrboxPaleta);
    cboxKolor = new QComboBox(this);
    cboxKolor->setObjectName("cboxKolor");
    cboxKolor->setFixedWidth(200);
    paletaUklad->addWidget(cboxKolor);
    paletaUklad->addStretch(1);
    dol->addLayout(paletaUklad);
    uklad->addLayout(dol, 1);

    // The buttons on the right of the upper panel call either the pair actions or OK and Anuluj,
    // depending on zmieniany (see UstawZmiane).
    btnOKCarcols = Przycisk("Zapisz i zakończ", "btnOKCarcols", this);
    btnAnulujCarcols = Przycisk("Zakończ", "btnAnulujCarcols", this);
    uklad->addLayout(WierszPrzyciskow({btnOKCarcols, btnAnulujCarcols}));

    connect(lboxKolory, &QListWidget::itemSelectionChanged, this, &TStronaKolorow::lboxKoloryClick);
    connect(btnKolDodaj, &QPushButton::clicked, this, &TStronaKolorow::btnKolDodajClick);
    connect(btnKolUsun, &QPushButton::clicked, this, &TStronaKolorow::actUsunKolorExecute);
    connect(btnKol1Zmien, &QPushButton::clicked, this, &TStronaKolorow::actZmienKol1Execute);
    connect(btnKol2Zmien, &QPushButton::clicked, this, &TStronaKolorow::actZmienKol2Execute);
    connect(cboxKolor, &QComboBox::activated, this, &TStronaKolorow::cboxKolorChange);
    connect(btnKolStworz, &QPushButton::clicked, this, &TStronaKolorow::btnKolStworzClick);
    connect(btnKolZapiszNowy, &QPushButton::clicked, this, &TStronaKolorow::actZapiszNowyKolExecute);
    connect(edStworzKolor, &QLineEdit::textChanged, this, &TStronaKolorow::Aktualizuj);
    connect(btnOKCarcols, &QPushButton::clicked, this, &TStronaKolorow::btnOKCarcolsClick);
    // Zakończ goes through the dialog's reject, which on this page empties WpisCarcols and calls
    // Zakoncz.
    connect(btnAnulujCarcols, &QPushButton::clicked, &okno, &QDialog::reject);

    Pomaluj(pnStworzKolor, QColor(255, 255, 255));
    // These two calls set the starting enabled states: pair-picking mode with the sliders and the
    // name field locked.
    UstawTworzenie(false);
    UstawZmiane(0);
}

void TStronaKolorow::WczytajPalete(const std::filesystem::path& gra) {
    // Qualified so that it calls the free function and not this member. Any exception goes up to
    // the caller, and the drop-down and grid keep their old contents.
    paleta = woz::WczytajPalete(gra);
    cboxKolor->clear();
    for (std::size_t i = 0; i < paleta.Kolory.size(); ++i)
        cboxKolor->addItem(Tekst(paleta.Kolory[i].Nazwa), static_cast<int>(i));
    BudujPalete();
}

void TStronaKolorow::BudujPalete() {
    qDeleteAll(komorki);
    komorki.clear();
    // Cells are laid out in UlozPalete's order, five per row, each 35×15 past a 2-pixel margin.
    // For example, position 7 is column 2, row 1, at x = 72 and y = 17. Each cell keeps the
    // palette index it shows in its "indeks" property.
    const std::vector<int> kolejnosc = UlozPalete(paleta);
    for (std::size_t poz = 0; poz < kolejnosc.size(); ++poz) {
        const int indeks = kolejnosc[poz];
        auto* f = new QFrame(pnSiatka);
        f->setObjectName(QString("KolorPalety%1").arg(poz));
        f->setFrameShape(QFrame::Panel);
        f->setFrameShadow(QFrame::Sunken);
        f->setLineWidth(1);
        f->setGeometry(2 + static_cast<int>(poz % 5) * 35, 2 + static_cast<int>(poz / 5) * 15, 35, 15);
        f->setProperty("indeks", indeks);
        Pomaluj(f, Kolor(paleta.Kolory[static_cast<std::size_t>(indeks)].Kolor));
        PodlaczKlikniecie(f, [this, indeks]() { KolorPaletyClick(indeks); });
        komorki.push_back(f);
    }
    // Rounds up: 12 colours give (12 + 4) / 5 = 3 rows, so the grid is 179 × 49 pixels.
    const int wiersze = (static_cast<int>(kolejnosc.size()) + 4) / 5;
    pnSiatka->setFixedSize(2 + 5 * 35 + 2, 2 + wiersze * 15 + 2);
    // The old cells have just been deleted, so no cell is framed.
    ramka = -1;
}

void TStronaKolorow::Ramka(int pozycja, bool wlacz) {
    // Here pozycja is a place in the grid, not a palette index. The value -1 and any out-of-range
    // place are ignored, so callers can pass `ramka` without checking it.
    if (pozycja < 0 || pozycja >= static_cast<int>(komorki.size())) return;
    QFrame* f = komorki[static_cast<std::size_t>(pozycja)];
    const int indeks = f->property("indeks").toInt();
    const QString tlo = Kolor(paleta.Kolory[static_cast<std::size_t>(indeks)].Kolor).name();
    f->setStyleSheet(QString("QFrame#%1 { background: %2; %3 }")
                         .arg(f->objectName(), tlo, wlacz ? "border: 2px solid black;" : ""));
}

void TStronaKolorow::Pokaz(const std::string& wpisModu, const std::string& nazwa) {
    // Leaves any change or creation in progress and empties the colour fields before the new
    // vehicle is shown.
    Zakoncz();
    lboxKolory->clear();
    std::vector<std::string> pary;
    // With a mod entry the store is not waited for. Without one, MaMagazyn waits for the reading,
    // and when the store is missing the list stays empty.
    if (!wpisModu.empty() || okno.MaMagazyn()) {
        try {
            pary = ParyNaStart(okno.Magazyn(), wpisModu, nazwa);
        } catch (const std::exception& e) {
            PokazBlad(this, e);
        }
    }
    for (const auto& p : pary)
        lboxKolory->addItem(Tekst(p));
    Aktualizuj();
}

std::vector<std::string> TStronaKolorow::Pary() const {
    std::vector<std::string> pary;
    for (int i = 0; i < lboxKolory->count(); ++i)
        pary.push_back(Bajty(lboxKolory->item(i)->text()));
    return pary;
}

void TStronaKolorow::UstawKolor(int ktory, const TKolorPoj& k) {
    Pomaluj(ktory == 1 ? pnKolor1 : pnKolor2, Kolor(k.Kolor));
    (ktory == 1 ? edKolor1 : edKolor2)->setText(Tekst(k.Nazwa));
}

void TStronaKolorow::PokazPare() {
    auto* it = lboxKolory->currentItem();
    // Only a pair that is both current and selected is shown. Text that NumeryPary cannot read, or
    // a number with no colour in the palette, leaves that side's field and sample as they were.
    if (!it || !it->isSelected()) return;
    auto numery = NumeryPary(Bajty(it->text()));
    if (!numery) return;
    if (const TKolorPoj* k = KolorNumeru(paleta, numery->first)) UstawKolor(1, *k);
    if (const TKolorPoj* k = KolorNumeru(paleta, numery->second)) UstawKolor(2, *k);
}

void TStronaKolorow::lboxKoloryClick() {
    PokazPare();
    Aktualizuj();
}

void TStronaKolorow::btnKolDodajClick() {
    // A new pair starts as "0,0" and is selected at once, so its colours show and Usuń becomes
    // usable.
    lboxKolory->addItem("0,0");
    lboxKolory->setCurrentRow(lboxKolory->count() - 1);
    PokazPare();
    Aktualizuj();
}

void TStronaKolorow::actUsunKolorExecute() {
    auto* it = lboxKolory->currentItem();
    // While a colour is being changed the list is disabled, and no pair can be removed.
    if (!it || !it->isSelected() || !lboxKolory->isEnabled()) return;
    delete it;
    Aktualizuj();
}

// A value of 0 means picking pairs; 1 or 2 means the body or stripe colour is being changed. While
// changing, the list and Dodaj are locked, the palette is unlocked, and the two Zmień buttons act
// as OK and Anuluj. The field being changed turns white.
void TStronaKolorow::UstawZmiane(int ktory) {
    zmieniany = ktory;
    const bool zmiana = ktory != 0;
    lboxKolory->setEnabled(!zmiana);
    btnKolDodaj->setEnabled(!zmiana);
    scrboxPaleta->setEnabled(zmiana);
    cboxKolor->setEnabled(zmiana);
    btnKolStworz->setEnabled(zmiana);
    btnKol1Zmien->setText(zmiana ? "OK" : "Zmień 1");
    btnKol2Zmien->setText(zmiana ? "Anuluj" : "Zmień 2");
    edKolor1->setStyleSheet(QString("QLineEdit { background: %1; }").arg(ktory == 1 ? "white" : "silver"));
    edKolor2->setStyleSheet(QString("QLineEdit { background: %1; }").arg(ktory == 2 ? "white" : "silver"));
    // On leaving change mode the frame comes off the grid cell.
    if (!zmiana) {
        Ramka(ramka, false);
        ramka = -1;
    }
    Aktualizuj();
}

void TStronaKolorow::UstawTworzenie(bool wlacz) {
    tworzenie = wlacz;
    for (QWidget* w : std::initializer_list<QWidget*>{labNieb, labZiel, labCzerw, edNieb, edZiel, edCzerw,
                                                      trbNieb, trbZiel, trbCzerw, edStworzKolor})
        w->setEnabled(wlacz);
    // Switching creation on or off always empties the name, so Zapisz stays disabled until a name
    // is typed.
    edStworzKolor->clear();
    Aktualizuj();
}

void TStronaKolorow::ZmienKolorButton(int ktory) {
    if (zmieniany == 0) {
        // "Zmień": the colour's label chooses the drop-down's item and the grid's cell.
        QLineEdit* ed = ktory == 1 ? edKolor1 : edKolor2;
        // The match must be exact. A label not found in the drop-down still enters change mode,
        // but nothing is selected.
        const int i = cboxKolor->findText(ed->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        UstawZmiane(ktory);
        if (i >= 0) {
            cboxKolor->setCurrentIndex(i);
            cboxKolorChange();
        }
        return;
    }
    if (ktory == 1) { // "OK": the changed colour's number goes into the selected pair
        // NumerEtykiety takes the number from the changed colour's label. ZmienKolorPary puts it
        // into the first or second place of the pair, as given by zmieniany. An empty number
        // leaves the pair unchanged.
        const std::string numer = NumerEtykiety(Bajty((zmieniany == 1 ? edKolor1 : edKolor2)->text()));
        auto* it = lboxKolory->currentItem();
        if (it && !numer.empty()) it->setText(Tekst(ZmienKolorPary(Bajty(it->text()), zmieniany, numer)));
        UstawZmiane(0);
    } else { // "Anuluj"
        UstawZmiane(0);
        // The fields may already show a colour picked from the palette, so they are shown again
        // from the pair.
        PokazPare();
    }
    Aktualizuj();
}

void TStronaKolorow::actZmienKol1Execute() {
    if (btnKol1Zmien->isEnabled()) ZmienKolorButton(1);
}

void TStronaKolorow::actZmienKol2Execute() {
    if (btnKol2Zmien->isEnabled()) ZmienKolorButton(2);
}

void TStronaKolorow::cboxKolorChange() {
    // Item data is a palette index. An item without data or with an index out of range is ignored.
    const int i = cboxKolor->currentData().isValid() ? cboxKolor->currentData().toInt() : -1;
    if (i < 0 || i >= static_cast<int>(paleta.Kolory.size())) return;
    const TKolorPoj& k = paleta.Kolory[static_cast<std::size_t>(i)];
    Ramka(ramka, false);
    // Outside change mode, zmieniany is 0, and the colour goes to the stripe side.
    UstawKolor(zmieniany == 1 ? 1 : 2, k);
    // A colour added during this run has no cell until the next start: nothing is framed.
    const bool maKomorke = i < static_cast<int>(komorki.size());
    // PozycjaPalety is the colour's place in the grid, the index Ramka expects.
    ramka = maKomorke ? k.PozycjaPalety : -1;
    Ramka(ramka, true);
    if (tworzenie) {
        // Without the blockers, each setValue would repaint through ZmienKolor. The blockers allow
        // one repaint after all three are set.
        const QSignalBlocker b1(trbNieb), b2(trbZiel), b3(trbCzerw);
        trbNieb->setValue(k.Niebieski);
        trbZiel->setValue(k.Zielony);
        trbCzerw->setValue(k.Czerwony);
        ZmienKolor();
    }
    Aktualizuj();
}

void TStronaKolorow::KolorPaletyClick(int indeks) {
    // The drop-down is enabled only in change mode, so grid clicks do nothing otherwise. findData
    // turns the palette index back into a drop-down row.
    if (!cboxKolor->isEnabled()) return;
    const int i = cboxKolor->findData(indeks);
    if (i < 0) return;
    cboxKolor->setCurrentIndex(i);
    cboxKolorChange();
}

void TStronaKolorow::btnKolStworzClick() {
    UstawTworzenie(true);
    // The sliders start from the colour the drop-down now holds, if any. ZmienKolor then paints
    // the sample even when no colour was loaded.
    cboxKolorChange();
    ZmienKolor();
}

void TStronaKolorow::ZmienKolor() {
    Pomaluj(pnStworzKolor, QColor(trbCzerw->value(), trbZiel->value(), trbNieb->value()));
    edNieb->setText(QString::number(trbNieb->value()));
    edZiel->setText(QString::number(trbZiel->value()));
    edCzerw->setText(QString::number(trbCzerw->value()));
}

void TStronaKolorow::actZapiszNowyKolExecute() {
    if (!btnKolZapiszNowy->isEnabled()) return;
    const std::string nazwa = Bajty(edStworzKolor->text());
    if (!PoprawnaNazwaKoloru(nazwa)) {
        PokazBlad(this, "Nazwa koloru nie może zawierać znaku # ani końca linii. Popraw nazwę.");
        edStworzKolor->selectAll();
        edStworzKolor->setFocus();
        return;
    }
    try {
        const TKolorPoj& k = DopiszKolor(
            okno.KatalogGTA(), paleta, nazwa, static_cast<std::uint8_t>(trbCzerw->value()),
            static_cast<std::uint8_t>(trbZiel->value()), static_cast<std::uint8_t>(trbNieb->value()));
        // DopiszKolor appends to paleta, so the new colour's index is the last one. It gets no
        // grid cell until BudujPalete runs again.
        cboxKolor->addItem(Tekst(k.Nazwa), static_cast<int>(paleta.Kolory.size() - 1));
    } catch (const std::exception& e) {
        PokazBlad(this, e);
        // On failure creation mode stays on with the name kept, so the user can try again.
        return;
    }
    UstawTworzenie(false);
}

void TStronaKolorow::btnOKCarcolsClick() {
    // The first argument is the vehicle name that PokazCarcols put in WpisCarcols. When
    // ZapiszWynik fails, the page stays open with its pairs as they are.
    const std::string wpis = ZlaczCarcols(okno.WpisCarcols, Pary());
    if (!okno.ZapiszWynik(TPlikDanych::Carcols, wpis)) return;
}

void TStronaKolorow::Zakoncz() {
    UstawTworzenie(false);
    UstawZmiane(0);
    edKolor1->clear();
    edKolor2->clear();
}

// Recomputes each button's enabled state from the list and the fields. Every action that changes
// them calls it last.
void TStronaKolorow::Aktualizuj() {
    auto* it = lboxKolory->currentItem();
    btnKolUsun->setEnabled(lboxKolory->isEnabled() && it && it->isSelected());
    btnKol1Zmien->setEnabled(!edKolor1->text().isEmpty());
    btnKol2Zmien->setEnabled(!edKolor2->text().isEmpty());
    btnKolZapiszNowy->setEnabled(edStworzKolor->isEnabled() && !edStworzKolor->text().isEmpty());
}

} // namespace woz::gui

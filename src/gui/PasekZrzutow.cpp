/*
 * Builds a screenshot strip from numbered checkable buttons in an exclusive group, the <<, + and -
 * buttons and a fixed-size picture panel, then routes every action through the page-supplied TMod
 * callbacks. pokazany holds the number of the screenshot being shown: it starts at 1, is set by
 * PokazZrzut and is replaced by the state the core returns after a change. After each change,
 * PoZmianie refreshes, in order, the stored count, the enabled numbers, the pressed button, the
 * picture and the edit buttons. StanPrzyciskowZrzutow decides which controls are enabled.
 */
#include "gui/PasekZrzutow.h"

#include "gui/Wspolne.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <system_error>

namespace woz::gui {

namespace fs = std::filesystem;

namespace {

// Every strip button starts disabled; UstawPrzyciskiZrzutow and AktualizujPrzyciski turn them on
// once a mod is shown.
QToolButton* PrzyciskPaska(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* b = PlaskiPrzycisk(tekst, nazwa, QSize(22, 20), rodzic);
    b->setEnabled(false);
    return b;
}

QFrame* Separator(QWidget* rodzic) {
    auto* f = new QFrame(rodzic);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

TPasekZrzutow::TPasekZrzutow(const TNazwy& nazwy, TMod m, QWidget* rodzic)
    : QWidget(rodzic), mod(std::move(m)) {
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);

    auto* pasek = new QHBoxLayout;
    pasek->setSpacing(0);
    grupa = new QButtonGroup(this);
    grupa->setExclusive(true);
    // Button ids are 1-based and equal the screenshot number; the array index is id - 1.
    for (int k = 1; k <= kPrzyciskiZrzutow; ++k) {
        auto* b = PrzyciskPaska(QString::number(k), nazwy.numer + QString::number(k), this);
        b->setCheckable(true);
        btnScr[static_cast<std::size_t>(k - 1)] = b;
        grupa->addButton(b, k);
        pasek->addWidget(b);
    }
    // Tab stops once on the numbers, at the pressed one; the arrows go along them (Qt's button group).
    connect(grupa, &QButtonGroup::idToggled, this, [this](int k, bool wcisniety) {
        auto* b = btnScr[static_cast<std::size_t>(k - 1)];
        b->setFocusPolicy(wcisniety ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                    : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
    });
    // Tab is first removed from all buttons. Checking button 1 on the next line then emits
    // idToggled, which gives that button Tab back, so this order matters.
    for (auto* b : btnScr)
        b->setFocusPolicy(Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
    btnScr[0]->setChecked(true);
    // idClicked fires only on user clicks and arrow moves, not on setChecked, so Nacisnij never
    // reloads a picture by itself.
    connect(grupa, &QButtonGroup::idClicked, this, [this](int k) {
        PokazZrzut(k);
        AktualizujPrzyciski();
    });
    pasek->addStretch(1);
    btnUstawPierwZdj = PrzyciskPaska("<<", nazwy.pierwszy, this);
    btnUstawPierwZdj->setToolTip("Ustaw jako pierwszy");
    btnDodajZdj = PrzyciskPaska("+", nazwy.dodaj, this);
    btnDodajZdj->setToolTip("Dodaj zdjęcie");
    btnUsunZdj = PrzyciskPaska("-", nazwy.usun, this);
    btnUsunZdj->setToolTip("Usuń zdjęcie");
    for (auto* b : {btnUstawPierwZdj, btnDodajZdj, btnUsunZdj}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    pasek->addWidget(Separator(this));
    pasek->addWidget(btnUstawPierwZdj);
    pasek->addWidget(Separator(this));
    pasek->addWidget(btnDodajZdj);
    pasek->addWidget(btnUsunZdj);
    uklad->addLayout(pasek);
    connect(btnUstawPierwZdj, &QToolButton::clicked, this, &TPasekZrzutow::UstawPierwszy);
    connect(btnDodajZdj, &QToolButton::clicked, this, &TPasekZrzutow::DodajZrzut);
    connect(btnUsunZdj, &QToolButton::clicked, this, &TPasekZrzutow::UsunZrzut);

    pnZdjecie = new QLabel("Brak zrzutu", this);
    pnZdjecie->setObjectName(nazwy.panel);
    pnZdjecie->setAlignment(Qt::AlignCenter);
    pnZdjecie->setFrameShape(QFrame::Panel);
    pnZdjecie->setFrameShadow(QFrame::Sunken);
    pnZdjecie->setFixedSize(307, 231);
    // Without a picture the label draws nothing, so the panel's caption shows through.
    imgZrzut = new QLabel(pnZdjecie);
    imgZrzut->setObjectName(nazwy.obraz);
    // The picture is inset 2 px inside the 307×231 panel at 303×227, so the sunken frame stays
    // visible.
    imgZrzut->setGeometry(2, 2, 303, 227);
    imgZrzut->setScaledContents(true);
    imgZrzut->hide();
    uklad->addWidget(pnZdjecie, 0, Qt::AlignHCenter);
}

QFileDialog* TPasekZrzutow::OknoObrazu() {
    // One picture dialog serves the strips of both pages: the main window's, when it has one.
    if (!opdlgZrzut) opdlgZrzut = window()->findChild<QFileDialog*>("opdlgPojZrzut");
    if (!opdlgZrzut) {
        // The dialog is parented to the window rather than the strip, so that findChild on the
        // window can find it.
        opdlgZrzut = new QFileDialog(window());
        opdlgZrzut->setObjectName("opdlgPojZrzut");
        opdlgZrzut->setFileMode(QFileDialog::ExistingFile);
        opdlgZrzut->setAcceptMode(QFileDialog::AcceptOpen);
    }
    // Every kind of picture the strip shows, in one filter (also on the main window's dialog).
    opdlgZrzut->setNameFilter("Obrazy (*.jpg *.jpeg *.bmp *.png)");
    return opdlgZrzut;
}

void TPasekZrzutow::PokazMod() {
    UstawPrzyciskiZrzutow(mod.ilosc());
    Nacisnij(1);
    PokazZrzut(1);
    AktualizujPrzyciski();
}

void TPasekZrzutow::UstawPrzyciskiZrzutow(int n) {
    // Only the number and picture-visibility parts of the state are used here, computed as if a
    // mod is selected with screenshot 1 shown.
    const auto stan = StanPrzyciskowZrzutow(true, n, 1);
    for (int k = 0; k < kPrzyciskiZrzutow; ++k)
        btnScr[static_cast<std::size_t>(k)]->setEnabled(stan.numery[k]);
    imgZrzut->setVisible(stan.obraz);
}

void TPasekZrzutow::Nacisnij(int k) {
    // A k outside 1..kPrzyciskiZrzutow, such as 0 or 11, leaves the pressed button unchanged.
    if (k >= 1 && k <= kPrzyciskiZrzutow) btnScr[static_cast<std::size_t>(k - 1)]->setChecked(true);
}

void TPasekZrzutow::PokazZrzut(int k) {
    if (!mod.wybrany()) return;
    // pokazany is updated before the folder and file checks, so a missing file still changes the
    // current number while the old picture stays on screen.
    pokazany = k;
    const fs::path folder = mod.folder();
    if (folder.empty()) return;
    const fs::path plik = PlikZrzutu(folder, k);
    if (plik.empty()) return;
    QImageReader czytnik(TekstSciezki(plik));
    czytnik.setDecideFormatFromContent(true); // a bitmap saved as .jpg still shows
    const QImage obraz = czytnik.read();
    if (!obraz.isNull()) imgZrzut->setPixmap(QPixmap::fromImage(obraz));
}

void TPasekZrzutow::UstawPierwszy() {
    if (!mod.wybrany()) return;
    try {
        // The core returns the number now shown, which is kept even if it differs from the old
        // one.
        pokazany = mod.ustawPierwszy(pokazany).pokazany;
    } catch (const std::exception& e) {
        PokazBlad(this, e);
        return;
    }
    // The picture on screen is now screenshot 1: nothing to load.
    Nacisnij(pokazany);
    AktualizujPrzyciski();
}

void TPasekZrzutow::DodajZrzut() {
    if (!mod.wybrany()) return;
    QFileDialog* okno = OknoObrazu();
    // On cancel or an empty selection nothing changes.
    if (okno->exec() != QDialog::Accepted || okno->selectedFiles().isEmpty()) return;
    const fs::path obraz = SciezkaZ(okno->selectedFiles().first());
    try {
        // The picture is added relative to pokazany; if the core throws, the error is shown and
        // the strip is left as it was.
        PoZmianie(mod.dodaj(pokazany, obraz));
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
}

void TPasekZrzutow::UsunZrzut() {
    if (!mod.wybrany()) return;
    try {
        PoZmianie(mod.usun(pokazany));
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
}

void TPasekZrzutow::PoZmianie(const TStanZrzutow& s) {
    // The count is stored first because AktualizujPrzyciski reads it back through mod.ilosc().
    mod.ustawIlosc(s.ilosc);
    UstawPrzyciskiZrzutow(s.ilosc);
    Nacisnij(s.pokazany);
    PokazZrzut(s.pokazany);
    AktualizujPrzyciski();
}

void TPasekZrzutow::AktualizujPrzyciski() {
    const bool wybrany = mod.wybrany();
    // With no selection a count of 0 is passed, so the edit buttons follow the empty state.
    const auto stan = StanPrzyciskowZrzutow(wybrany, wybrany ? mod.ilosc() : 0, pokazany);
    // << is also off while button 1 is pressed, because that screenshot is already the first.
    btnUstawPierwZdj->setEnabled(stan.pierwszy && !btnScr[0]->isChecked());
    btnDodajZdj->setEnabled(stan.dodaj);
    btnUsunZdj->setEnabled(stan.usun);
}

} // namespace woz::gui

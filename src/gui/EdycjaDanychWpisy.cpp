/*
 * Builds and runs the two entry pages declared in the header. The constructor lays out a heading
 * row, a scroll area holding a stock column and a mod column (built by ZbudujVehIde or
 * ZbudujHandlCfg), and the save and close buttons, then links each mod box to Wyroznij and chains
 * the Tab order. Pokaz fills edOrg and edMod in parallel, index for index, from the window's
 * store, and btnOKClick turns the mod boxes back into one entry and hands it to the window. On the
 * vehicles.ide page three fields are chosen through one shared pick list: PokazWybor fills and
 * places it, and Wybierz or ZamknijWybor closes it.
 */
#include "gui/EdycjaDanychWpisy.h"

#include "core/gamedata/EdytorWpisow.h"
#include "core/gamedata/Wiersz.h"
#include "gui/EdycjaDanychKod.h"
#include "gui/Wspolne.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace woz::gui {

namespace {
// Boxes wide enough for the longest stock value (13 characters of the 7-pixel font, as in
// "BF_injection" or a handling flags word); the pages' two columns grow with them.
constexpr int kWysPola = 17, kSzerPola = 96, kSzerLewego = 160 + kSzerPola + 4,
              kSzerPrawego = 2 + kSzerPola + 2 + 17 + 9;

QFont CzcionkaPol() {
    return CzcionkaStala(12);
}

// A sunken panel label, used for the two column headings; vertical centring is always added to the
// horizontal alignment given.
QLabel* Naglowek(const QString& tekst, Qt::Alignment wyrownanie, QWidget* rodzic) {
    auto* l = new QLabel(tekst, rodzic);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(wyrownanie | Qt::AlignVCenter);
    return l;
}

// A right-aligned label whose right edge is prawaKrawedz, so its text ends just left of a box
// starting a few pixels further on (155 against boxes at x 160).
QLabel* Etykieta(const QString& tekst, int prawaKrawedz, int y, QWidget* rodzic) {
    auto* l = new QLabel(tekst, rodzic);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(0, y, prawaKrawedz, kWysPola);
    return l;
}

// The vehicles.ide page's boxes: object name stem, and whether the mod box is typed into freely.
struct TPoleVehIde {
    const char* nazwa;
    bool edytowalne;
};
// One entry per vehicles.ide field, in the entry's order. The index also picks the row's label,
// its boxes and, at 3, 6 and 7, its pick-list button.
constexpr TPoleVehIde kPolaIde[kPolaVehIde] = {
    {"Id", false},       {"ModName", false}, {"TxdName", false}, {"Type", false},  {"HandlId", false},
    {"GameName", false}, {"Anims", false},   {"Class", false},   {"Frq", true},    {"Flags", true},
    {"CmpRl1", true},    {"CmpRl2", true},   {"CmpRl3", true},   {"CmpRl4", true}, {"CmpRl5", true}};
} // namespace

TStronaWpisu::TStronaWpisu(TPlikDanych p, TformEdycjaDanychPoj& o, QWidget* rodzic)
    : QWidget(rodzic), plik(p), okno(o) {
    // Only the object names, the field builder and the content height differ between the two
    // pages.
    const bool ide = plik == TPlikDanych::VehIde;
    setObjectName(ide ? "tbshVehId" : "tbshHandCfg");
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(2);

    auto* naglowki = new QHBoxLayout;
    naglowki->setSpacing(2);
    auto* lewyNaglowek = Naglowek("wartości domyślne", Qt::AlignRight, this);
    lewyNaglowek->setFixedWidth(kSzerLewego);
    pnZrodlo = Naglowek("", Qt::AlignCenter, this);
    pnZrodlo->setObjectName(ide ? "pnZrodloVehIde" : "pnZrodloHandlCfg");
    naglowki->addWidget(lewyNaglowek);
    naglowki->addWidget(pnZrodlo, 1);
    uklad->addLayout(naglowki);

    auto* przewijanie = new QScrollArea(this);
    przewijanie->setObjectName(ide ? "scrboxVehIde" : "scrboxHandlCfg");
    auto* tlo = new QWidget(przewijanie);
    auto* lewy = new QWidget(tlo);
    auto* prawy = new QWidget(tlo);
    lewy->setObjectName(ide ? "pnTloVehIdeOrg" : "pnTloHandlCfgOrg");
    prawy->setObjectName(ide ? "pnTloVehIdeMod" : "pnTloHandlCfgMod");
    if (ide)
        ZbudujVehIde(lewy, prawy);
    else
        ZbudujHandlCfg(lewy, prawy);
    // For vehicles.ide, 15 rows of 20 px from y = 8 give 308. For handling.cfg, with the 36 values
    // the header gives, the last row's top is 8 + 35 * 20 - 40 = 668 in ZbudujHandlCfg; one row
    // height and an 8 px margin are added, 696 in all.
    const int wys = ide ? 8 + 15 * 20 : 668 + 20 + 8;
    lewy->setGeometry(0, 0, kSzerLewego, wys);
    // The mod column starts 2 px right of the 260 px stock column, matching the heading row's
    // spacing of 2, so the columns line up with their headings.
    prawy->setGeometry(kSzerLewego + 2, 0, kSzerPrawego, wys);
    tlo->setFixedSize(kSzerLewego + 2 + kSzerPrawego, wys);
    przewijanie->setWidget(tlo);
    uklad->addWidget(przewijanie, 1);

    btnOK = Przycisk("Zapisz i zakończ", ide ? "btnOKVehIde" : "btnOKHandlCfg", this);
    btnAnuluj = Przycisk("Zakończ", ide ? "btnAnulujVehIde" : "btnAnulujHandlCfg", this);
    uklad->addLayout(WierszPrzyciskow({btnOK, btnAnuluj}));
    connect(btnOK, &QPushButton::clicked, this, &TStronaWpisu::btnOKClick);
    // Closing without saving rejects the whole editor window, not just this page.
    connect(btnAnuluj, &QPushButton::clicked, &okno, &QDialog::reject);

    // Every edit re-checks that row's bold marking against its stock box.
    for (std::size_t i = 0; i < edMod.size(); ++i)
        connect(edMod[i], &QLineEdit::textChanged, this, [this, i]() { Wyroznij(i); });
    // Tab walks the mod boxes that are typed into and the pick-list buttons, top to bottom.
    QWidget* poprzedni = nullptr;
    for (std::size_t i = 0; i < edMod.size(); ++i) {
        QWidget* w = edMod[i];
        // On the vehicles.ide page, rows 3, 6 and 7 enter the chain through their button, which
        // has StrongFocus. Any other box set to NoFocus, such as the read-only ones, is left out.
        if (ide && (i == 3 || i == 6 || i == 7)) w = i == 3 ? btnTyp : i == 6 ? btnAnims : btnClass;
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (poprzedni) setTabOrder(poprzedni, w);
        poprzedni = w;
    }
}

// Makes one frameless box of the standard height. Stock (org) boxes are read-only, never take
// focus and sit on silver; mod boxes are white.
QLineEdit* TStronaWpisu::Pole(QWidget* rodzic, const QString& nazwa, int x, int y, int szer, bool org) {
    auto* e = new QLineEdit(rodzic);
    e->setObjectName(nazwa);
    e->setGeometry(x, y, szer, kWysPola);
    e->setFont(CzcionkaPol());
    e->setFrame(false);
    e->setTextMargins(1, 0, 1, 0);
    if (org) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setStyleSheet("QLineEdit { background: silver; }");
    } else {
        e->setStyleSheet("QLineEdit { background: white; }");
    }
    return e;
}

// Lays out the vehicles.ide rows 20 px apart from y = 8: the stock box at x 160 in the left
// column, the mod box at x 2 in the right.
void TStronaWpisu::ZbudujVehIde(QWidget* lewy, QWidget* prawy) {
    for (std::size_t i = 0; i < kPolaVehIde; ++i) {
        const int y = 8 + static_cast<int>(i) * 20;
        // Only rows 0 to 10 get a label; rows 11 to 14 have none.
        if (i <= 10) Etykieta(Tekst(std::string(EtykietyVehIde[i])), 155, y, lewy);
        edOrg.push_back(Pole(lewy, QString("ed%1Org").arg(kPolaIde[i].nazwa), 160, y, kSzerPola, true));
        auto* mod = Pole(prawy, QString("ed%1Mod").arg(kPolaIde[i].nazwa), 2, y, kSzerPola, false);
        if (!kPolaIde[i].edytowalne) {
            // Read-only, or chosen from a list: grey, and out of the Tab order.
            mod->setFocusPolicy(Qt::NoFocus);
            mod->setStyleSheet("QLineEdit { background: white; color: rgb(107, 107, 107); }");
            // Rows 3, 6 and 7 are not made read-only, but with no focus they are not typed into;
            // their value comes from Pokaz or the pick list.
            if (i != 3 && i != 6 && i != 7) mod->setReadOnly(true);
        }
        edMod.push_back(mod);
    }
    // Puts a 17 px "..." button 2 px right of the mod box on row pole; its click opens pick list
    // lista (0 type, 1 anims, 2 class).
    auto przycisk = [&](const char* nazwa, std::size_t pole, int lista) {
        auto* b = PlaskiPrzycisk("...", nazwa, QSize(17, kWysPola), prawy);
        b->move(2 + kSzerPola + 2, 8 + static_cast<int>(pole) * 20);
        b->setFocusPolicy(Qt::StrongFocus); // its box takes no typing: the button is how Tab reaches it
        connect(b, &QToolButton::clicked, this, [this, lista]() { PokazWybor(lista); });
        return b;
    };
    btnTyp = przycisk("btnTyp", 3, 0);
    btnAnims = przycisk("btnAnims", 6, 1);
    btnClass = przycisk("btnClass", 7, 2);

    lboxWybor = new QListWidget(prawy);
    lboxWybor->setObjectName("lboxWybor");
    lboxWybor->setFont(CzcionkaPol());
    // As wide as a mod box plus its button and gap (96 + 19).
    lboxWybor->setFixedSize(kSzerPola + 19, 145);
    lboxWybor->hide();
    connect(lboxWybor, &QListWidget::itemClicked, this, &TStronaWpisu::Wybierz);
    // Lets eventFilter catch Enter and Esc before the list handles them.
    lboxWybor->installEventFilter(this);
}

void TStronaWpisu::Wybierz() {
    auto* it = lboxWybor->currentItem();
    if (!it || !it->isSelected() || !wyborDla) return; // a press beside the items changes nothing
    wyborDla->setText(it->text());
    ZamknijWybor();
}

void TStronaWpisu::ZamknijWybor() {
    lboxWybor->hide();
    // Back on the "..." that opened the list: its box is out of the Tab order, the button is not.
    const auto i = static_cast<std::size_t>(std::find(edMod.begin(), edMod.end(), wyborDla) - edMod.begin());
    QWidget* przycisk = i == 3 ? btnTyp : i == 6 ? btnAnims : i == 7 ? btnClass : nullptr;
    if (przycisk) przycisk->setFocus();
}

bool TStronaWpisu::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    // Enter in the pick list chooses, as a click does, and never reaches the save button.
    if (obiekt == lboxWybor && zdarzenie->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
            Wybierz();
            return true;
        }
        // Esc closes the list only, not the whole editor with what was typed into it.
        if (klawisz == Qt::Key_Escape) {
            ZamknijWybor();
            return true;
        }
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

// Rows run 20 px apart from y = 8, except that values 4, 5 and 6 share the row at y = 88 in 40 px
// boxes. Every later row moves up by the two rows saved, so value 7 sits at 8 + 140 - 40 = 108,
// right under the shared row.
void TStronaWpisu::ZbudujHandlCfg(QWidget* lewy, QWidget* prawy) {
    for (std::size_t i = 0; i < kWartosciHandlCfg; ++i) {
        int y = 8 + static_cast<int>(i) * 20;
        int xOrg = 160, xMod = 2, szer = kSzerPola;
        if (i >= 4 && i <= 6) { // centre of mass X, Y, Z on one row
            y = 88;
            szer = 40; // "-0.15" whole
            xOrg = std::array{120, 170, 220}[i - 4];
            // The mod boxes, 41 px apart (2, 43, 84), fit all three in the 126 px right column;
            // the stock boxes are 50 px apart.
            xMod = std::array{2, 43, 84}[i - 4];
        } else if (i > 6) {
            y -= 40;
        }
        if (i == 4) {
            // One shared label to the left of the three boxes, its right edge at 80, before the
            // first axis label.
            Etykieta(Tekst(std::string(kEtykietaSrodkaMasy)), 80, y, lewy);
        }
        // Each axis gets a 15 px label ending 2 px before its stock box; for example, the box at x
        // 120 has its label from 103 to 118.
        if (i >= 4 && i <= 6)
            Etykieta(Tekst(std::string(EtykietyEdytoraHandlCfg[i])), xOrg - 2, y, lewy)
                ->setGeometry(xOrg - 17, y, 15, kWysPola);
        else
            Etykieta(Tekst(std::string(EtykietyEdytoraHandlCfg[i])), 155, y, lewy);
        edMod.push_back(Pole(prawy, QString("edHandlMod%1").arg(i + 1), xMod, y, szer, false));
        edOrg.push_back(Pole(lewy, QString("edHandlOrg%1").arg(i + 1), xOrg, y, szer, true));
    }
    // The first handling value is shown but never edited, and it is also out of the Tab order.
    edMod[0]->setReadOnly(true);
    edMod[0]->setFocusPolicy(Qt::NoFocus);
    edMod[0]->setStyleSheet("QLineEdit { background: white; color: rgb(107, 107, 107); }");
}

// Bold marks a mod value that differs from stock, compared as displayed text.
void TStronaWpisu::Wyroznij(std::size_t i) {
    QFont f = edMod[i]->font();
    f.setBold(edMod[i]->text() != edOrg[i]->text());
    edMod[i]->setFont(f);
}

bool TStronaWpisu::Pokaz(const std::string& wpisModu, const std::string& nazwa) {
    if (lboxWybor) lboxWybor->hide();
    // o stays default-constructed when the window has no store.
    TOtwarcieWpisu o;
    if (okno.MaMagazyn())
        o = plik == TPlikDanych::VehIde ? OtworzVehIde(okno.Magazyn(), wpisModu, nazwa)
                                        : OtworzHandlCfg(okno.Magazyn(), wpisModu, nazwa);
    // Nothing of an earlier vehicle may stay on the page.
    for (std::size_t i = 0; i < edMod.size(); ++i) {
        // Boxes past the end of o.org or o.mod are emptied rather than left with an earlier
        // vehicle's text.
        edOrg[i]->setText(o.stock && i < o.org.size() ? Tekst(o.org[i]) : QString());
        edMod[i]->setText(o.stock && i < o.mod.size() ? Tekst(o.mod[i]) : QString());
        // Called after both boxes are set, so the mark compares the new pair.
        Wyroznij(i);
    }
    // Saving is possible only when a stock vehicle was found.
    btnOK->setEnabled(o.stock != nullptr);
    pnZrodlo->setText(!o.stock  ? QString("brak pojazdu")
                      : o.zModu ? "wartości z mod-u"
                                : "wartości do mod-u");
    return o.stock != nullptr;
}

// One string per mod box, index for index with edMod, each converted by Bajty.
std::vector<std::string> TStronaWpisu::WartosciModu() const {
    std::vector<std::string> w;
    for (auto* e : edMod)
        w.push_back(Bajty(e->text()));
    return w;
}

// kMiejsca pairs each list with its mod box's index and the list's y, which is 15 px below that
// box's top. For example, row 3 at y 68 gives 83, so the list overlaps the 17 px box by 2 and
// covers the rows beneath it.
void TStronaWpisu::PokazWybor(int lista) {
    static const std::array<std::pair<std::size_t, int>, 3> kMiejsca = {{{3, 83}, {6, 143}, {7, 163}}};
    lboxWybor->clear();
    auto dodaj = [this](const auto& slowa) {
        for (auto s : slowa)
            lboxWybor->addItem(Tekst(std::string(s)));
    };
    if (lista == 0)
        dodaj(TypyPoj);
    else if (lista == 1)
        dodaj(AnimsPoj);
    else
        dodaj(KlasyPoj);
    wyborDla = edMod[kMiejsca[static_cast<std::size_t>(lista)].first];
    lboxWybor->move(2, kMiejsca[static_cast<std::size_t>(lista)].second);
    // Clears the previous current row, so only an exact, case-sensitive match of the box's text is
    // preselected.
    lboxWybor->setCurrentRow(-1);
    const auto rowne = lboxWybor->findItems(wyborDla->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!rowne.isEmpty()) lboxWybor->setCurrentItem(rowne.first());
    lboxWybor->show();
    // Raised above the mod boxes it overlaps, and focused so that Enter and Esc reach eventFilter.
    lboxWybor->raise();
    lboxWybor->setFocus();
}

void TStronaWpisu::btnOKClick() {
    const std::vector<std::string> w = WartosciModu();
    TWpisEdytora wpis;
    if (plik == TPlikDanych::VehIde) {
        TPolaVehIde pola;
        // Only the first kPolaVehIde mod values are copied into the fixed-size field set.
        std::copy(w.begin(), w.begin() + static_cast<long>(std::min(w.size(), kPolaVehIde)), pola.begin());
        wpis = WpisVehIdeZPol(pola);
    } else {
        wpis = WpisHandlCfgZPol(w);
    }
    // bladnePole is the index of a rejected mod box; that box is selected and focused for
    // retyping, and nothing is saved.
    if (wpis.bladnePole >= 0) {
        QMessageBox::critical(
            this, "Błąd", QString::fromUtf8(kBlednaDana.data(), static_cast<qsizetype>(kBlednaDana.size())));
        QLineEdit* e = edMod[static_cast<std::size_t>(wpis.bladnePole)];
        e->selectAll();
        e->setFocus();
        return;
    }
    // An entry longer than kMaksDlugoscWpisu is refused, and nothing is saved.
    if (wpis.zaDlugi) {
        PokazBlad(this,
                  QString("Wpis jest dłuższy niż %1 znaków. Skróć wpisane wartości.").arg(kMaksDlugoscWpisu));
        return;
    }
    // Only an entry that passed both checks reaches the window.
    okno.ZapiszWynik(plik, wpis.wpis);
}

} // namespace woz::gui

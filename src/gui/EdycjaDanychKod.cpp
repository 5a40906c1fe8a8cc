#include "gui/EdycjaDanychKod.h"

#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/install/ZmianyGry.h"
#include "core/library/ListaPojazdow.h"
#include "gui/EdycjaDanychKolory.h"
#include "gui/EdycjaDanychWpisy.h"
#include "gui/Ikony.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"
#include "platform/Proces.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>

namespace woz::gui {

namespace fs = std::filesystem;

namespace {
constexpr int kRolaIkony = Qt::UserRole;

QWidget* PustaStrona(const QString& nazwa, QWidget* rodzic) {
    auto* w = new QWidget(rodzic);
    w->setObjectName(nazwa);
    return w;
}

} // namespace

TformEdycjaDanychPoj::TformEdycjaDanychPoj(const fs::path& dane, QWidget* rodzic, bool pokazBledy)
    : QDialog(rodzic), magazyn(std::make_shared<TMagazynDanych>()), pokazBledy(pokazBledy) {
    setObjectName("formEdycjaDanychPoj");
    setWindowTitle("Edytor ustawień pojazdów");
    setFixedWidth(420); // the entry pages' two columns of values in full, and the scroll bar
    setMinimumHeight(250);
    resize(420, 444);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(2, 2, 2, 2);
    pgctrlPliki = new QStackedWidget(this);
    pgctrlPliki->setObjectName("pgctrlPliki");
    tbshVehId = new TStronaWpisu(TPlikDanych::VehIde, *this, pgctrlPliki);
    tbshHandCfg = new TStronaWpisu(TPlikDanych::HandlCfg, *this, pgctrlPliki);
    tbshListaPoj = PustaStrona("tbshListaPoj", pgctrlPliki);
    tbshCarMods = PustaStrona("tbshCarMods", pgctrlPliki);
    tbshCarcols = new TStronaKolorow(*this, pgctrlPliki);
    for (QWidget* s :
         std::initializer_list<QWidget*>{tbshVehId, tbshHandCfg, tbshListaPoj, tbshCarMods, tbshCarcols})
        pgctrlPliki->addWidget(s);
    uklad->addWidget(pgctrlPliki);

    auto* lista = new QVBoxLayout(tbshListaPoj);
    lista->setContentsMargins(0, 0, 0, 0);
    trvPojazdy2 = new QTreeWidget(tbshListaPoj);
    trvPojazdy2->setObjectName("trvPojazdy2");
    trvPojazdy2->setHeaderHidden(true);
    lista->addWidget(trvPojazdy2, 1);
    auto* dol = new QHBoxLayout;
    edSzukaj = new QLineEdit(tbshListaPoj);
    edSzukaj->setObjectName("edSzukaj");
    edSzukaj->installEventFilter(this);
    btnSzukaj = new QPushButton("Szukaj", tbshListaPoj);
    btnSzukaj->setObjectName("btnSzukaj");
    btnSzukAuto = new QToolButton(tbshListaPoj);
    btnSzukAuto->setObjectName("btnSzukAuto");
    btnSzukAuto->setText("Auto");
    btnSzukAuto->setCheckable(true);
    btnSzukAuto->setChecked(true);
    btnAnuluj = new QPushButton("Anuluj", tbshListaPoj);
    btnAnuluj->setObjectName("btnAnuluj");
    btnOK = new QPushButton("OK", tbshListaPoj);
    btnOK->setObjectName("btnOK");
    btnOK->setAutoDefault(false);
    btnOK->setDefault(true); // Enter on the tree picks the vehicle (the search box keeps its own Enter)
    btnSzukaj->setAutoDefault(false);
    btnAnuluj->setAutoDefault(false);
    // Buttons only as wide as their captions, so the search box keeps room in the narrow window.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{btnSzukaj, btnSzukAuto, btnAnuluj, btnOK})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 18);
    dol->setSpacing(3);
    dol->addWidget(edSzukaj, 1);
    dol->addWidget(btnSzukaj);
    dol->addWidget(btnSzukAuto);
    dol->addWidget(btnAnuluj);
    dol->addWidget(btnOK);
    lista->addLayout(dol);

    connect(btnSzukaj, &QPushButton::clicked, this, &TformEdycjaDanychPoj::actSzukajExecute);
    connect(btnOK, &QPushButton::clicked, this, &TformEdycjaDanychPoj::actOKExecute);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(edSzukaj, &QLineEdit::textChanged, this, &TformEdycjaDanychPoj::AktualizujPrzyciski);
    connect(trvPojazdy2, &QTreeWidget::itemSelectionChanged, this,
            &TformEdycjaDanychPoj::AktualizujPrzyciski);
    // A double-click on a vehicle picks it; on a group it only opens or closes the group.
    connect(trvPojazdy2, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        if (JestPojazdem(it) && btnOK->isEnabled()) actOKExecute();
    });
    PodpowiedziUcietych(trvPojazdy2);

    pgctrlPliki->setCurrentWidget(tbshListaPoj);
    AktualizujPrzyciski();
    // The store is read while the rest of the program starts; it is taken in on this thread once read.
    wczytywanie = std::async(std::launch::async, [this, dane] {
                      // Needed only once the editor opens: the start-up lists go first.
                      PracaWTle();
                      // Taken in (or its error shown) as soon as it has been read, failed or not; an error
                      // travels in the future.
                      std::exception_ptr blad;
                      auto m = std::make_shared<TMagazynDanych>();
                      try {
                          *m = TMagazynDanych::Wczytaj(dane);
                      } catch (...) {
                          blad = std::current_exception();
                      }
                      QMetaObject::invokeMethod(
                          this, [this] { PrzyjmijMagazyn(); }, Qt::QueuedConnection);
                      if (blad) std::rethrow_exception(blad);
                      return std::shared_ptr<const TMagazynDanych>(std::move(m));
                  }).share();
}

TformEdycjaDanychPoj::~TformEdycjaDanychPoj() {
    if (wczytywanie.valid()) wczytywanie.wait();
}

bool TformEdycjaDanychPoj::MagazynWczytany() const {
    return !wczytywanie.valid() || wczytywanie.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void TformEdycjaDanychPoj::PrzyjmijMagazyn() {
    if (!wczytywanie.valid()) return; // taken in already
    auto w = std::move(wczytywanie);
    wczytywanie = {};
    try {
        magazyn = w.get();
        maMagazyn = true;
    } catch (const std::exception& ex) {
        if (pokazBledy) PokazBlad(parentWidget(), ex);
    }
    ZbudujListe();
    AktualizujPrzyciski();
    emit MagazynGotowy();
}

void TformEdycjaDanychPoj::ZaczekajNaMagazyn() {
    // A plain wait, no event loop: the store is read from start-up on and takes a fraction of a
    // second (a few tens of milliseconds on a typical disk), so by the time a user can ask for it
    // it is almost always there.
    if (wczytywanie.valid()) wczytywanie.wait();
    PrzyjmijMagazyn();
}

void TformEdycjaDanychPoj::GdyMagazynGotowy(QWidget* okno, std::function<void()> dalej) {
    if (MagazynWczytany()) {
        PrzyjmijMagazyn();
        return dalej();
    }
    // The program shows it is busy while the worker waits for the reading; the action goes on after.
    auto* z = new TZadanie(okno ? okno : this);
    z->UstawAnulowalne(false);
    // The worker waits on its own copy: the reading's end may be taken in here meanwhile.
    z->Uruchom([czekaj = wczytywanie]() { czekaj.wait(); },
               [this, dalej = std::move(dalej)](TWynikZadania<void>) {
                   PrzyjmijMagazyn();
                   dalej();
               });
}

bool TformEdycjaDanychPoj::MaMagazyn() {
    ZaczekajNaMagazyn();
    return maMagazyn;
}

int TformEdycjaDanychPoj::TypPojazdu(std::string_view nazwa) {
    // Never waits: list building asks for every row, and the rows are drawn again on MagazynGotowy.
    return maMagazyn ? magazyn->TypPojazdu(nazwa) : -1;
}

void TformEdycjaDanychPoj::ZbudujListe() {
    trvPojazdy2->clear();
    if (!maMagazyn) return;
    const TWezelIndeksu& korzen = magazyn->Indeks().Widoczny;
    // Put together whole and then handed to the tree once: an item added to a shown tree is laid out
    // on its own.
    auto* k = new QTreeWidgetItem(QStringList{Tekst(korzen.Tekst)});
    k->setData(0, kRolaIkony, korzen.Ikona);
    k->setIcon(0, IkonaWezlaEdytora(korzen.Ikona, korzen.IkonaWybrana));
    for (const auto& grupa : korzen.Dzieci) {
        auto* g = new QTreeWidgetItem(k, {Tekst(grupa.Tekst)});
        g->setData(0, kRolaIkony, grupa.Ikona);
        g->setIcon(0, IkonaWezlaEdytora(grupa.Ikona, grupa.IkonaWybrana));
        for (const auto& poj : grupa.Dzieci) {
            auto* p = new QTreeWidgetItem(g, {Tekst(poj.Tekst)});
            p->setData(0, kRolaIkony, poj.Ikona);
            p->setIcon(0, IkonaWezlaEdytora(poj.Ikona, poj.IkonaWybrana));
        }
    }
    trvPojazdy2->addTopLevelItem(k);
    k->setExpanded(true);
}

bool TformEdycjaDanychPoj::JestPojazdem(const QTreeWidgetItem* it) const {
    return it && it->data(0, kRolaIkony).toInt() > 10;
}

void TformEdycjaDanychPoj::AktualizujPrzyciski() {
    btnSzukaj->setEnabled(!edSzukaj->text().isEmpty());
    auto wybrane = trvPojazdy2->selectedItems();
    btnOK->setEnabled(!wybrane.isEmpty() && JestPojazdem(wybrane.first()));
}

void TformEdycjaDanychPoj::ZwinWszystko() {
    QTreeWidgetItemIterator it(trvPojazdy2);
    for (; *it; ++it)
        (*it)->setExpanded(false);
}

void TformEdycjaDanychPoj::showEvent(QShowEvent* e) {
    if (e->spontaneous()) return QDialog::showEvent(e); // brought back from the taskbar
    WpisVehIde.clear();
    WpisHandlCfg.clear();
    WybranyPojazd.clear();
    QDialog::showEvent(e);
    // Only a laid-out tree can put the chosen vehicle in the middle, with its group in sight.
    QTimer::singleShot(0, this, [this]() {
        if (auto* it = trvPojazdy2->currentItem())
            trvPojazdy2->scrollToItem(it, QAbstractItemView::PositionAtCenter);
    });
}

void TformEdycjaDanychPoj::PokazListe(const std::string& nazwa) {
    ZaczekajNaMagazyn();
    ZwinWszystko();
    pgctrlPliki->setCurrentWidget(tbshListaPoj);
    setWindowTitle("Edytor ustawień pojazdów");
    QTreeWidgetItemIterator it(trvPojazdy2);
    for (; *it; ++it) {
        if (JestPojazdem(*it) && RowneBezWielkosci(Bajty((*it)->text(0)), nazwa)) {
            trvPojazdy2->setCurrentItem(*it);
            (*it)->setSelected(true);
            trvPojazdy2->scrollToItem(*it, QAbstractItemView::PositionAtCenter);
            break;
        }
    }
    if (auto* k = trvPojazdy2->topLevelItem(0)) k->setExpanded(true);
    AktualizujPrzyciski();
}

bool TformEdycjaDanychPoj::SzukajPojazdu(const QString& tekst) {
    ZaczekajNaMagazyn();
    const std::string szukany = MaleLitery1250(Bajty(tekst));
    ZwinWszystko();
    if (auto* k = trvPojazdy2->topLevelItem(0)) k->setExpanded(true);
    QTreeWidgetItemIterator it(trvPojazdy2);
    for (; *it; ++it) {
        if (JestPojazdem(*it) && MaleLitery1250(Bajty((*it)->text(0))).find(szukany) != std::string::npos) {
            trvPojazdy2->setCurrentItem(*it);
            trvPojazdy2->scrollToItem(*it, QAbstractItemView::PositionAtCenter);
            AktualizujPrzyciski();
            return true;
        }
    }
    return false;
}

void TformEdycjaDanychPoj::actSzukajExecute() {
    const std::string szukany = MaleLitery1250(Bajty(edSzukaj->text()));
    if (szukany.empty()) return;
    QTreeWidgetItem* od = trvPojazdy2->currentItem();
    QTreeWidgetItemIterator it(trvPojazdy2);
    if (od) {
        while (*it && *it != od)
            ++it;
        if (*it) ++it;
    }
    for (; *it; ++it) {
        if (JestPojazdem(*it) && MaleLitery1250(Bajty((*it)->text(0))).find(szukany) != std::string::npos) {
            ZwinWszystko();
            trvPojazdy2->setCurrentItem(*it);
            trvPojazdy2->scrollToItem(*it, QAbstractItemView::PositionAtCenter);
            trvPojazdy2->setFocus();
            AktualizujPrzyciski();
            return;
        }
    }
}

void TformEdycjaDanychPoj::actOKExecute() {
    auto* it = trvPojazdy2->currentItem();
    if (!JestPojazdem(it)) return;
    WybranyPojazd = Bajty(it->text(0));
    accept();
}

bool TformEdycjaDanychPoj::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt == edSzukaj) {
        if (zdarzenie->type() == QEvent::KeyRelease && btnSzukAuto->isChecked()) {
            auto* k = static_cast<QKeyEvent*>(zdarzenie);
            const bool litera = k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z;
            if (!edSzukaj->text().isEmpty() && (k->key() == Qt::Key_Backspace || litera))
                SzukajPojazdu(edSzukaj->text());
        } else if (zdarzenie->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(zdarzenie);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (!btnSzukAuto->isChecked() && !edSzukaj->text().isEmpty()) SzukajPojazdu(edSzukaj->text());
                return true; // Enter never closes the window from here
            }
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TformEdycjaDanychPoj::UstawKatalogGTA(const fs::path& gra) {
    katalogGTA = gra;
    bladPalety = nullptr;
    if (gra.empty()) return; // no game: no palette
    try {
        tbshCarcols->WczytajPalete(gra);
    } catch (const std::exception&) {
        // Told when the colour page opens: a start-up box for a file only that page needs would
        // stand in the way of everything else.
        bladPalety = std::current_exception();
    }
}

void TformEdycjaDanychPoj::UstawTryb(TTrybEdytora t, const std::string& pojazd) {
    tryb = t;
    pojazdGry = pojazd;
    const QString napis = t == TTrybEdytora::Test ? "Instaluj" : "Zapisz i zakończ";
    tbshVehId->btnOK->setText(napis);
    tbshHandCfg->btnOK->setText(napis);
    tbshCarcols->btnOKCarcols->setText(napis);
}

void TformEdycjaDanychPoj::PokazStrone(QWidget* strona, const QString& tytul) {
    setWindowTitle(tytul);
    pgctrlPliki->setCurrentWidget(strona);
    for (QPushButton* b : {tbshVehId->btnOK, tbshHandCfg->btnOK, tbshCarcols->btnOKCarcols})
        b->setDefault(false);
    if (strona == tbshVehId) tbshVehId->btnOK->setDefault(true);
    if (strona == tbshHandCfg) tbshHandCfg->btnOK->setDefault(true);
    if (strona == tbshCarcols) tbshCarcols->btnOKCarcols->setDefault(true);
}

bool TformEdycjaDanychPoj::PokazVehIde(const std::string& wpisModu, const std::string& nazwa) {
    const bool jest = tbshVehId->Pokaz(wpisModu, nazwa);
    PokazStrone(tbshVehId, "Edytor ustawień pojazdów - vehicles.ide");
    return jest;
}

bool TformEdycjaDanychPoj::PokazHandlCfg(const std::string& wpisModu, const std::string& nazwa) {
    const bool jest = tbshHandCfg->Pokaz(wpisModu, nazwa);
    PokazStrone(tbshHandCfg, "Edytor ustawień pojazdów - handling.cfg");
    return jest;
}

void TformEdycjaDanychPoj::PokazCarcols(const std::string& wpisModu, const std::string& nazwa) {
    if (bladPalety && pokazBledy) {
        try {
            std::rethrow_exception(bladPalety);
        } catch (const std::exception& ex) {
            PokazBlad(parentWidget(), ex);
        }
    }
    PokazStrone(tbshCarcols, "Edytor kolorów pojazdów - " + Tekst(nazwa));
    tbshCarcols->Pokaz(wpisModu, nazwa);
    WpisCarcols = nazwa;
}

bool TformEdycjaDanychPoj::ZapiszWynik(TPlikDanych plik, const std::string& wpis) {
    std::string* wynik = plik == TPlikDanych::VehIde     ? &WpisVehIde
                         : plik == TPlikDanych::HandlCfg ? &WpisHandlCfg
                                                         : &WpisCarcols;
    if (tryb == TTrybEdytora::Test) {
        if (!SprawdzFolderGry(this, katalogGTA)) return false;
        try {
            TestujWpisWGrze(katalogGTA, NazwaPlikuGry(plik), pojazdGry, wpis, *magazyn);
        } catch (const std::exception& ex) {
            PokazBlad(this, ex);
            return false;
        }
        wynik->clear();
    } else {
        *wynik = wpis;
    }
    if (plik == TPlikDanych::Carcols) tbshCarcols->Zakoncz();
    accept();
    return true;
}

void TformEdycjaDanychPoj::reject() {
    if (pgctrlPliki->currentWidget() == tbshCarcols) {
        WpisCarcols.clear();
        tbshCarcols->Zakoncz();
    }
    QDialog::reject();
}

} // namespace woz::gui

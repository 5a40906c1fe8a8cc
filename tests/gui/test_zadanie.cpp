// The runner of long operations: the window keeps handling events, only the allowed controls take
// input, progress arrives on the interface thread, results and errors come back to the caller.
#include "common/Blad.h"
#include "gui/Zadanie.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <QPointer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

using namespace woz;
using namespace woz::gui;
using namespace std::chrono_literals;

namespace {
// Waits on the worker thread until `warunek` holds or 5 s pass.
template <class F> bool Czekaj(F warunek) {
    for (int i = 0; i < 500 && !warunek(); ++i)
        std::this_thread::sleep_for(10ms);
    return warunek();
}
} // namespace

class TestZadanie : public QObject {
    Q_OBJECT

  private slots:
    // Uruchom returns at once; progress comes in order on the interface thread while the window keeps
    // handling events; the end comes afterwards, queued, with the last report already shown.
    void koniecPrzychodziPoPowrocieAPostepWKolejnosci() {
        QDialog okno;
        okno.show();
        auto* z = new TZadanie(&okno);
        QPointer<TZadanie> zyje(z);
        int tykniecia = 0;
        QTimer zegar;
        connect(&zegar, &QTimer::timeout, [&]() { ++tykniecia; });
        zegar.start(5);
        const Qt::HANDLE watekOkna = QThread::currentThreadId();
        std::vector<std::int64_t> pokazane;
        bool naWatkuOkna = true;
        auto postep = z->Postep([&](const TPostep& p) {
            naWatkuOkna = naWatkuOkna && QThread::currentThreadId() == watekOkna && p.archiwum == "gta3.img";
            pokazane.push_back(p.zrobione);
        });
        std::atomic<bool> trwaloWTrakcie = false;
        std::atomic<int> widzianeTykniecia = 0;
        std::optional<int> wynik;
        bool koniecNaWatkuOkna = false, ostatniPrzedKoncem = false;
        z->Uruchom(
            [&, z]() {
                for (int i = 1; i <= 200; ++i) {
                    postep({TEtap::Przebudowa, std::string("gta3.img"), i, 200, "x.dff"});
                    std::this_thread::sleep_for(1ms);
                }
                Czekaj([&] { return tykniecia >= 10; });
                widzianeTykniecia = tykniecia;
                trwaloWTrakcie = z->Trwa();
                return 42;
            },
            [&](TWynikZadania<int> w) {
                koniecNaWatkuOkna = QThread::currentThreadId() == watekOkna;
                ostatniPrzedKoncem = !pokazane.empty() && pokazane.back() == 200;
                wynik = w.Wartosc();
            });
        QVERIFY2(!wynik, "the end is delivered later, never inside Uruchom");
        QVERIFY(z->Trwa() && TZadanie::TrwaJakiekolwiek());
        QTRY_VERIFY(wynik.has_value());
        QCOMPARE(*wynik, 42);
        QVERIFY2(widzianeTykniecia >= 10, "the timer must keep firing while the operation runs");
        QVERIFY(trwaloWTrakcie);
        QVERIFY(koniecNaWatkuOkna);
        QVERIFY(ostatniPrzedKoncem); // the last report is never lost
        QVERIFY(naWatkuOkna);
        QVERIFY(std::is_sorted(pokazane.begin(), pokazane.end()));
        QVERIFY(!TZadanie::TrwaJakiekolwiek());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QTRY_VERIFY(zyje.isNull()); // the runner lets itself go once the end is delivered
    }

    // An exception thrown by the work reaches the end; a second operation is refused meanwhile,
    // and its refusal comes the same way.
    void wyjatekIDrugaOperacjaDochodzaDoKonca() {
        QDialog okno;
        std::atomic<bool> pusc = false;
        auto* z = new TZadanie(&okno);
        std::optional<QString> blad;
        z->Uruchom(
            [&]() {
                Czekaj([&] { return pusc.load(); });
                throw Blad("Nie można przebudować archiwum", "gta3.img", "Za mało miejsca.");
            },
            [&](TWynikZadania<void> w) {
                try {
                    w.Wartosc();
                    blad = QString();
                } catch (const Blad& b) {
                    blad = QString::fromUtf8(b.what());
                }
            });
        bool drugaRuszyla = false;
        std::optional<bool> drugaUdana;
        auto* z2 = new TZadanie(&okno);
        z2->Uruchom([&]() { drugaRuszyla = true; }, [&](TWynikZadania<void> w) { drugaUdana = w.Udane(); });
        QTRY_VERIFY(drugaUdana.has_value());
        QVERIFY(!*drugaUdana);
        QVERIFY(!drugaRuszyla);
        QVERIFY(TZadanie::TrwaJakiekolwiek()); // the first one still runs
        pusc = true;
        QTRY_VERIFY(blad.has_value());
        QVERIFY(blad->contains("Za mało miejsca."));
        QVERIFY(!TZadanie::TrwaJakiekolwiek());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // While the work runs only "Anuluj" takes clicks; the other button, the close box and the keys
    // do nothing; Esc cancels; the cursor shows the program is busy.
    void tylkoAnulujPrzyjmujeWejscie() {
        QDialog okno;
        auto* uklad = new QHBoxLayout(&okno);
        auto* start = new QPushButton("Start", &okno);
        auto* anuluj = new QPushButton("Anuluj", &okno);
        uklad->addWidget(start);
        uklad->addWidget(anuluj);
        int starty = 0;
        connect(start, &QPushButton::clicked, [&]() { ++starty; });
        okno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno));

        auto* z = new TZadanie(&okno);
        z->PozwolNa(anuluj);
        connect(anuluj, &QPushButton::clicked, z, &TZadanie::Anuluj);
        std::optional<bool> przerwana;
        z->Uruchom([z]() { return Czekaj([z] { return z->Przerwij()->load(); }); },
                   [&](TWynikZadania<bool> w) { przerwana = w.Wartosc(); });
        QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor);
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::keyClick(start, Qt::Key_Space);
        okno.close();
        QVERIFY(okno.isVisible());
        QVERIFY(TZadanie::TrwaJakiekolwiek() && !przerwana);
        QTest::mouseClick(anuluj, Qt::LeftButton);
        QTRY_VERIFY(przerwana.has_value());
        QVERIFY(*przerwana);
        QCOMPARE(starty, 0);

        // Esc cancels as well; afterwards input reaches every control again.
        auto* z2 = new TZadanie(&okno);
        std::optional<bool> anulowanoEsc;
        z2->Uruchom([z2]() { return Czekaj([z2] { return z2->Anulowano(); }); },
                    [&](TWynikZadania<bool> w) { anulowanoEsc = w.Wartosc(); });
        QTest::keyClick(&okno, Qt::Key_Escape);
        QTRY_VERIFY(anulowanoEsc.has_value());
        QVERIFY(*anulowanoEsc);
        QVERIFY(okno.isVisible());
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(starty, 1);
    }

    // A window destroyed while the work runs (the program quitting) stops it and waits for it:
    // nothing the work uses goes first, and its end is not delivered to a window that is gone.
    void oknoZamykanePrzezProgramCzekaNaKoniec() {
        auto okno = std::make_unique<QDialog>();
        auto* z = new TZadanie(okno.get());
        std::atomic<bool> skonczona = false;
        bool dostarczono = false;
        z->Uruchom(
            [z, &skonczona]() {
                Czekaj([z] { return z->Anulowano(); });
                skonczona = true;
            },
            [&](TWynikZadania<void>) { dostarczono = true; });
        okno.reset();
        QVERIFY(skonczona);
        QCoreApplication::processEvents();
        QVERIFY(!dostarczono);
        QVERIFY(!TZadanie::TrwaJakiekolwiek());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A replaced archive is let go off the interface thread, in the order given, and every one is let
    // go for certain (the releasing thread is joined at exit, never left running on its own).
    void zwalnianieWTlePozaWatkiemOkna() {
        std::mutex m;
        std::vector<int> kolejnosc;
        std::vector<std::thread::id> watki;
        for (int i = 0; i < 3; ++i)
            ZwolnijWTle(std::shared_ptr<void>(new int(i), [&](void* p) {
                std::lock_guard<std::mutex> l(m);
                kolejnosc.push_back(*static_cast<int*>(p));
                watki.push_back(std::this_thread::get_id());
                delete static_cast<int*>(p);
            }));
        QVERIFY(Czekaj([&] {
            std::lock_guard<std::mutex> l(m);
            return kolejnosc.size() == 3;
        }));
        QCOMPARE(kolejnosc, std::vector<int>({0, 1, 2}));
        for (auto w : watki)
            QVERIFY(w != std::this_thread::get_id());
    }
};

QTEST_MAIN(TestZadanie)
#include "test_zadanie.moc"

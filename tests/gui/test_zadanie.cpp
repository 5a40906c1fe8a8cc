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

#include <chrono>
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
    void oknoObslugujeZdarzeniaAPostepDochodziWKolejnosci() {
        QDialog okno;
        okno.show();
        TZadanie z(&okno);
        int tykniecia = 0;
        QTimer zegar;
        connect(&zegar, &QTimer::timeout, [&]() { ++tykniecia; });
        zegar.start(5);
        const Qt::HANDLE watekOkna = QThread::currentThreadId();
        std::vector<std::int64_t> pokazane;
        bool naWatkuOkna = true;
        auto postep = z.Postep([&](const TPostep& p) {
            naWatkuOkna = naWatkuOkna && QThread::currentThreadId() == watekOkna && p.archiwum == "gta3.img";
            pokazane.push_back(p.zrobione);
        });
        bool trwaloWTrakcie = false;
        const int wynik = z.Wykonaj([&]() {
            for (int i = 1; i <= 200; ++i) {
                postep({TEtap::Przebudowa, std::string("gta3.img"), i, 200, "x.dff"});
                std::this_thread::sleep_for(1ms);
            }
            Czekaj([&] { return tykniecia >= 10; });
            trwaloWTrakcie = z.Trwa();
            return 42;
        });
        QCOMPARE(wynik, 42);
        QVERIFY2(tykniecia >= 10, "the timer must keep firing while the operation runs");
        QVERIFY(trwaloWTrakcie);
        QVERIFY(!z.Trwa());
        QVERIFY(naWatkuOkna);
        QVERIFY(!pokazane.empty());
        QCOMPARE(pokazane.back(), std::int64_t(200)); // the last report is never lost
        QVERIFY(std::is_sorted(pokazane.begin(), pokazane.end()));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void wyjatekWracaDoWolajacego() {
        QDialog okno;
        TZadanie z(&okno);
        bool zlapany = false;
        try {
            z.Wykonaj([]() { throw Blad("Nie można przebudować archiwum", "gta3.img", "Za mało miejsca."); });
        } catch (const Blad& b) {
            zlapany = QString::fromUtf8(b.what()).contains("Za mało miejsca.");
        }
        QVERIFY(zlapany);
        QVERIFY(!z.Trwa());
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

        TZadanie z(&okno);
        z.PozwolNa(anuluj);
        connect(anuluj, &QPushButton::clicked, &z, &TZadanie::Anuluj);
        bool kursorZajety = false, otwarteMimoZamkniecia = false, trwaPoStarcie = false;
        QTimer::singleShot(20, [&]() {
            kursorZajety =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            QTest::mouseClick(start, Qt::LeftButton);
            QTest::keyClick(start, Qt::Key_Space);
            okno.close();
            otwarteMimoZamkniecia = okno.isVisible();
            trwaPoStarcie = TZadanie::TrwaJakiekolwiek() && !z.Anulowano();
            QTest::mouseClick(anuluj, Qt::LeftButton);
        });
        const bool przerwana = z.Wykonaj([&]() { return Czekaj([&] { return z.Przerwij()->load(); }); });
        QVERIFY(przerwana);
        QVERIFY(kursorZajety);
        QCOMPARE(starty, 0);
        QVERIFY(otwarteMimoZamkniecia);
        QVERIFY(trwaPoStarcie);

        // Esc cancels as well; afterwards input reaches every control again.
        TZadanie z2(&okno);
        QTimer::singleShot(20, [&]() { QTest::keyClick(&okno, Qt::Key_Escape); });
        QVERIFY(z2.Wykonaj([&]() { return Czekaj([&] { return z2.Anulowano(); }); }));
        QVERIFY(okno.isVisible());
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(starty, 1);
    }
};

QTEST_MAIN(TestZadanie)
#include "test_zadanie.moc"

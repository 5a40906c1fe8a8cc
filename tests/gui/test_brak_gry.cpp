// No game found, and the start-up question for gta_sa.exe answered with Esc: the program runs with
// no game, creates nothing for a game nobody chose, refuses to write, and asks again at the next start.
#include "PomocGui.h"
#include "gui/Okna.h"
#include "gui/PrzebudujArchKod.h"
#include "gui/WozowniaKod.h"
#include "support/Pomoc.h"

#include <QFileDialog>
#include <QTest>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

class TestBrakGry : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    QByteArray dom, prefiks;

    fs::path Dom() const { return (*t) / "dom"; }

  private slots:
    void initTestCase() {
        QVERIFY(UstawPolskiJezyk());
        t = std::make_unique<test::TymczasowyFolder>();
        fs::create_directories(Dom());
        // The game is looked for in the Wine prefix under HOME: an empty one here.
        dom = qgetenv("HOME");
        prefiks = qgetenv("WINEPREFIX");
        const auto u8 = Dom().u8string();
        qputenv("HOME", QByteArray(reinterpret_cast<const char*>(u8.data()), qsizetype(u8.size())));
        qunsetenv("WINEPREFIX");
    }

    void cleanupTestCase() {
        qputenv("HOME", dom);
        if (!prefiks.isEmpty()) qputenv("WINEPREFIX", prefiks);
    }

    void anulowanePytanieNicNieTworzy() {
        for (int start = 0; start < 2; ++start) {
            QString pytanie;
            test::OdpowiedzNaOkno([&pytanie](QWidget* okno) {
                if (qobject_cast<QFileDialog*>(okno)) pytanie = okno->windowTitle();
                QTest::keyClick(okno, Qt::Key_Escape);
            });
            TUstawieniaStartu u;
            u.biblioteka = (*t) / "lib";
            u.dane = test::KatalogDane();
            auto okna = std::make_unique<TOkna>(u);
            QCOMPARE(pytanie, QString("Wskaż miejsce zainstalowania GTA"));
            QVERIFY(okna->formWozownia->KatalogGTA().empty());
            okna->formWozownia->show();

            // Writing the game is refused with a message saying why.
            QString komunikat;
            test::KliknijWKomunikacie("OK", &komunikat);
            okna->formPrzebudujArch->btnStartClick();
            QVERIFY2(komunikat.contains("Nie wskazano folderu GTA San Andreas"), qPrintable(komunikat));
            okna.reset(); // waits for the start-up's clearing on its worker thread
        }
        QVERIFY(!fs::exists(Dom() / ".wine"));
        for (const auto& e : fs::recursive_directory_iterator(Dom())) {
            const auto n = e.path().filename();
            QVERIFY2(n != "wozo_backup" && n != "mod.dat" && n != "inst.dat",
                     qPrintable(e.path().string().c_str()));
        }
    }
};

QTEST_MAIN(TestBrakGry)
#include "test_brak_gry.moc"

// The game folder the player chose is kept in the program's settings: the next start uses it without a
// question, "--gra" wins over it, and "Plik" → "Wybierz grę…" moves every window to another game and
// keeps that one instead; the remastered edition is refused there with the reason.
#include "PomocGui.h"
#include "gui/EdycjaDanychKod.h"
#include "gui/Okna.h"
#include "gui/Polozenie.h"
#include "gui/WozowniaKod.h"
#include "gui/Wspolne.h"
#include "support/Pomoc.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

namespace {

// Cancels and counts every modal window while it lives: a start that should ask nothing and asks
// is caught instead of hanging.
class TLicznikPytan {
  public:
    TLicznikPytan() {
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            if (QWidget* okno = QApplication::activeModalWidget()) {
                ++pytania;
                QTest::keyClick(okno, Qt::Key_Escape);
            }
        });
        timer.start(20);
    }
    int pytania = 0;

  private:
    QTimer timer;
};

// Names the file in the chooser's file name box, as the player types it. QFileDialog::selectFile
// leaves that box alone while it has the focus, which it has once the chooser is the active window
// (sooner or later after it opens, as the platform tells): the chooser then returned nothing.
void Wskaz(QFileDialog* d, const fs::path& plik) {
    auto* nazwa = d->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(nazwa);
    nazwa->setText(TekstSciezki(plik));
    // Windows gives the path back with forward slashes.
    QCOMPARE(d->selectedFiles(), QStringList({QDir::fromNativeSeparators(TekstSciezki(plik))}));
}

} // namespace

class TestWyborGry : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    QByteArray dom, prefiks;

    fs::path GraA() const { return (*t) / "Gra A"; }
    fs::path GraB() const { return (*t) / "Steam/steamapps/common/Grand Theft Auto San Andreas"; }
    fs::path Lib() const { return (*t) / "lib"; }

    std::unique_ptr<TOkna> Start(const QStringList& argumenty = {}) {
        TUstawieniaStartu u;
        u.biblioteka = Lib();
        u.dane = test::KatalogDane();
        CzytajArgumenty(QStringList{"wozownia"} + argumenty, u);
        auto okna = std::make_unique<TOkna>(u);
        okna->formWozownia->show();
        return okna;
    }

  private slots:
    void initTestCase() {
        QVERIFY(UstawPolskiJezyk());
        t = std::make_unique<test::TymczasowyFolder>();
        // Nothing to be found by searching: an empty home, no Wine prefix.
        fs::create_directories((*t) / "dom");
        dom = qgetenv("HOME");
        prefiks = qgetenv("WINEPREFIX");
        qputenv("HOME", TekstSciezki((*t) / "dom").toUtf8());
        qunsetenv("WINEPREFIX");
        test::ZrobGre(GraA(), {"infernus"});
        test::ZapiszPlik(GraA() / "gta_sa.exe", "");
        test::ZrobGre(GraB(), {"infernus"});
        test::ZapiszPlik(GraB() / "gta-sa.exe", "");
        test::ZapiszPlik((*t) / "DE/Gameface/Binaries/Win64/SanAndreas.exe", "");
        fs::create_directories(Lib());
        QVERIFY(ZapamietajGre(Lib(), GraA()));
    }

    void cleanupTestCase() {
        qputenv("HOME", dom);
        if (!prefiks.isEmpty()) qputenv("WINEPREFIX", prefiks);
    }

    void zapamietanaBezPytaniaGraWygrywa() {
        {
            TLicznikPytan licznik;
            auto okna = Start();
            QCOMPARE(okna->formWozownia->KatalogGTA(), GraA());
            QCOMPARE(okna->formEdycjaDanychPoj->KatalogGTA(), GraA());
            QTest::qWait(100);
            QCOMPARE(licznik.pytania, 0);
        }
        {
            TLicznikPytan licznik;
            auto okna = Start({"--gra", TekstSciezki(GraB())});
            QCOMPARE(okna->formWozownia->KatalogGTA(), GraB());
            QCOMPARE(okna->formEdycjaDanychPoj->KatalogGTA(), GraB());
            QTest::qWait(100);
            QCOMPARE(licznik.pytania, 0);
        }
        // "--gra" is for one run: the choice stays.
        QCOMPARE(ZapamietanaGra(Lib()), GraA());
    }

    void menuZmieniaGreWszystkimOknom() {
        auto okna = Start();
        QCOMPARE(okna->formWozownia->KatalogGTA(), GraA());
        auto* akcja = okna->formWozownia->findChild<QAction*>("actWybierzGre");
        QVERIFY(akcja);

        // The remaster's executable: refused with why, asked again, then cancelled; nothing changes.
        QString komunikat;
        bool pytanoZnowu = false;
        test::OdpowiedzNaOkno([&](QWidget* okno) {
            auto* d = qobject_cast<QFileDialog*>(okno);
            QVERIFY(d);
            // Steam and Wine keep games in dot folders; both executables are offered.
            QVERIFY(d->filter().testFlag(QDir::Hidden));
            QVERIFY(d->nameFilters().first().contains("gta_sa.exe gta-sa.exe"));
            test::OdpowiedzNaOkno([&](QWidget* box) {
                if (auto* m = qobject_cast<QMessageBox*>(box)) komunikat = m->text();
                QTest::keyClick(box, Qt::Key_Escape);
                test::OdpowiedzNaOkno([&](QWidget* znowu) {
                    pytanoZnowu = qobject_cast<QFileDialog*>(znowu) != nullptr;
                    QTest::keyClick(znowu, Qt::Key_Escape);
                });
            });
            d->activateWindow(); // the focus in the file name box, as the player has it
            QVERIFY(QTest::qWaitForWindowActive(d));
            Wskaz(d, (*t) / "DE/Gameface/Binaries/Win64/SanAndreas.exe");
            static_cast<QDialog*>(d)->accept(); // QFileDialog hides its accept
        });
        akcja->trigger();
        QVERIFY2(komunikat.contains("Definitive Edition"), qPrintable(komunikat));
        QVERIFY(pytanoZnowu);
        QCOMPARE(okna->formWozownia->KatalogGTA(), GraA());
        QCOMPARE(ZapamietanaGra(Lib()), GraA());

        // The Steam build's gta-sa.exe: every window moves to it, and it is the one kept.
        test::OdpowiedzNaOkno([&](QWidget* okno) {
            auto* d = qobject_cast<QFileDialog*>(okno);
            QVERIFY(d);
            Wskaz(d, GraB() / "gta-sa.exe");
            static_cast<QDialog*>(d)->accept(); // QFileDialog hides its accept
        });
        akcja->trigger();
        QCOMPARE(okna->formWozownia->KatalogGTA(), GraB());
        QCOMPARE(okna->formEdycjaDanychPoj->KatalogGTA(), GraB());
        QVERIFY(fs::exists(GraB() / "wozo_backup/mod.dat"));
        QCOMPARE(ZapamietanaGra(Lib()), GraB());
        okna.reset();

        TLicznikPytan licznik;
        okna = Start();
        QCOMPARE(okna->formWozownia->KatalogGTA(), GraB());
        QCOMPARE(licznik.pytania, 0);
    }
};

QTEST_MAIN(TestWyborGry)
#include "test_wybor_gry.moc"

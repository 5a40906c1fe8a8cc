// The archive rebuild dialog opened from the main menu, on a game made in a temporary folder.
#include "PomocGui.h"
#include "core/img/RaportArchiwum.h"
#include "gui/Okna.h"
#include "gui/PrzebudujArchKod.h"
#include "gui/StronaPojazdow.h"
#include "gui/Zadanie.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

namespace {
// "Start", then the rebuild's end (its result shown) waited for: the click itself returns at once.
void Przebuduj(TformPrzebudujArch* d) {
    QSignalSpy koniec(d, &TformPrzebudujArch::zakonczono);
    d->btnStart->click();
    QTRY_COMPARE_WITH_TIMEOUT(koniec.count(), 1, 30000);
}
} // namespace

class TestPrzebudowaGui : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    std::unique_ptr<TOkna> okna;

    fs::path Gra() { return (*t) / "gra"; }
    void Uruchom(const fs::path& gra) { okna = test::UruchomOkna((*t) / "lib", gra); }

    // The dialog's state as the user sees it.
    struct TStan {
        QString archiwum, etykieta;
        bool start = false, anuluj = false;
        int postep = -1;
        bool operator==(const TStan&) const = default;
    };
    TStan Stan() {
        auto* d = okna->formPrzebudujArch;
        return {d->cboxArchiwum->currentText(), d->labInfo->text(), d->btnStart->isEnabled(),
                d->btnAnuluj->isEnabled(), d->gPostep->value()};
    }

  private slots:
    void initTestCase() { UstawPolskiJezyk(); }
    void init() { t = std::make_unique<test::TymczasowyFolder>(); }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    void przebudowaZMenu() {
        // gta3.img with dead space and its data out of directory order; player.img damaged (an entry
        // points past the end of the file).
        const auto pliki = test::PlikiTestowe(40);
        test::TOpcjeArchiwum opcje;
        opcje.przetasuj = true;
        opcje.martweSektory = 1;
        test::ZapiszArchiwum(Gra() / "models/gta3.img", pliki, opcje);
        std::string player = test::ZbudujArchiwum(test::PlikiTestowe(3));
        test::UstawWpis(player, 1, 500, 1);
        test::ZapiszPlik(Gra() / "models/player.img", player);
        Uruchom(Gra());

        auto* d = okna->formPrzebudujArch;
        QList<TStan> stany;
        std::shared_ptr<test::TOdpowiedzi> blad;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != d) return;
            stany << Stan();
            Przebuduj(d);
            stany << Stan();
            d->cboxArchiwum->setCurrentIndex(1); // player.img
            stany << Stan();
            blad = test::OdpowiadajNaKomunikaty({"OK"});
            Przebuduj(d);
            stany << Stan();
            d->btnAnuluj->click();
        });
        okna->formWozownia->Przebudujplikarchiwum1->trigger();

        QCOMPARE(d->windowTitle(), QString("Przebuduj archiwum"));
        QCOMPARE(stany.size(), 4);
        QCOMPARE(stany[0], (TStan{"gta3.img", "", true, true, 0}));
        QVERIFY2(QRegularExpression("^Czas operacji: \\d\\d:\\d\\d$").match(stany[1].etykieta).hasMatch(),
                 qPrintable(stany[1].etykieta));
        QVERIFY(!stany[1].start);
        QVERIFY(stany[1].anuluj);
        QCOMPARE(stany[1].postep, 40);
        QCOMPARE(stany[2], (TStan{"player.img", "", true, true, 0}));
        QCOMPARE(blad->okna.size(), 1);
        QCOMPARE(blad->okna[0].tytul, QString("Błąd"));
        QVERIFY(blad->okna[0].tekst.contains("player.img"));
        QCOMPARE(stany[3].etykieta, QString());
        QVERIFY(stany[3].start); // the archive is as it was: another try is possible
        QVERIFY(stany[3].anuluj);

        // gta3.img: compact, in directory order, every entry's data kept.
        const std::string gta3 = test::CzytajCalyPlik(Gra() / "models/gta3.img");
        QVERIFY(test::ArchiwumSpojne(gta3));
        const auto raport = RaportArchiwum(Gra() / "models/gta3.img");
        QCOMPARE(raport.wpisyNieWKolejnosci, 0);
        QCOMPARE(raport.martweMiejsce, std::uint64_t(0));
        for (const auto& p : pliki)
            QCOMPARE(test::DaneWpisu(gta3, p.nazwa), test::ZeraDoSektora(p.dane));
        // player.img: byte for byte as it was.
        QCOMPARE(test::CzytajCalyPlik(Gra() / "models/player.img"), player);
        QCOMPARE(test::PlikiWFolderze(Gra() / "models"),
                 std::vector<std::string>({"gta3.img", "player.img"}));

        // Shown again, the dialog starts afresh.
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != d) return;
            stany << Stan();
            d->reject();
        });
        okna->formWozownia->Przebudujplikarchiwum1->trigger();
        QCOMPARE(stany.last(), (TStan{"gta3.img", "", true, true, 0}));
    }

    // A large archive: the window keeps handling events during the copy and the flush, "Anuluj"
    // stops the rebuild and leaves the archive byte for byte as it was, and a second run completes.
    void dlugaPrzebudowaNieZamrazaOknaIDajeSieAnulowac() {
        std::vector<test::TPlikTestowy> pliki;
        for (int i = 0; i < 1500; ++i)
            pliki.push_back(
                {"plik" + std::to_string(i) + ".dff", std::string(48 * 1024, char('a' + i % 26))});
        test::TOpcjeArchiwum opcje;
        opcje.przetasuj = true;
        opcje.martweSektory = 1;
        test::ZapiszArchiwum(Gra() / "models/gta3.img", pliki, opcje);
        const std::string przed = test::CzytajCalyPlik(Gra() / "models/gta3.img");
        Uruchom(Gra());
        auto* d = okna->formPrzebudujArch;

        int tykniecia = 0;
        QTimer zegar;
        connect(&zegar, &QTimer::timeout, [&]() {
            if (TZadanie::TrwaJakiekolwiek()) ++tykniecia;
        });
        zegar.start(5);
        bool anuluj = true, anulowano = false;
        // At the first entries copied the user clicks "Anuluj", through the event system.
        connect(d->gPostep, &QProgressBar::valueChanged, [&](int v) {
            if (v > 0 && anuluj && !anulowano) {
                anulowano = true;
                QTest::mouseClick(d->btnAnuluj, Qt::LeftButton);
            }
        });
        QString poAnulowaniu, poPrzebudowie;
        bool startPoAnulowaniu = false;
        int tykniecPrzebudowy = 0;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != d) return;
            Przebuduj(d);
            poAnulowaniu = d->labInfo->text();
            // The two sentences wrap and fit in full, none cut off.
            QTRY_VERIFY(d->labInfo->height() >= d->labInfo->heightForWidth(d->labInfo->width()));
            startPoAnulowaniu = d->btnStart->isEnabled();
            anuluj = false;
            const int przed = tykniecia;
            Przebuduj(d);
            tykniecPrzebudowy = tykniecia - przed;
            poPrzebudowie = d->labInfo->text();
            d->btnAnuluj->click();
        });
        okna->formWozownia->Przebudujplikarchiwum1->trigger();

        QVERIFY(anulowano);
        QCOMPARE(poAnulowaniu, QString("Przebudowę przerwano. Archiwum pozostawiono bez zmian."));
        QVERIFY(startPoAnulowaniu);
        QVERIFY2(tykniecPrzebudowy >= 5, qPrintable(QString::number(tykniecPrzebudowy)));
        QVERIFY2(poPrzebudowie.startsWith("Czas operacji: "), qPrintable(poPrzebudowie));
        const std::string po = test::CzytajCalyPlik(Gra() / "models/gta3.img");
        QVERIFY(test::ArchiwumSpojne(po));
        QVERIFY(po.size() < przed.size());
        QCOMPARE(test::DaneWpisu(po, "plik1499.dff"), test::ZeraDoSektora(pliki.back().dane));
        QCOMPARE(test::PlikiWFolderze(Gra() / "models"), std::vector<std::string>({"gta3.img"}));
    }

    void anulowanieZostawiaArchiwumBajtWBajt() {
        std::vector<test::TPlikTestowy> pliki;
        for (int i = 0; i < 1200; ++i)
            pliki.push_back(
                {"plik" + std::to_string(i) + ".txd", std::string(48 * 1024, char('A' + i % 26))});
        test::TOpcjeArchiwum opcje;
        opcje.przetasuj = true;
        test::ZapiszArchiwum(Gra() / "models/gta3.img", pliki, opcje);
        const std::string przed = test::CzytajCalyPlik(Gra() / "models/gta3.img");
        Uruchom(Gra());
        // The offer after an installation: its progress window's "Anuluj" (or Esc) stops the rebuild.
        bool anulowano = false;
        QTimer zegar;
        connect(&zegar, &QTimer::timeout, [&]() {
            if (!TZadanie::TrwaJakiekolwiek() || anulowano) return;
            auto* w = QApplication::activeModalWidget();
            if (!w || w->windowTitle() != "Przebuduj archiwum") return;
            anulowano = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        zegar.start(1);
        std::optional<bool> przebudowano;
        PrzebudujZPostepem(okna->formWozownia.get(), Gra() / "models/gta3.img",
                           [&](bool udane) { przebudowano = udane; });
        QVERIFY(!przebudowano); // the end comes later, through the event loop
        QTRY_VERIFY_WITH_TIMEOUT(przebudowano.has_value(), 30000);
        QVERIFY(anulowano);
        QVERIFY(!*przebudowano);
        QCOMPARE(test::CzytajCalyPlik(Gra() / "models/gta3.img"), przed);
        QCOMPARE(test::PlikiWFolderze(Gra() / "models"), std::vector<std::string>({"gta3.img"}));
    }

    // Once every entry is copied only the flush is left: the gauge turns busy and says so.
    void postepPokazujeZapisNaDysk() {
        QProgressBar pasek;
        QLabel etykieta;
        PokazPostep(&pasek, &etykieta, {TEtap::Przebudowa, "gta3.img", 5, 10, "a.dff"});
        QCOMPARE(pasek.maximum(), 10);
        QCOMPARE(pasek.value(), 5);
        QCOMPARE(etykieta.text(), QString("Przebudowa: 5 z 10 wpisów…"));
        PokazPostep(&pasek, &etykieta, {TEtap::Przebudowa, "gta3.img", 10, 10, "b.dff"});
        QCOMPARE(pasek.maximum(), 0);
        QCOMPARE(etykieta.text(), QString("Zapisywanie na dysk…"));
    }

    void bezFolderuGryNicNieJestPrzebudowane() {
        // No game was found: an archive in the current folder is not the game's.
        test::TOpcjeArchiwum opcje;
        opcje.przetasuj = true;
        test::ZapiszArchiwum(Gra() / "models/gta3.img", test::PlikiTestowe(5), opcje);
        const std::string przed = test::CzytajCalyPlik(Gra() / "models/gta3.img");
        const fs::path poprzedni = fs::current_path();
        fs::current_path(Gra());
        Uruchom(fs::path());
        auto* d = okna->formPrzebudujArch;
        std::shared_ptr<test::TOdpowiedzi> blad;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != d) return;
            blad = test::OdpowiadajNaKomunikaty({"OK"});
            d->btnStart->click();
            d->btnAnuluj->click();
        });
        okna->formWozownia->Przebudujplikarchiwum1->trigger();
        fs::current_path(poprzedni);
        QCOMPARE(blad->okna.size(), 1);
        QCOMPARE(blad->okna[0].tytul, QString("Błąd"));
        QCOMPARE(test::CzytajCalyPlik(Gra() / "models/gta3.img"), przed);
    }
};

QTEST_MAIN(TestPrzebudowaGui)
#include "test_przebudowa_gui.moc"

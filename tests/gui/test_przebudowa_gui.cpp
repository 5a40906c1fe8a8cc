// The archive rebuild dialog opened from the main menu, on a game made in a temporary folder.
#include "PomocGui.h"
#include "core/img/RaportArchiwum.h"
#include "gui/Okna.h"
#include "gui/StronaPojazdow.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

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
            d->btnStart->click();
            stany << Stan();
            d->cboxArchiwum->setCurrentIndex(1); // player.img
            stany << Stan();
            blad = test::OdpowiadajNaKomunikaty({"OK"});
            d->btnStart->click();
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

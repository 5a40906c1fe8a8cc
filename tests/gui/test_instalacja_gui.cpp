// Installing a vehicle mod from the vehicles page ("Instaluj", "Instaluj jako"), undoing it from the
// history window, and the other-mod history's uninstall through the file replacement dialog, on a
// game made from the stock files in a temporary folder.
#include "PomocGui.h"
#include "common/Kodowanie.h"
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/VehIde.h"
#include "core/img/RaportArchiwum.h"
#include "core/img/ZamianaPlikow.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/library/Biblioteka.h"
#include "gui/Okna.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "gui/ZamienPlikiKod.h"
#include "platform/PlikWylaczny.h"
#include "support/ArchiwumTestowe.h"
#include "support/Historia.h"
#include "support/Pomoc.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

namespace {
const std::string kWpisIde =
    "560, sultan, sultan, car, SULTAN, SULTAN, null, executive, 4, 0, 0, -1, 0.7, 0.7, 1";
// The mod's handling.cfg line, which begins with SULTAN. Installing it as infernus must produce a
// line that starts with "INFERNUS", checked by rfind at position 0.
const std::string kWpisCfg =
    "SULTAN 1600.0 3400.0 2.4 0.0 0.1 -0.1 75 0.80 0.8 0.5 5 220.0 30.0 5.0 4 P 10.0 0.5 0 "
    "30.0 1.2 0.15 0.0 0.28 -0.20 0.5 0.3 0.25 0.60 35000 2800 4000002 1 1 0";
// The four data files that are read before an install or failed run and compared byte for byte
// afterwards. Each name is both a path under data/ and a key of the snapshot map.
const char* const kPlikiDanych[4] = {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"};

// Turns each list item into its text, adding " [ ]" when its check state is anything but Checked.
// Unchecked and PartiallyChecked items are therefore both marked: an unchecked "carcols.dat"
// becomes "carcols.dat [ ]". An expected list without markers means every item was checked when
// the dialog opened.
QStringList Pozycje(const QListWidget* l) {
    QStringList p;
    for (int i = 0; i < l->count(); ++i)
        p << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? "" : " [ ]");
    return p;
}
} // namespace

// Every slot runs against a fresh temporary folder made in init(), holding a game with three stock
// vehicles and a library with one vehicle mod. cleanup() drops the windows first and the folder
// after them.
class TestInstalacjaGui : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    // Reset before t in cleanup(), so the windows are gone before the folder they were started on
    // is removed.
    std::unique_ptr<TOkna> okna;
    // Filled in init() and written to mod/. Archive entries are compared against
    // test::ZeraDoSektora of these strings, and the 3000-byte dff makes the written entry longer
    // than the short txd.
    std::string dff, txd; // the mod's two files

    // The game folder inside the temporary folder; the library sits beside it in "lib".
    fs::path Gra() { return (*t) / "gra"; }
    TStronaPojazdow* Strona() { return okna->formWozownia->StronaPojazdow(); }
    // Reads a whole game file given relative to the game folder, such as "data/vehicles.ide".
    std::string Plik(const std::string& wzgledna) { return test::CzytajCalyPlik(Gra() / wzgledna); }
    // Reads the archive models/<archiwum> and returns the data of its entry `nazwa`, so tests can
    // compare single files inside gta3.img or player.img.
    std::string Wpis(const std::string& archiwum, const std::string& nazwa) {
        return test::DaneWpisu(Plik("models/" + archiwum), nazwa);
    }
    // The data store defaults to the "dane" folder next to the build's binaries.
    // brakOryginalnychWpisowZamykaDialog passes a trimmed copy instead.
    void Uruchom(const fs::path& dane = fs::path(WOZ_BIN_DIR) / "dane") {
        okna = test::UruchomOkna((*t) / "lib", Gra(), dane);
        // The vehicle list fills after start-up, so this polls until the single record written by
        // init() is listed before any test goes on.
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 1);
    }

    // What the installation dialog showed when it opened.
    struct TWidok {
        // tytul is the window title, cel the "Instaluj jako" label, and uwaga the warning text,
        // left empty while the warning label is hidden.
        QString tytul, cel, uwaga;
        // Both lists are rendered by Pozycje, so an item that is not fully checked carries " [ ]".
        QStringList wpisy, pliki;
        // True only when both lists accept input; the uninstall dialog shows them disabled.
        bool listyWlaczone = false;
    };
    // Answers the installation dialog when it opens: records it, applies `zmien` to its lists, and
    // presses its "Instaluj" (answering the summary and the rebuild offer with `przebuduj`) or its
    // "Anuluj". Returns the answered message boxes.
    std::shared_ptr<test::TOdpowiedzi> OdpowiedzInstalacji(TWidok* widok, const QString& przebuduj = "Nie",
                                                           bool instaluj = true,
                                                           std::function<void(TformInstaluj*)> zmien = {}) {
        // Everything is captured by value (the widok pointer, the answer, the flag and the
        // callback), so the handler still works when the dialog opens after this function has
        // returned.
        test::OdpowiedzNaOkno([=](QWidget* w) {
            auto* d = qobject_cast<TformInstaluj*>(w);
            // Other windows, such as the vehicle editor that opens before this dialog, are passed
            // over.
            if (!d) return;
            widok->tytul = d->windowTitle();
            widok->cel = d->labCel->text();
            // A hidden warning is recorded as an empty string, which lets tests compare it with
            // QString().
            widok->uwaga = d->labUwaga->isVisible() ? d->labUwaga->text() : QString();
            widok->wpisy = Pozycje(d->chlbInstWpisy);
            widok->pliki = Pozycje(d->chlbInstPliki);
            widok->listyWlaczone = d->chlbInstWpisy->isEnabled() && d->chlbInstPliki->isEnabled();
            // The callback runs before any button is pressed. It may edit the lists, close the
            // dialog or press Enter.
            if (zmien) zmien(d);
            // If the callback already closed the dialog or ran it with Enter, no button is clicked
            // a second time.
            if (!d->isVisible()) return;
            (instaluj ? d->btnInstaluj : d->btnAnuluj)->click();
        });
        // Message boxes only come from "Instaluj": the summary, then the rebuild offer.
        return test::OdpowiadajNaKomunikaty({"OK", przebuduj});
    }
    // Installs the mod through "Instaluj", answering the rebuild offer with "Nie".
    void Zainstaluj() {
        // The caller never inspects the dialog, but OdpowiedzInstalacji needs somewhere to record
        // it.
        TWidok widok;
        // The returned answers stay held until the click below, which runs the whole installation,
        // has returned.
        auto odp = OdpowiedzInstalacji(&widok);
        Strona()->btnInstaluj->click();
    }

  private slots:
    // The interface is switched to Polish once, since every expected title, label and message in
    // this file is Polish.
    void initTestCase() { UstawPolskiJezyk(); }
    void init() {
        t = std::make_unique<test::TymczasowyFolder>();
        // landstal is checked as untouched, sultan is the mod's own target, and infernus is the
        // target of "Instaluj jako".
        test::ZrobGre(Gra(), {"landstal", "sultan", "infernus"});
        // 3000 bytes of 'd'.
        dff = std::string(3000, 'd');
        txd = "tekstury modu";
        test::ZapiszPlik((*t) / "mod/sultan.dff", dff);
        test::ZapiszPlik((*t) / "mod/sultan.txd", txd);
        TNowyPojazd p;
        p.NazwaModu = "Sultan Turbo";
        p.NazwaGTA = "SULTAN";
        p.plikDFF = (*t) / "mod/sultan.dff";
        p.plikTXD = (*t) / "mod/sultan.txd";
        p.WpisIDE = kWpisIde;
        p.WpisCFG = kWpisCfg;
        // Writes record 0 into the library. This is the one row that Uruchom waits for.
        UtworzRekordPoj((*t) / "lib", 0, p);
    }
    // Windows first, then the temporary folder.
    void cleanup() {
        okna.reset();
        t.reset();
    }

    // Each row gives the answer to the rebuild offer that follows the summary.
    void instalujPiszeIOznacza_data() {
        QTest::addColumn<QString>("przebuduj");
        QTest::newRow("bez przebudowy") << "Nie";
        QTest::newRow("z przebudowa") << "Tak";
    }
    void instalujPiszeIOznacza() {
        QFETCH(QString, przebuduj);
        Uruchom();
        // Before anything is installed, the mod can be installed.
        QVERIFY(Strona()->btnInstaluj->isEnabled());
        const std::string carcols = Plik("data/carcols.dat"), carmods = Plik("data/carmods.dat");
        TWidok widok;
        // Greying the stock carcols.dat item leaves that file out, also once the dialog has been
        // minimised and brought back.
        auto odp = OdpowiedzInstalacji(&widok, przebuduj, true, [](TformInstaluj* d) {
            d->chlbInstWpisy->item(2)->setCheckState(Qt::PartiallyChecked);
            // A minimise and restore in between must keep the grey state, since the install still
            // skips carcols.dat.
            d->showMinimized();
            QTest::qWait(20);
            d->showNormal();
            QTest::qWait(20);
        });
        Strona()->btnInstaluj->click();

        QCOMPARE(widok.tytul, QString("Instaluj pojazd"));
        QCOMPARE(widok.cel, QString("Instaluj jako: sultan"));
        QCOMPARE(widok.uwaga, QString()); // nothing installed over sultan before
        // No " [ ]" markers appear, so all three entries start checked. carcols.dat is offered as
        // the stock entry.
        QCOMPARE(widok.wpisy, QStringList({"vehicles.ide", "handling.cfg", "carcols.dat - org. wpis GTA"}));
        QCOMPARE(widok.pliki, QStringList({"sultan.dff", "sultan.txd"}));
        QVERIFY(widok.listyWlaczone);
        // Two message boxes are expected: the summary (answered "OK") and the rebuild offer
        // (answered with przebuduj).
        QCOMPARE(odp->okna.size(), 2);
        QCOMPARE(odp->okna[0].tytul, QString("Informacja"));
        // The summary names only vehicles.ide and handling.cfg, because the greyed carcols.dat was
        // left out.
        QCOMPARE(odp->okna[0].tekst,
                 QString("Wykonane operacje\n\nWpisy do plików GTA:\n - vehicles.ide\n - handling.cfg"
                         "\n\nZamienione pliki:\n - sultan.dff\n - sultan.txd"));
        // The rebuild offer names the archive that was written.
        QVERIFY(odp->okna[1].tekst.contains("gta3.img"));
        QVERIFY(!okna->formInstaluj->isVisible());

        // The game: the mod's lines and files in, the replaced data backed up, the rest untouched.
        QVERIFY(Plik("data/vehicles.ide").find(kWpisIde + "\r\n") != std::string::npos);
        QVERIFY(Plik("data/handling.cfg").find(kWpisCfg + "\r\n") != std::string::npos);
        QCOMPARE(Plik("data/carcols.dat"), carcols);
        QCOMPARE(Plik("data/carmods.dat"), carmods);
        // The mod's files replace sultan's entries in gta3.img.
        QCOMPARE(Wpis("gta3.img", "sultan.dff"), test::ZeraDoSektora(dff));
        QCOMPARE(Wpis("gta3.img", "sultan.txd"), test::ZeraDoSektora(txd));
        // The neighbouring landstal entry keeps its stock data.
        QCOMPARE(Wpis("gta3.img", "landstal.dff"), test::DaneOryginalu("landstal.dff"));
        // The stock sultan files are kept in wozo_backup so they can be restored later.
        QCOMPARE(Plik("wozo_backup/sultan.dff"), test::DaneOryginalu("sultan.dff"));
        QCOMPARE(Plik("wozo_backup/sultan.txd"), test::DaneOryginalu("sultan.txd"));
        // Checks that the archive written in place is still consistent.
        QVERIFY(test::ArchiwumSpojne(Gra() / "models/gta3.img"));
        const auto raport = RaportArchiwum(Gra() / "models/gta3.img");
        // With the rebuild, entries are back in order and no dead space is left.
        if (przebuduj == "Tak") {
            QCOMPARE(raport.wpisyNieWKolejnosci, 0);
            QCOMPARE(raport.martweMiejsce, std::uint64_t(0));
        } else {
            // Without the rebuild, the report shows at least one entry out of order.
            QVERIFY(raport.wpisyNieWKolejnosci > 0);
        }
        // The history, the yellow lamp, and "Instaluj" off for an installed mod.
        const auto hist = CzytajInstDat(SciezkaInstDat(Gra())).rekordy;
        QCOMPARE(hist.size(), std::size_t(1));
        QCOMPARE(hist[0].NazwaModu, std::string("Sultan Turbo"));
        QCOMPARE(hist[0].NazwaGTA, std::string("sultan"));
        // Lamp state 1 is the installed mark.
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 1);
        // An installed mod cannot be installed again over the same vehicle, but it can still go
        // onto another one.
        QVERIFY(!Strona()->btnInstaluj->isEnabled());
        QVERIFY(Strona()->btnInstalujJako->isEnabled());
    }

    void instalujJakoInnyPojazd() {
        Uruchom();
        auto* edytor = okna->formEdycjaDanychPoj;
        QString strona, tytul, poczatkowy, znaleziony;
        bool okPoczatkowo = false;
        TWidok widok;
        std::shared_ptr<test::TOdpowiedzi> odp;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != edytor) return;
            // Records the tab the editor opened on; it must be the vehicle list tab.
            strona = edytor->pgctrlPliki->currentWidget()->objectName();
            tytul = edytor->windowTitle();
            poczatkowy =
                edytor->trvPojazdy2->currentItem() ? edytor->trvPojazdy2->currentItem()->text(0) : "";
            okPoczatkowo = edytor->btnOK->isEnabled();
            // Registered inside the editor's handler, so it catches the installation dialog that
            // OK opens next.
            odp = OdpowiedzInstalacji(&widok);
            // Typing "infe" moves the selection as each letter is typed.
            QTest::keyClicks(edytor->edSzukaj, "infe"); // "Auto" searches as letters are typed
            znaleziony =
                edytor->trvPojazdy2->currentItem() ? edytor->trvPojazdy2->currentItem()->text(0) : "";
            edytor->btnOK->click();
        });
        Strona()->btnInstalujJako->click();

        QCOMPARE(strona, QString("tbshListaPoj"));
        QCOMPARE(tytul, QString("Edytor ustawień pojazdów"));
        QCOMPARE(poczatkowy, QString("sultan"));
        QVERIFY(okPoczatkowo);
        QCOMPARE(znaleziony, QString("infernus"));
        QCOMPARE(widok.wpisy, QStringList({"vehicles.ide", "handling.cfg", "carcols.dat - org. wpis GTA"}));
        // The file names stay those of the mod's own vehicle, though they are written to
        // infernus's entries.
        QCOMPARE(widok.pliki, QStringList({"sultan.dff", "sultan.txd"})); // named after the mod's own vehicle
        QCOMPARE(widok.cel, QString("Instaluj jako: infernus"));          // the target is named

        // The expected rewritten lines are derived with the same functions from the editor's
        // store, then searched for in the game files.
        const auto& magazyn = edytor->Magazyn();
        const std::string ide = PrzepiszVehIde(magazyn, "infernus", kWpisIde);
        const std::string cfg = PrzepiszHandlCfg(magazyn, "infernus", kWpisCfg);
        QVERIFY(ide.find("infernus") != std::string::npos && ide != kWpisIde);
        QVERIFY(cfg.rfind("INFERNUS", 0) == 0);
        QVERIFY(Plik("data/vehicles.ide").find(ide + "\r\n") != std::string::npos);
        QVERIFY(Plik("data/handling.cfg").find(cfg + "\r\n") != std::string::npos);
        // The mod's original sultan line never reaches vehicles.ide.
        QVERIFY(Plik("data/vehicles.ide").find(kWpisIde) == std::string::npos); // sultan keeps its stock line
        QCOMPARE(Wpis("gta3.img", "infernus.dff"), test::ZeraDoSektora(dff));
        QCOMPARE(Wpis("gta3.img", "infernus.txd"), test::ZeraDoSektora(txd));
        // sultan's own entry keeps its stock data.
        QCOMPARE(Wpis("gta3.img", "sultan.dff"), test::DaneOryginalu("sultan.dff"));
        QCOMPARE(Plik("wozo_backup/infernus.dff"), test::DaneOryginalu("infernus.dff"));
        const auto hist = CzytajInstDat(SciezkaInstDat(Gra())).rekordy;
        QCOMPARE(hist.size(), std::size_t(1));
        QCOMPARE(hist[0].NazwaGTA, std::string("infernus"));
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 1);

        // Cancelling the picker installs nothing.
        test::OdpowiedzNaOkno([&](QWidget* w) {
            // Cancelling leaves no chosen vehicle, so no installation dialog opens and the history
            // keeps its single record.
            if (w == edytor) edytor->btnAnuluj->click();
        });
        Strona()->btnInstalujJako->click();
        QVERIFY(edytor->WybranyPojazd.empty());
        QCOMPARE(CzytajInstDat(SciezkaInstDat(Gra())).rekordy.size(), std::size_t(1));
    }

    // Another mod recorded over the target vehicle is named before anything is written; Enter
    // installs (the default button).
    void ostrzezenieOInnymModzieNaPojezdzie() {
        // A prior record on infernus under another mod's name. The warning must quote that name
        // and the vehicle.
        test::DopiszHistorie(Gra(), "Infernus Stary", "infernus", 45000.5);
        Uruchom();
        auto* edytor = okna->formEdycjaDanychPoj;
        TWidok widok;
        std::shared_ptr<test::TOdpowiedzi> odp;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != edytor) return;
            odp = OdpowiedzInstalacji(&widok, "Nie", true, [&](TformInstaluj* d) {
                // Nothing written yet while the warning is on screen.
                QCOMPARE(Wpis("gta3.img", "infernus.dff"), test::DaneOryginalu("infernus.dff"));
                d->chlbInstWpisy->setFocus();
                QTest::keyClick(d->chlbInstWpisy, Qt::Key_Return);
            });
            // Selects infernus in the editor's list, then confirms it with OK.
            edytor->PokazListe("infernus");
            edytor->btnOK->click();
        });
        Strona()->btnInstalujJako->click();
        QCOMPARE(widok.cel, QString("Instaluj jako: infernus"));
        // QVERIFY2 prints the warning text if it fails.
        QVERIFY2(widok.uwaga.contains("„Infernus Stary”") && widok.uwaga.contains("infernus"),
                 qPrintable(widok.uwaga));
        QVERIFY(!okna->formInstaluj->isVisible());
        QCOMPARE(Wpis("gta3.img", "infernus.dff"), test::ZeraDoSektora(dff)); // Enter installed it
        // The old record and the new one are both kept.
        QCOMPARE(CzytajInstDat(SciezkaInstDat(Gra())).rekordy.size(), std::size_t(2));
    }

    void odinstalujPrzywracaGre() {
        Uruchom();
        std::map<std::string, std::string> przed;
        // A snapshot of the four data files taken before the install. The uninstall must return
        // every byte.
        for (const char* p : kPlikiDanych)
            przed[p] = Plik(std::string("data/") + p);
        Zainstaluj();
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 1);

        auto* hist = okna->formInstalHist;
        QStringList wiersz, zaznaczony;
        bool odinstalujWlaczone = false;
        int wierszyPo = -1;
        QString liczbaPo;
        TWidok widok;
        std::shared_ptr<test::TOdpowiedzi> odp;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != hist) return;
            // Column 1 holds the mod's name and column 2 its target.
            if (auto* it = hist->lvHistInst->topLevelItem(0)) wiersz = QStringList{it->text(1), it->text(2)};
            // The record is already selected when the window opens, so Uninstall is enabled
            // without a click.
            for (auto* it : hist->lvHistInst->selectedItems())
                zaznaczony << it->text(1);
            odinstalujWlaczone = hist->actOdinstaluj->isEnabled();
            odp = OdpowiedzInstalacji(&widok);
            // Uninstall reuses the installation dialog, titled for restoring, and
            // OdpowiedzInstalacji presses its Instaluj.
            hist->btnOdinstaluj->click();
            wierszyPo = hist->lvHistInst->topLevelItemCount();
            liczbaPo = hist->labLiczba->text();
            hist->btnZakoncz->click();
        });
        Strona()->btnHistoriaInst->click();

        QCOMPARE(wiersz, QStringList({"Sultan Turbo", "sultan"}));
        QCOMPARE(zaznaczony, QStringList({"Sultan Turbo"}));
        QVERIFY(odinstalujWlaczone);
        QCOMPARE(widok.tytul, QString("Przywróć orginalny pojazd"));
        // Restoring lists all four stock entries, checked (no markers), with both lists disabled
        // so none can be left out.
        QCOMPARE(widok.wpisy, QStringList({"carmods.dat - org. wpis GTA", "vehicles.ide - org. wpis GTA",
                                           "handling.cfg - org. wpis GTA", "carcols.dat - org. wpis GTA"}));
        QCOMPARE(widok.pliki, QStringList({"sultan.dff", "sultan.txd"}));
        QVERIFY(!widok.listyWlaczone);
        // The record is removed from the window and the counter drops to zero.
        QCOMPARE(wierszyPo, 0);
        QCOMPARE(liczbaPo, QString("0"));

        // Byte for byte as before (the stock carmods.dat keeps its last line without a line end).
        for (const char* p : kPlikiDanych)
            QCOMPARE(Plik(std::string("data/") + p), przed[p]);
        QCOMPARE(Wpis("gta3.img", "sultan.dff"), test::DaneOryginalu("sultan.dff"));
        QCOMPARE(Wpis("gta3.img", "sultan.txd"), test::DaneOryginalu("sultan.txd"));
        QVERIFY(!fs::exists(Gra() / "wozo_backup/sultan.dff"));
        QVERIFY(!fs::exists(Gra() / "wozo_backup/sultan.txd"));
        // The history file stays in place but is empty.
        QCOMPARE(Plik("wozo_backup/inst.dat"), std::string());
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 0);
        // After the uninstall, the mod can be installed again.
        QVERIFY(Strona()->btnInstaluj->isEnabled());
    }

    void anulowaniePrzywracaniaNicNieZmienia() {
        Uruchom();
        Zainstaluj();
        // Snapshots of the history, vehicles.ide and gta3.img, taken after the install and before
        // the two cancelled restores.
        const std::string historia = Plik("wozo_backup/inst.dat"), ide = Plik("data/vehicles.ide");
        const std::string gta3 = Plik("models/gta3.img");
        auto* hist = okna->formInstalHist;
        // The first pass cancels with the Anuluj button, the second with the window's close box.
        for (bool zamknij : {false, true}) {
            int wierszyPo = -1;
            TWidok widok;
            test::OdpowiedzNaOkno([&](QWidget* w) {
                if (w != hist) return;
                // With instaluj false the dialog is cancelled, so the answers returned for message
                // boxes are not kept.
                OdpowiedzInstalacji(&widok, "Nie", false, [zamknij](TformInstaluj* d) {
                    if (zamknij) d->close(); // the frame's close box
                });
                hist->btnOdinstaluj->click();
                wierszyPo = hist->lvHistInst->topLevelItemCount();
                hist->btnZakoncz->click();
            });
            Strona()->btnHistoriaInst->click();
            QCOMPARE(widok.tytul, QString("Przywróć orginalny pojazd"));
            // After either way of cancelling, the record, the backups, the game files and the lamp
            // all remain.
            QCOMPARE(wierszyPo, 1);
            QCOMPARE(Plik("wozo_backup/inst.dat"), historia);
            QCOMPARE(Plik("data/vehicles.ide"), ide);
            QCOMPARE(Plik("models/gta3.img"), gta3);
            QVERIFY(fs::exists(Gra() / "wozo_backup/sultan.dff"));
            QVERIFY(fs::exists(Gra() / "wozo_backup/sultan.txd"));
            QCOMPARE(Strona()->Lista()[0].ikonaStanu, 1);
        }
    }

    void sortowanieKolumnHistorii() {
        // Three records; dates compare as text, so "03.01.2024" sorts before "10.12.2023".
        std::string inst;
        // Records are {value, mod name, target} and are written in this order, so the window first
        // lists Bravura, Admiral, Cheetah.
        for (const auto& r : std::vector<TRekordInst>{{45270.5, "Bravura", "bravura"},
                                                      {45294.5, "Admiral", "admiral"},
                                                      {45271.5, "Cheetah", "cheetah"}})
            inst += BajtyRekorduInst(r);
        // inst.dat is written directly with no backup files beside it, which leaves Uninstall
        // disabled.
        test::ZapiszPlik(Gra() / "wozo_backup/inst.dat", inst);
        Uruchom();
        auto* hist = okna->formInstalHist;
        QList<QStringList> kolejnosci;
        QList<QPair<int, Qt::SortOrder>> znaki;
        bool odinstalujWlaczone = true;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != hist) return;
            auto* naglowek = hist->lvHistInst->header();
            // Records the names in column 1 together with the header's sort column and order after
            // each step.
            auto zapisz = [&]() {
                QStringList k;
                for (int i = 0; i < hist->lvHistInst->topLevelItemCount(); ++i)
                    k << hist->lvHistInst->topLevelItem(i)->text(1);
                kolejnosci << k;
                znaki << qMakePair(naglowek->sortIndicatorSection(), naglowek->sortIndicatorOrder());
            };
            // Clicks 10 px inside the given section, at half the header's height, as a user would.
            auto kliknij = [&](int kolumna) {
                QTest::mouseClick(
                    naglowek->viewport(), Qt::LeftButton, {},
                    QPoint(naglowek->sectionViewportPosition(kolumna) + 10, naglowek->height() / 2));
                zapisz();
            };
            zapisz();
            hist->lvHistInst->topLevelItem(0)->setSelected(true);
            odinstalujWlaczone = hist->actOdinstaluj->isEnabled(); // no backup: cannot be undone
            // Clicks the name column three times (ascending, descending, ascending), then column
            // 0.
            for (int k : {1, 1, 1, 0})
                kliknij(k);
            hist->btnZakoncz->click();
        });
        Strona()->btnHistoriaInst->click();

        QVERIFY(!odinstalujWlaczone);
        const QStringList plikowa = {"Bravura", "Admiral", "Cheetah"},
                          rosnaco = {"Admiral", "Bravura", "Cheetah"},
                          malejaco = {"Cheetah", "Bravura", "Admiral"},
                          dataTekstem = {"Admiral", "Bravura", "Cheetah"};
        // The start keeps file order even though the indicator already shows column 0 ascending.
        // The next three lists follow the name clicks, and the last one follows column 0.
        QCOMPARE(kolejnosci, QList<QStringList>({plikowa, rosnaco, malejaco, rosnaco, dataTekstem}));
        QCOMPARE(znaki, (QList<QPair<int, Qt::SortOrder>>{{0, Qt::AscendingOrder},
                                                          {1, Qt::AscendingOrder},
                                                          {1, Qt::DescendingOrder},
                                                          {1, Qt::AscendingOrder},
                                                          {0, Qt::AscendingOrder}}));
    }

    void bezWyboruNieMaCzegoInstalowac() {
        Uruchom();
        QList<bool> wlaczony;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            auto* d = qobject_cast<TformInstaluj*>(w);
            if (!d) return;
            // The first entry is taken while every item is still as opened, so Instaluj is
            // enabled.
            wlaczony << d->btnInstaluj->isEnabled();
            for (auto* l : {d->chlbInstWpisy, d->chlbInstPliki})
                for (int i = 0; i < l->count(); ++i)
                    l->item(i)->setCheckState(i % 2 ? Qt::Unchecked : Qt::PartiallyChecked);
            wlaczony << d->btnInstaluj->isEnabled();
            d->btnInstaluj->click(); // nothing to write: no record of an installation that changed nothing
            // A single checked file is enough to enable Instaluj again; the dialog is then
            // cancelled.
            d->chlbInstPliki->item(1)->setCheckState(Qt::Checked);
            wlaczony << d->btnInstaluj->isEnabled();
            d->btnAnuluj->click();
        });
        Strona()->btnInstaluj->click();
        QCOMPARE(wlaczony, QList<bool>({true, false, true}));
        // No history file is created, and the lamp stays off.
        QVERIFY(!fs::exists(SciezkaInstDat(Gra())));
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 0);
    }

    void brakOryginalnychWpisowZamykaDialog() {
        // The store without carcols.org: the dialog cannot complete its list, and writes nothing.
        fs::copy(fs::path(WOZ_BIN_DIR) / "dane", (*t) / "dane");
        fs::remove((*t) / "dane/carcols.org");
        Uruchom((*t) / "dane");
        const std::string ide = Plik("data/vehicles.ide");
        auto blad = test::OdpowiadajNaKomunikaty({"OK"});
        // Instead of the dialog, one error naming carcols.org appears, answered "OK".
        Strona()->btnInstaluj->click();
        QCOMPARE(blad->okna.size(), 1);
        QCOMPARE(blad->okna[0].tytul, QString("Błąd"));
        QVERIFY(blad->okna[0].tekst.contains("carcols.org"));
        // The dialog reports no installation and its entry list is left empty.
        QVERIFY(!okna->formInstaluj->Zainstalowano);
        QCOMPARE(okna->formInstaluj->chlbInstWpisy->count(), 0);
        QCOMPARE(Plik("data/vehicles.ide"), ide);
        QVERIFY(!fs::exists(SciezkaInstDat(Gra())));
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 0);
    }

    void zablokowaneArchiwumNicNieZmienia() {
        Uruchom();
        std::map<std::string, std::string> przed;
        for (const char* p : kPlikiDanych)
            przed[p] = Plik(std::string("data/") + p);
        const std::string gta3 = Plik("models/gta3.img");
        bool otwartyPoBledzie = false;
        std::shared_ptr<test::TOdpowiedzi> blad;
        {
            // Holds gta3.img open exclusively only inside this block. After the brace it is
            // released, so the checks below can read the file.
            TPlikWylaczny gra(Gra() / "models/gta3.img",
                              TPlikWylaczny::Tryb::OdczytZapis); // the running game
            test::OdpowiedzNaOkno([&](QWidget* w) {
                auto* d = qobject_cast<TformInstaluj*>(w);
                if (!d) return;
                blad = test::OdpowiadajNaKomunikaty({"OK"});
                d->btnInstaluj->click();
                // The writes end off the interface thread; the error comes with their end.
                QTRY_COMPARE_WITH_TIMEOUT(blad->okna.size(), qsizetype(1), 20000);
                // The dialog stays open after the error, and is then cancelled.
                otwartyPoBledzie = d->isVisible();
                d->btnAnuluj->click();
            });
            Strona()->btnInstaluj->click();
        }
        // The failed run leaves no history, no change in any data file or in gta3.img, no backup
        // and no lamp.
        QCOMPARE(blad->okna.size(), 1);
        QCOMPARE(blad->okna[0].tytul, QString("Błąd"));
        QVERIFY(blad->okna[0].tekst.contains("gta3.img"));
        QVERIFY(otwartyPoBledzie);
        QVERIFY(!okna->formInstaluj->Zainstalowano);
        QVERIFY(!fs::exists(SciezkaInstDat(Gra())));
        for (const char* p : kPlikiDanych)
            QCOMPARE(Plik(std::string("data/") + p), przed[p]);
        QCOMPARE(Plik("models/gta3.img"), gta3);
        QVERIFY(!fs::exists(Gra() / "wozo_backup/sultan.dff"));
        QCOMPARE(Strona()->Lista()[0].ikonaStanu, 0);
    }

    void odinstalowanieInnegoModu() {
        // An other mod installed by the core: two files of player.img, one of gta3.img.
        test::ZapiszPlik((*t) / "inny/torso.dff", "nowy tors");
        test::ZapiszPlik((*t) / "inny/legs.txd", "nowe nogi");
        test::ZapiszPlik((*t) / "inny/bar_gate.dff", "nowa brama");
        std::vector<TPlikDoWstawienia> pliki = {{"torso.dff", (*t) / "inny/torso.dff"},
                                                {"legs.txd", (*t) / "inny/legs.txd"},
                                                {"bar_gate.dff", (*t) / "inny/bar_gate.dff"}};
        // Creates the other-mod history before the first record is added to it.
        UtworzModDat(Gra());
        // The flag vector has one entry per archive. The dialog later shows exactly gta3.img and
        // player.img checked.
        auto w = ZamienPliki(Gra(), pliki, {true, true, false, false}, false);
        QCOMPARE(w.zamienione.size(), std::size_t(3));
        // Records "Tatuaze" with the three replaced files. The window shows it with a count of 3.
        DopiszModDat(Gra(), "Tatuaze", {1, 1, 0, 0}, w.zamienione, 45000.0);
        Uruchom();

        auto* hist = okna->formInstalHist;
        auto* zp = okna->formZamienPliki;
        QStringList wiersz, pozycjeDialogu, archiwa, tytulIPrzycisk;
        bool archiwaWylaczone = true, daSieOdznaczyc = false;
        int wierszyPoAnulowaniu = -1, wierszyPo = -1;
        QString przycisk;
        std::shared_ptr<test::TOdpowiedzi> odp;
        // Switches the history window to other-mod records, whose column 2 is headed "Zmienionych
        // plików".
        hist->RodzajHistorii = "mod";
        test::OdpowiedzNaOkno([&](QWidget* okno) {
            if (okno != hist) return;
            wiersz = QStringList{hist->lvHistInst->headerItem()->text(2),
                                 hist->lvHistInst->topLevelItem(0)->text(1),
                                 hist->lvHistInst->topLevelItem(0)->text(2)};
            hist->lvHistInst->topLevelItem(0)->setSelected(true);
            // Escape before the run: nothing happens.
            test::OdpowiedzNaOkno([&](QWidget* d) {
                // Escape closes the dialog before it runs, so the record is still listed
                // afterwards.
                if (d == zp) QTest::keyClick(zp, Qt::Key_Escape);
            });
            hist->btnOdinstaluj->click();
            wierszyPoAnulowaniu = hist->lvHistInst->topLevelItemCount();
            // Then the run, and "Zamknij".
            test::OdpowiedzNaOkno([&](QWidget* d) {
                if (d != zp) return;
                // In uninstall mode the dialog is titled "Odinstaluj mod" and its button reads
                // "Odinstaluj".
                tytulIPrzycisk = QStringList{zp->windowTitle(), zp->btnInstaluj->text()};
                for (int i = 0; i < zp->lvPliki->topLevelItemCount(); ++i) {
                    pozycjeDialogu << zp->lvPliki->topLevelItem(i)->text(0);
                    // Becomes true if any listed file can be checked or unchecked. It must stay
                    // false, since every backup goes back.
                    daSieOdznaczyc =
                        daSieOdznaczyc || (zp->lvPliki->topLevelItem(i)->flags() & Qt::ItemIsUserCheckable);
                }
                for (auto* c : zp->chboxArch) {
                    if (c->isChecked()) archiwa << c->text();
                    // The archive boxes are shown but locked.
                    archiwaWylaczone = archiwaWylaczone && !c->isEnabled();
                }
                odp = test::OdpowiadajNaKomunikaty({"Nie", "Nie"});
                zp->btnInstaluj->click();
                // The cancel button reading "Zamknij" marks the end of the run. It is polled
                // because the run goes on off the interface thread.
                QTRY_COMPARE_WITH_TIMEOUT(zp->btnAnuluj->text(), QString("Zamknij"), 20000);
                // Minimising and restoring must not reset the completed run, so the button still
                // reads "Zamknij".
                zp->showMinimized(); // and back: the run stays completed
                QTest::qWait(20);
                zp->showNormal();
                QTest::qWait(20);
                przycisk = zp->btnAnuluj->text();
                zp->btnAnuluj->click();
            });
            hist->btnOdinstaluj->click();
            wierszyPo = hist->lvHistInst->topLevelItemCount();
            hist->btnZakoncz->click();
        });
        // The history window is opened directly, not from a page button.
        okna->formInstalHist->exec();

        QCOMPARE(wiersz, QStringList({"Zmienionych plików", "Tatuaze", "3"}));
        QCOMPARE(wierszyPoAnulowaniu, 1);
        // The files are listed in alphabetical order, not in the order they were recorded.
        QCOMPARE(pozycjeDialogu, QStringList({"bar_gate.dff", "legs.txd", "torso.dff"}));
        QCOMPARE(archiwa, QStringList({"gta3.img", "player.img"}));
        QVERIFY(archiwaWylaczone);
        QCOMPARE(przycisk, QString("Zamknij"));
        QVERIFY(!zp->PozycjaHistorii); // not carried over to the next installation
        QCOMPARE(tytulIPrzycisk, QStringList({"Odinstaluj mod", "Odinstaluj"}));
        QVERIFY(!daSieOdznaczyc); // every backup goes back
        QCOMPARE(wierszyPo, 0);
        // Compared with its exact 10 bytes. The length is passed to std::string so the embedded
        // zero bytes are kept.
        QCOMPARE(Plik("wozo_backup/mod.dat"), std::string("wozo_bm\0\0\0", 10));
        QCOMPARE(Wpis("player.img", "torso.dff"), test::DaneOryginalu("torso.dff"));
        QCOMPARE(Wpis("player.img", "legs.txd"), test::DaneOryginalu("legs.txd"));
        QCOMPARE(Wpis("gta3.img", "bar_gate.dff"), test::DaneOryginalu("bar_gate.dff"));
        // Each backup is removed once it has been restored.
        for (const char* n : {"torso.dff", "legs.txd", "bar_gate.dff"})
            QVERIFY(!fs::exists(Gra() / "wozo_backup" / n));
    }

    void brakujacyPlikInnegoModuNicNieZmienia() {
        // player.img's source file is missing: the run is refused before gta3.img is written.
        test::ZapiszPlik((*t) / "inny/bar_gate.dff", "nowa brama");
        Uruchom();
        const std::string gta3 = Plik("models/gta3.img");
        auto* zp = okna->formZamienPliki;
        // The second source file does not exist, while bar_gate.dff does.
        zp->UstawPliki({{"bar_gate.dff", (*t) / "inny/bar_gate.dff"}, {"torso.dff", (*t) / "inny/brak.dff"}});
        zp->UstawArchiwa(true, {});
        zp->NazwaModu = "Brama";
        zp->PozycjaHistorii.reset();
        QStringList oznaczone;
        // Records every lamp change the dialog asks for. None may happen when the run is refused.
        zp->UstawStanModu = [&](int stan, const std::string& nazwa) {
            oznaczone << QString::number(stan) + " " + Tekst(nazwa);
        };
        std::shared_ptr<test::TOdpowiedzi> blad;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != zp) return;
            blad = test::OdpowiadajNaKomunikaty({"OK"});
            zp->btnInstaluj->click();
            QTRY_COMPARE_WITH_TIMEOUT(blad->okna.size(), qsizetype(1), 20000);
            zp->btnAnuluj->click();
        });
        // The dialog is run directly, without a page.
        zp->exec();
        // Cleared because the callback holds a reference to oznaczone, a local that ends with this
        // function.
        zp->UstawStanModu = nullptr;

        QCOMPARE(blad->okna.size(), 1);
        QCOMPARE(blad->okna[0].tytul, QString("Błąd"));
        // The error names the missing source file.
        QVERIFY(blad->okna[0].tekst.contains("brak.dff"));
        QVERIFY(!zp->Odinstalowano);
        // gta3.img is not written, although its own file was present.
        QCOMPARE(Plik("models/gta3.img"), gta3);
        QVERIFY(CzytajModDat(Gra()).rekordy.empty());
        QVERIFY(oznaczone.isEmpty());
        QVERIFY(!fs::exists(Gra() / "wozo_backup/bar_gate.dff"));
    }

    // The other-mod dialog says what it will do from its first showing: Enter runs it, a file no
    // archive holds says so in words (not only by its red icon), uninstalling is titled as such.
    void dialogInnegoModuMowiCoZrobi() {
        Uruchom();
        auto* zp = okna->formZamienPliki;
        TZamianaModu z;
        z.pliki = {{"bar_gate.dff", (*t) / "a.dff"}, {"brak.dff", (*t) / "b.dff"}};
        // The second file is marked as found in no archive.
        z.pliki[1].stan = TStanPliku::NieZnaleziony;
        z.wszystkie = true;
        z.NazwaModu = "Brama";
        // In install mode the title is "Instaluj mod" and Instaluj is the default button, so Enter
        // runs it.
        zp->UstawInstalacje(z);
        QCOMPARE(zp->windowTitle(), QString("Instaluj mod"));
        QVERIFY(zp->btnInstaluj->isDefault());
        QTreeWidgetItem* brak = zp->lvPliki->findItems("brak.dff", Qt::MatchExactly).value(0);
        QVERIFY(brak);
        // The missing file's state is given as text in column 1 and as its tooltip.
        QVERIFY(brak->text(1).contains("Nie znaleziono pliku w archiwach gry"));
        QVERIFY(brak->toolTip(0).contains("Nie znaleziono pliku w archiwach gry"));
        // A file that was found has no tooltip.
        QVERIFY(zp->lvPliki->findItems("bar_gate.dff", Qt::MatchExactly).value(0)->toolTip(0).isEmpty());
        TPrzywrocenieModu p;
        p.pliki = z.pliki;
        // The same files set up for uninstalling change the title and the button text.
        zp->UstawOdinstalowanie(0, "Brama", p);
        QCOMPARE(zp->windowTitle(), QString("Odinstaluj mod"));
        QCOMPARE(zp->btnInstaluj->text(), QString("Odinstaluj"));
        zp->PozycjaHistorii.reset();
    }

    void bezFolderuGryNicNieJestRuszane() {
        // No game was found at start-up: a game in the current folder must not be taken for it.
        const fs::path poprzedni = fs::current_path();
        // The current folder becomes the game folder, and an empty game path is passed to
        // start-up.
        fs::current_path(Gra());
        okna = test::UruchomOkna((*t) / "lib", fs::path());
        // The library still loads its one vehicle without a game.
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 1);
        const std::string gta3 = Plik("models/gta3.img"), ide = Plik("data/vehicles.ide");

        // One error for each of the two install buttons. The first names gta_sa.exe.
        auto bledy = test::OdpowiadajNaKomunikaty({"OK", "OK"});
        Strona()->btnInstaluj->click();
        Strona()->btnInstalujJako->click();
        int wierszy = -1;
        test::OdpowiedzNaOkno([&](QWidget* w) {
            if (w != okna->formInstalHist) return;
            wierszy = okna->formInstalHist->lvHistInst->topLevelItemCount();
            okna->formInstalHist->btnZakoncz->click();
        });
        Strona()->btnHistoriaInst->click();
        // The current folder is restored before the checks, since a failing QCOMPARE returns from
        // the slot at once.
        fs::current_path(poprzedni);

        QCOMPARE(bledy->okna.size(), 2);
        QCOMPARE(bledy->okna[0].tytul, QString("Błąd"));
        QVERIFY(bledy->okna[0].tekst.contains("gta_sa.exe"));
        // "Instaluj jako" stops at the error, and the vehicle editor never opens.
        QVERIFY(!okna->formEdycjaDanychPoj->isVisible());
        // The history window lists nothing.
        QCOMPARE(wierszy, 0);
        QCOMPARE(Plik("models/gta3.img"), gta3);
        QCOMPARE(Plik("data/vehicles.ide"), ide);
        // The game folder's files are untouched, and no backup folder is created in it.
        QVERIFY(!fs::exists(Gra() / "wozo_backup"));
    }
};

// Builds the application and runs the private slots, with init() and cleanup() around each test.
// The .moc include is needed because the Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(TestInstalacjaGui)
#include "test_instalacja_gui.moc"

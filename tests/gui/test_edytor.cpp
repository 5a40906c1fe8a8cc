// The data editor's entry pages and colour page, opened from the vehicles page's E and T buttons:
// what each page shows, what its save stores in the mod's record (edit) or writes into the game
// (test), the refused values, and the new palette colour.
#include "PomocGui.h"
#include "common/Linie.h"
#include "core/gamedata/Carcols.h"
#include "core/gamedata/HandlCfg.h"
#include "core/gamedata/VehIde.h"
#include "core/library/Biblioteka.h"
#include "core/library/RekordPoj.h"
#include "gui/EdycjaDanychKod.h"
#include "gui/EdycjaDanychKolory.h"
#include "gui/EdycjaDanychWpisy.h"
#include "gui/Okna.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "support/Pomoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

namespace {
// The mod's vehicles.ide entry that init stores in the record; the edit tests split it with
// PodzielVehIde, replace single fields and compare the rejoined text with what was saved.
const std::string kWpisIde =
    "560, sultan, sultan, car, SULTAN, SULTAN, null, executive, 4, 0, 0, -1, 0.7, 0.7, 1";
// The mod's handling.cfg entry; handlCfgTestPiszeGreNieRekord replaces field 1 (1600.0 becomes
// 1999.0) and looks for the rejoined line in the game's handling.cfg.
const std::string kWpisCfg =
    "SULTAN 1600.0 3400.0 2.4 0.0 0.1 -0.1 75 0.80 0.8 0.5 5 220.0 30.0 5.0 4 P 10.0 0.5 0 "
    "30.0 1.2 0.15 0.0 0.28 -0.20 0.5 0.3 0.25 0.60 35000 2800 4000002 1 1 0";
// Indices into the vehicles page's E and T button arrays for the three editor pages; przyciskiEiT
// shows a fourth button exists but stays disabled for this record.
enum { kVehIde = 0, kHandlCfg = 1, kCarcols = 2 };
} // namespace

// Each test gets a fresh temporary folder with a game holding the sultan and a library with one
// vehicle record, made in init; the windows are built only when a test calls Uruchom and are
// destroyed in cleanup before the folder.
class TestEdytor : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    // Built only by Uruchom, so a test that rewrites the record or removes a game file does it
    // before the windows read them.
    std::unique_ptr<TOkna> okna;

    fs::path Gra() { return (*t) / "gra"; }
    fs::path Lib() { return (*t) / "lib"; }
    TStronaPojazdow* Strona() { return okna->formWozownia->StronaPojazdow(); }
    TformEdycjaDanychPoj* Edytor() { return okna->formEdycjaDanychPoj; }
    std::string Plik(const std::string& wzgledna) { return test::CzytajCalyPlik(Gra() / wzgledna); }
    // Reads the record from disk on every call, so a comparison sees what a save actually wrote
    // rather than the list's copy.
    TRekordPoj Rekord() { return CzytajRekordPoj(SciezkaRekordu(Lib(), TRodzajModow::Pojazdy, 1)); }

    void Uruchom() {
        // QTRY_COMPARE keeps the event loop running until the list holds the one record, so no
        // test clicks a button before the list is filled.
        okna = test::UruchomOkna(Lib(), Gra());
        QTRY_COMPARE(Strona()->lvPojazdy->rowCount(), 1);
    }
    // Clicks E (test false) or T of row k and runs `wEdytorze` once the editor is up.
    void Otworz(int k, bool test, std::function<void()> wEdytorze) {
        // Stays false if the click opened something else instead, such as a refusal message, and
        // the QVERIFY below then fails.
        bool otwarty = false;
        // The handler ignores every window but the editor, runs the test's steps inside the modal
        // dialog, and rejects the editor if those steps left it open, so the click returns.
        test::OdpowiedzNaOkno([&, wEdytorze](QWidget* w) {
            if (w != Edytor()) return;
            otwarty = true;
            wEdytorze();
            if (Edytor()->isVisible()) Edytor()->reject();
        });
        (test ? Strona()->btnTestujWpis : Strona()->btnEdytujWpis)[static_cast<std::size_t>(k)]->click();
        QVERIFY(otwarty);
        // Whether the editor closed through its own save or through the reject above, it must be
        // hidden once the click returns.
        QVERIFY(!Edytor()->isVisible());
    }

  private slots:
    // The compared window titles, button labels and messages are the Polish texts.
    void initTestCase() { UstawPolskiJezyk(); }
    void init() {
        t = std::make_unique<test::TymczasowyFolder>();
        test::ZrobGre(Gra(), {"sultan"});
        TNowyPojazd p;
        p.NazwaModu = "Sultan Turbo";
        p.NazwaGTA = "SULTAN";
        p.WpisIDE = kWpisIde;
        p.WpisCFG = kWpisCfg;
        // Two colour pairs, 34,14 and 1,1, which the colour tests list, change and delete.
        p.WpisCC = "sultan, 34,14, 1,1";
        UtworzRekordPoj(Lib(), 0, p);
    }
    void cleanup() {
        // Windows first, so nothing that reads the temporary folder outlives it.
        okna.reset();
        t.reset();
    }

    // The store is read in the background; a store that cannot be read is reported once it has
    // been tried, without anyone asking for it, and the editor goes on without it.
    void nieczytelnyMagazynZgloszonyPoStarcie() {
        QString tekst;
        // Set up before the editor is made, because the report comes by itself once the background
        // reading fails.
        test::KliknijWKomunikacie("OK", &tekst);
        TformEdycjaDanychPoj edytor((*t) / "brak-danych", nullptr, true);
        QSignalSpy gotowy(&edytor, &TformEdycjaDanychPoj::MagazynGotowy);
        // Polls the event loop until the message has been answered; the failed reading is reported
        // without any call from the test.
        QTRY_VERIFY(!tekst.isEmpty());
        QCOMPARE(gotowy.count(), 1); // said for a failed reading too
        QVERIFY(!edytor.MaMagazyn());
        // With no store, the type of a vehicle stays -1 and the vehicle tree stays empty.
        QCOMPARE(edytor.TypPojazdu("sultan"), -1);
        QCOMPARE(edytor.trvPojazdy2->topLevelItemCount(), 0);
    }

    // The type of a vehicle is never waited for: -1 until the store has been taken in, which happens
    // on the interface thread and is told once through MagazynGotowy. An action that needs the store
    // continues after it, never inside the call that asked.
    void magazynGotowyPrzezSygnal() {
        TformEdycjaDanychPoj edytor(fs::path(WOZ_BIN_DIR) / "dane", nullptr, true);
        QSignalSpy gotowy(&edytor, &TformEdycjaDanychPoj::MagazynGotowy);
        bool dalej = false;
        // Queued while the store is not yet taken in; the lambda checks MaMagazyn so the test
        // proves the action runs only after the store is in place.
        edytor.GdyMagazynGotowy(&edytor, [&]() { dalej = edytor.MaMagazyn(); });
        // Not taken in before the event loop has run, however fast the reading was.
        QCOMPARE(edytor.TypPojazdu("sultan"), -1);
        QCOMPARE(gotowy.count(), 0);
        QTRY_COMPARE(gotowy.count(), 1);
        QTRY_VERIFY(dalej);
        QVERIFY(edytor.TypPojazdu("sultan") >= 0);
        QVERIFY(edytor.trvPojazdy2->topLevelItemCount() > 0);
        bool odRazu = false;
        edytor.GdyMagazynGotowy(&edytor, [&]() { odRazu = true; });
        QVERIFY(odRazu); // once read, the action goes on at once
        // A further pass of the event loop emits no second MagazynGotowy: the signal is sent once.
        QCoreApplication::processEvents();
        QCOMPARE(gotowy.count(), 1);
    }

    // The stock values show whole, and Tab reaches the pick-list buttons in the page's order.
    void wartosciCaleIPrzyciskiWyboruWTab() {
        Uruchom();
        auto* e = Edytor();
        QVERIFY(e->MaMagazyn());
        // Three vehicles of different kinds; for each, every stock field's text plus 4 pixels must
        // fit the field's width on both pages.
        for (const char* poj : {"sultan", "bf400", "tram"}) {
            e->PokazVehIde("", poj);
            e->PokazHandlCfg("", poj);
            for (auto* strona : {e->tbshVehId, e->tbshHandCfg})
                for (auto* pole : strona->edOrg)
                    QVERIFY2(pole->fontMetrics().horizontalAdvance(pole->text()) + 4 <= pole->width(),
                             qPrintable(pole->objectName() + ": " + pole->text()));
        }
        auto* s = e->tbshVehId;
        // Walks the focus chain past widgets that take no Tab focus; the do-while always moves at
        // least one step.
        auto nastepny = [](QWidget* w) {
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        QCOMPARE(nastepny(s->btnTyp), static_cast<QWidget*>(s->btnAnims));
        QCOMPARE(nastepny(s->btnAnims), static_cast<QWidget*>(s->btnClass));
        QCOMPARE(nastepny(s->btnClass), static_cast<QWidget*>(s->edMod[8]));
    }

    void przyciskiEiT() {
        Uruchom();
        for (int k = 0; k < 4; ++k) {
            // With the one row selected, the first three E and T buttons are on and the fourth is
            // off.
            QCOMPARE(Strona()->btnEdytujWpis[k]->isEnabled(), k < 3);
            QCOMPARE(Strona()->btnTestujWpis[k]->isEnabled(), k < 3);
        }
        Strona()->lvPojazdy->clearSelection();
        // After the selection is cleared, AktualizujPrzyciski turns all eight buttons off.
        Strona()->AktualizujPrzyciski();
        for (int k = 0; k < 4; ++k)
            QVERIFY(!Strona()->btnEdytujWpis[k]->isEnabled() && !Strona()->btnTestujWpis[k]->isEnabled());
    }

    void vehIdeEdycjaZapisujeRekord() {
        Uruchom();
        // Snapshot of the game's file, to show that saving in edit mode leaves the game untouched.
        const std::string gra = Plik("data/vehicles.ide");
        QString tytul, zrodlo, idOrg, przycisk;
        // Each flag starts at the opposite of its expected value, so a callback that never ran
        // cannot pass.
        bool idPogrubiony = true, frqPogrubiony = false, frqPoZmianie = true;
        Otworz(kVehIde, false, [&]() {
            auto* s = Edytor()->tbshVehId;
            tytul = Edytor()->windowTitle();
            zrodlo = s->pnZrodlo->text();
            idOrg = s->edOrg[0]->text();
            przycisk = s->btnOK->text();
            // A mod value that differs from the stock one beside it is bold.
            idPogrubiony = s->edMod[0]->font().bold();
            frqPogrubiony = s->edMod[8]->font().bold(); // the mod's 4 against the stock 7
            // The anims pick list puts exactly the chosen text into the box.
            s->btnAnims->click();
            QVERIFY(s->lboxWybor->isVisible());
            auto trafione = s->lboxWybor->findItems("BF_injection", Qt::MatchExactly);
            QCOMPARE(trafione.size(), 1);
            // Clicks the centre of the item's rectangle in the list's viewport, as a user would
            // pick it.
            QTest::mouseClick(s->lboxWybor->viewport(), Qt::LeftButton, {},
                              s->lboxWybor->visualItemRect(trafione.first()).center());
            QVERIFY(!s->lboxWybor->isVisible());
            QCOMPARE(s->edMod[6]->text(), QString("BF_injection"));
            s->edMod[8]->setText("7");
            // Field 8 set to 7 now equals the stock 7 beside it, so its bold must go off.
            frqPoZmianie = s->edMod[8]->font().bold();
            s->btnOK->click();
        });
        QCOMPARE(tytul, QString("Edytor ustawień pojazdów - vehicles.ide"));
        QCOMPARE(zrodlo, QString("wartości z mod-u"));
        QCOMPARE(idOrg, QString("560"));
        QCOMPARE(przycisk, QString("Zapisz i zakończ"));
        QVERIFY(!idPogrubiony);
        QVERIFY(frqPogrubiony);
        QVERIFY(!frqPoZmianie);
        // Expected entry: the original split into fields, field 6 and field 8 replaced, joined
        // again; both the record on disk and the list's copy must equal it.
        TPolaVehIde pola = PodzielVehIde(kWpisIde);
        pola[6] = "BF_injection";
        pola[8] = "7";
        QCOMPARE(Rekord().WpisIDE, ZlaczVehIde(pola));
        QCOMPARE(Strona()->Lista()[0].rekord.WpisIDE, ZlaczVehIde(pola));
        QCOMPARE(Plik("data/vehicles.ide"), gra);
    }

    // Each row gives the editor page (k), the index of the mod field to change and the value the
    // save must refuse.
    void odrzuconaWartosc_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("pole");
        QTest::addColumn<QString>("wartosc");
        QTest::newRow("handling: małe r napędu") << int(kHandlCfg) << 15 << "r";
        QTest::newRow("handling: pusta masa") << int(kHandlCfg) << 1 << "";
        QTest::newRow("vehicles.ide: przecinek") << int(kVehIde) << 8 << "4,0";
        QTest::newRow("vehicles.ide: hash") << int(kVehIde) << 9 << "#0";
        QTest::newRow("vehicles.ide: pusta wartość") << int(kVehIde) << 10 << "";
    }
    void odrzuconaWartosc() {
        QFETCH(int, k);
        QFETCH(int, pole);
        QFETCH(QString, wartosc);
        Uruchom();
        // Copy of the record before the attempt, to show the refused save writes nothing.
        const TRekordPoj przed = Rekord();
        std::shared_ptr<test::TOdpowiedzi> odp;
        QLineEdit* fokus = nullptr;
        QLineEdit* pudelko = nullptr;
        QString zaznaczony;
        bool otwarte = false;
        Otworz(k, false, [&]() {
            auto* s = k == kVehIde ? Edytor()->tbshVehId : Edytor()->tbshHandCfg;
            pudelko = s->edMod[static_cast<std::size_t>(pole)];
            pudelko->setText(wartosc);
            // Installed just before the click so that it answers the refusal message and records
            // its text.
            odp = test::OdpowiadajNaKomunikaty({"OK"});
            s->btnOK->click();
            // Read right after the refused click, while the editor is still open.
            fokus = qobject_cast<QLineEdit*>(Edytor()->focusWidget());
            zaznaczony = pudelko->selectedText();
            otwarte = Edytor()->isVisible();
            QTest::keyClick(pudelko, Qt::Key_Escape); // leaves without a result
        });
        QCOMPARE(odp->okna.size(), 1);
        QCOMPARE(odp->okna[0].tekst, QString("Błędna dana! Popraw wpisaną wartość"));
        QVERIFY(otwarte);
        // After the refusal the focus is back in the changed box, with its whole text selected.
        QCOMPARE(fokus, pudelko);
        QCOMPARE(zaznaczony, wartosc);
        // Neither result field of the editor is filled, and the record on disk keeps both entries.
        QVERIFY(Edytor()->WpisVehIde.empty() && Edytor()->WpisHandlCfg.empty());
        QCOMPARE(Rekord().WpisIDE, przed.WpisIDE);
        QCOMPARE(Rekord().WpisCFG, przed.WpisCFG);
    }

    void handlCfgTestPiszeGreNieRekord() {
        Uruchom();
        const TRekordPoj przed = Rekord();
        const std::string ide = Plik("data/vehicles.ide");
        QString przycisk;
        Otworz(kHandlCfg, true, [&]() {
            auto* s = Edytor()->tbshHandCfg;
            // In test mode (T) the save button reads "Instaluj".
            przycisk = s->btnOK->text();
            QCOMPARE(s->edOrg[0]->text(), QString("SULTAN"));
            QCOMPARE(s->edMod[1]->text(), QString("1600.0"));
            s->edMod[1]->setText("1999.0");
            s->btnOK->click();
        });
        QCOMPARE(przycisk, QString("Instaluj"));
        auto wartosci = PodzielHandlCfg(kWpisCfg);
        wartosci[1] = "1999.0";
        // The new line is searched with CRLF on both sides, so it must stand as a whole line of
        // the game's handling.cfg.
        QVERIFY(Plik("data/handling.cfg").find("\r\n" + ZlaczHandlCfg(wartosci) + "\r\n") !=
                std::string::npos);
        // A test save leaves no result in the editor and changes neither the record nor
        // vehicles.ide.
        QVERIFY(Edytor()->WpisHandlCfg.empty());
        QCOMPARE(Rekord().WpisCFG, przed.WpisCFG);
        QCOMPARE(Plik("data/vehicles.ide"), ide);
    }

    void bezWpisuModuStartujeOdStocku() {
        // A mod without a vehicles.ide entry: the stock values, copied into the mod column.
        TRekordPoj r = Rekord();
        // The record is emptied of its vehicles.ide entry and saved before Uruchom, so the windows
        // read it without one.
        r.WpisIDE.clear();
        ZapiszRekordPoj(SciezkaRekordu(Lib(), TRodzajModow::Pojazdy, 1), r);
        Uruchom();
        QString zrodlo, modelOrg, modelMod;
        Otworz(kVehIde, true, [&]() {
            auto* s = Edytor()->tbshVehId;
            zrodlo = s->pnZrodlo->text();
            modelOrg = s->edOrg[1]->text();
            modelMod = s->edMod[1]->text();
            s->btnOK->click();
        });
        QCOMPARE(zrodlo, QString("wartości do mod-u"));
        QCOMPARE(modelOrg, QString("sultan"));
        QCOMPARE(modelMod, QString("sultan"));
        // Saving in test mode leaves the record still without a vehicles.ide entry.
        QVERIFY(Rekord().WpisIDE.empty());
    }

    void bezPojazduStockNieOtwiera() {
        TRekordPoj r = Rekord();
        // An entry for a vehicle the game made with only the sultan does not have.
        r.WpisIDE = "999, nowy, nowy, car, NOWY, NOWY, null, normal, 4, 0, 0";
        ZapiszRekordPoj(SciezkaRekordu(Lib(), TRodzajModow::Pojazdy, 1), r);
        Uruchom();
        auto odp = test::OdpowiadajNaKomunikaty({"OK"});
        // Clicked directly rather than through Otworz, because the editor must not open here.
        Strona()->btnEdytujWpis[kVehIde]->click();
        // Polls until the single message about the missing stock vehicle has been answered.
        QTRY_COMPARE(odp->okna.size(), 1);
        QVERIFY(odp->okna[0].tekst.contains("Nie znaleziono oryginalnego pojazdu"));
        QVERIFY(!Edytor()->isVisible());
        // Nothing of an earlier vehicle stays on the page.
        QVERIFY(Edytor()->tbshVehId->edOrg[0]->text().isEmpty());
        QVERIFY(!Edytor()->tbshVehId->btnOK->isEnabled());
    }

    void koloryZmianaParIZapis() {
        Uruchom();
        QStringList pary, poZmianach;
        QString kolor1, kolor2, tytul;
        bool zmianaWlaczona = false;
        Otworz(kCarcols, false, [&]() {
            auto* s = Edytor()->tbshCarcols;
            tytul = Edytor()->windowTitle();
            for (int i = 0; i < s->lboxKolory->count(); ++i)
                pary << s->lboxKolory->item(i)->text();
            // Selecting a pair fills the two colour boxes, which are read before any change.
            s->lboxKolory->setCurrentRow(0);
            kolor1 = s->edKolor1->text();
            kolor2 = s->edKolor2->text();
            // Colour 1 to 7, then colour 2 to 126.
            s->btnKol1Zmien->click();
            // In change mode the pair list is disabled and the drop-down enabled; all three must
            // hold.
            zmianaWlaczona =
                s->TrybZmianyKoloru() && !s->lboxKolory->isEnabled() && s->cboxKolor->isEnabled();
            // Matched with "7 " and MatchStartsWith, so the entry for 7 is found and not one that
            // only starts with the digit 7, such as 70.
            s->cboxKolor->setCurrentIndex(s->cboxKolor->findText("7 ", Qt::MatchStartsWith));
            s->cboxKolorChange();
            s->btnKol1Zmien->click(); // "OK"
            s->btnKol2Zmien->click();
            // A grid cell chooses its colour as the drop-down does.
            const int indeks = s->cboxKolor->findText("126 ", Qt::MatchStartsWith);
            // The grid cells are named after the palette position, not after the drop-down index,
            // so the index of 126 is mapped to its position first.
            const int poz = s->Paleta().Kolory[static_cast<std::size_t>(indeks)].PozycjaPalety;
            auto* komorka = s->pnSiatka->findChild<QFrame*>(QString("KolorPalety%1").arg(poz));
            QVERIFY(komorka);
            QTest::mouseClick(komorka, Qt::LeftButton);
            s->btnKol1Zmien->click(); // "OK"
            // A new pair, then the old second pair deleted.
            s->btnKolDodaj->click();
            s->lboxKolory->setCurrentRow(1);
            s->btnKolUsun->click();
            for (int i = 0; i < s->lboxKolory->count(); ++i)
                poZmianach << s->lboxKolory->item(i)->text();
            s->btnOKCarcols->click();
        });
        QCOMPARE(tytul, QString("Edytor kolorów pojazdów - sultan"));
        QCOMPARE(pary, QStringList({"34,14", "1,1"}));
        QVERIFY(kolor1.startsWith("34 "));
        QVERIFY(kolor2.startsWith("14 "));
        QVERIFY(zmianaWlaczona);
        QCOMPARE(poZmianach, QStringList({"7,126", "0,0"}));
        // The record stores the vehicle name followed by the remaining pairs, and the save leaves
        // change mode.
        QCOMPARE(Rekord().WpisCC, std::string("sultan, 7,126, 0,0"));
        QVERIFY(!Edytor()->tbshCarcols->TrybZmianyKoloru());
    }

    void koloryEscNicNieZapisuje() {
        Uruchom();
        Otworz(kCarcols, false, [&]() {
            auto* s = Edytor()->tbshCarcols;
            s->btnKolDodaj->click();
            // Escape closes the editor without saving, so the added pair is dropped and the record
            // keeps both original pairs.
            QTest::keyClick(Edytor(), Qt::Key_Escape);
        });
        QVERIFY(Edytor()->WpisCarcols.empty());
        QCOMPARE(Rekord().WpisCC, std::string("sultan, 34,14, 1,1"));
    }

    void koloryWszystkieUsunieteCzyszczaWpis() {
        Uruchom();
        Otworz(kCarcols, false, [&]() {
            auto* s = Edytor()->tbshCarcols;
            // Deletes the first row until none is left.
            while (s->lboxKolory->count() > 0) {
                s->lboxKolory->setCurrentRow(0);
                s->btnKolUsun->click();
            }
            s->btnOKCarcols->click();
        });
        // The name alone: the record's colour entry is emptied.
        QCOMPARE(Rekord().WpisCC, std::string());
        // With only the name left, the entry is emptied and the page's carcols checkbox is
        // cleared.
        QVERIFY(!Strona()->chlbWpisyGTA[2]->isChecked());
    }

    void koloryTestPiszeGre() {
        Uruchom();
        // In test mode the unchanged entry is written into the game's carcols.dat, and the record
        // keeps its own copy.
        Otworz(kCarcols, true, [&]() { Edytor()->tbshCarcols->btnOKCarcols->click(); });
        const auto linie = WczytajLinie(Gra() / "data/carcols.dat");
        QVERIFY(std::find(linie.begin(), linie.end(), "sultan, 34,14, 1,1") != linie.end());
        QCOMPARE(Rekord().WpisCC, std::string("sultan, 34,14, 1,1"));
    }

    void bezPaletyStronaKolorowMowiDlaczego() {
        // Without carcols.dat there is no palette, yet the windows still start.
        fs::remove(Gra() / "data/carcols.dat");
        Uruchom(); // nothing stops the start
        // Installed before Otworz so that it answers the message naming carcols.dat when the
        // colour page opens.
        auto odp = test::OdpowiadajNaKomunikaty({"OK"});
        QStringList pary;
        Otworz(kCarcols, false, [&]() {
            auto* s = Edytor()->tbshCarcols;
            for (int i = 0; i < s->lboxKolory->count(); ++i)
                pary << s->lboxKolory->item(i)->text();
            QCOMPARE(s->cboxKolor->count(), 0);
        });
        QCOMPARE(odp->okna.size(), 1);
        QVERIFY(odp->okna[0].tekst.contains("carcols.dat"));
        // The pairs still come from the record even though the drop-down of colours is empty.
        QCOMPARE(pary, QStringList({"34,14", "1,1"}));
    }

    void nowyKolorPalety() {
        Uruchom();
        // 127 grid cells before a colour is added.
        const int komorek = Edytor()->tbshCarcols->pnSiatka->findChildren<QFrame*>().size();
        QCOMPARE(komorek, 127);
        QString dodany;
        int poDodaniu = -1;
        std::shared_ptr<test::TOdpowiedzi> odp;
        Otworz(kCarcols, false, [&]() {
            auto* s = Edytor()->tbshCarcols;
            s->lboxKolory->setCurrentRow(0);
            // A new colour is made from change mode, which must be entered first.
            s->btnKol1Zmien->click();
            s->btnKolStworz->click();
            QVERIFY(s->TrybTworzeniaKoloru() && s->trbNieb->isEnabled());
            s->trbCzerw->setValue(10);
            s->trbZiel->setValue(20);
            s->trbNieb->setValue(30);
            QCOMPARE(s->edCzerw->text(), QString("10"));
            // A "#" in the name is refused and nothing is written.
            s->edStworzKolor->setText("zły # kolor");
            odp = test::OdpowiadajNaKomunikaty({"OK"});
            s->btnKolZapiszNowy->click();
            // A name with "#" is refused with one message, and the drop-down keeps its 127
            // entries.
            QCOMPARE(s->cboxKolor->count(), 127);
            s->edStworzKolor->setText("mój kolor");
            s->btnKolZapiszNowy->click();
            // The new colour is appended as the last drop-down entry, numbered 127.
            dodany = s->cboxKolor->itemText(s->cboxKolor->count() - 1);
            poDodaniu = s->pnSiatka->findChildren<QFrame*>().size();
            QVERIFY(!s->TrybTworzeniaKoloru());
            QVERIFY(s->TrybZmianyKoloru());
        });
        QCOMPARE(odp->okna.size(), 1);
        QCOMPARE(dodany, QString("127 mój kolor"));
        // The grid is not rebuilt while the window is open, so it still has 127 cells.
        QCOMPARE(poDodaniu, 127); // the grid shows it from the next start
        const auto linie = WczytajLinie(Gra() / "data/carcols.dat");
        // The line written holds the three values, tabs and a "#" comment with the number and
        // name, the ó stored as a single byte.
        QVERIFY(std::find(linie.begin(), linie.end(), "10,20,30\t\t\t# 127 m\xF3j kolor") != linie.end());

        // Restarting reads carcols.dat again: the grid now has 128 cells and entry 127 is the new
        // colour.
        okna.reset();
        Uruchom();
        QCOMPARE(Edytor()->tbshCarcols->pnSiatka->findChildren<QFrame*>().size(), 128);
        QCOMPARE(Edytor()->tbshCarcols->cboxKolor->itemText(127), QString("127 mój kolor"));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn, with init before it and
// cleanup after it.
QTEST_MAIN(TestEdytor)
#include "test_edytor.moc"

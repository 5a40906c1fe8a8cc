// The dialogs that change the game or the library, driven by keys alone: the vehicle installation
// ("Instaluj" and "Instaluj jako" with its warning for another kind of vehicle), the file replacement
// dialog both ways, the data editor's entry and colour pages, the rebuild, the game check, the add
// dialog, the question about a run left half-done, and several mods dropped at once.
#include "PomocGui.h"
#include "core/img/RaportArchiwum.h"
#include "core/img/ZamianaPlikow.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Przebieg.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "core/library/RekordPoj.h"
#include "gui/DodajPojazdKod.h"
#include "gui/EdycjaDanychKod.h"
#include "gui/EdycjaDanychKolory.h"
#include "gui/EdycjaDanychWpisy.h"
#include "gui/HistInstKod.h"
#include "gui/InstalujKod.h"
#include "gui/Okna.h"
#include "gui/PrzebudujArchKod.h"
#include "gui/SprawdzGreKod.h"
#include "gui/StronaInnychModow.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"
#include "gui/ZamienPlikiKod.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace woz;
using namespace woz::gui;
namespace fs = std::filesystem;

namespace {

const std::string kWpisIde =
    "560, sultan, sultan, car, SULTAN, SULTAN, null, executive, 4, 0, 0, -1, 0.7, 0.7, 1";

// The widgets Tab goes through from the window's focus, once round.
QList<QWidget*> KolejnoscTab(QWidget* okno) {
    // Returns one full Tab cycle that starts at the widget focused on entry. The walk stops as
    // soon as the focus comes back to a widget already recorded, so no widget appears twice. It is
    // capped at 120 presses, so a cycle that never closes yields at most 120 entries. A null focus
    // is not recorded, and its key goes to the window itself.
    QList<QWidget*> kolejne;
    for (int i = 0; i < 120; ++i) {
        QWidget* f = okno->focusWidget();
        if (f && kolejne.contains(f)) break;
        if (f) kolejne << f;
        QTest::keyClick(f ? f : okno, Qt::Key_Tab);
    }
    return kolejne;
}

// Turns a widget list into readable names for failure messages. Unnamed widgets fall back to their
// class name, so a missing or extra widget can still be spotted.
QStringList Nazwy(const QList<QWidget*>& w) {
    QStringList n;
    for (auto* x : w)
        n << (x->objectName().isEmpty() ? QString(x->metaObject()->className()) : x->objectName());
    return n;
}

// Presses a focusable button by keys: the focus on it, then Space.
void Nacisnij(QWidget* przycisk) {
    // The focus is set first so the Space press reaches the button the way a player's would.
    przycisk->setFocus();
    QTest::keyClick(przycisk, Qt::Key_Space);
}

// Runs `akcja` once `okno` is the modal window (whatever other windows come first).
void GdyOkno(QWidget* okno, std::function<void()> akcja) {
    // The timer is parented to qApp so it outlives the caller's scope. It polls every 20 ms until
    // `okno` shows up.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, okno, akcja]() {
        // Other modal windows that come first, or a hidden `okno`, are simply waited out on later
        // ticks.
        if (QApplication::activeModalWidget() != okno || !okno->isVisible()) return;
        // The timer is stopped before `akcja` runs. `akcja` may spin nested event loops, and a
        // live timer would fire again inside them and run the action twice.
        timer->stop();
        timer->deleteLater();
        akcja();
    });
    timer->start();
}

// What a message box offered, as the player meets it.
struct TPytanie {
    QString tekst, domyslny;
    QStringList przyciski; // Tab order from the default one
};

// Answers the next message box (other modal windows are waited out) by `klawisz` (with `mod`) after
// recording it; then `potem` sets up the answer to what follows.
void OdpowiedzKlawiszem(TPytanie* p, int klawisz, Qt::KeyboardModifiers mod = {},
                        std::function<void()> potem = {}) {
    // Same polling pattern as GdyOkno, but it waits for any message box rather than a given
    // window.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, p, klawisz, mod, potem]() {
        // qobject_cast yields null when the active modal widget is not a QMessageBox, so other
        // dialogs are skipped until a box appears.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        // Everything about the box is recorded before the key is pressed, while the box is still
        // open.
        p->tekst = box->text();
        // Removing '&' strips the mnemonic marker, so a button written with an accelerator
        // compares as plain "Tak" or "Nie".
        p->domyslny = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
        // Only buttons from the Tab cycle are kept; any other focusable widget in the box is
        // skipped.
        for (auto* b : KolejnoscTab(box))
            if (auto* pb = qobject_cast<QAbstractButton*>(b)) p->przyciski << pb->text().remove('&');
        // The Tab walk may leave the focus anywhere in its cycle, so the default button is focused
        // again. The key is then pressed from where the player would start.
        if (box->defaultButton()) box->defaultButton()->setFocus();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, static_cast<Qt::Key>(klawisz), mod);
        // `potem` runs only after this box has been answered, so the next answer cannot catch the
        // same box.
        if (potem) potem();
    });
    timer->start();
}

} // namespace

// Each test starts from a fresh temporary folder holding a game and a library, built in init. The
// windows are started by Uruchom or by the test itself. Every window is then driven by key presses
// only.
class TestKlawiaturaDialogi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TymczasowyFolder> t;
    // Reset in cleanup before the temporary folder, so the windows are gone before their files are
    // removed.
    std::unique_ptr<TOkna> okna;

    fs::path Gra() { return (*t) / "gra"; }
    fs::path Lib() { return (*t) / "lib"; }
    TStronaPojazdow* Strona() { return okna->formWozownia->StronaPojazdow(); }
    // Reads a game file whole, for before-and-after comparisons.
    std::string Plik(const std::string& p) { return test::CzytajCalyPlik(Gra() / p); }
    void Uruchom() {
        okna = test::UruchomOkna(Lib(), Gra(), fs::path(WOZ_BIN_DIR) / "dane");
        // Rows in the vehicle list show that the library has been loaded.
        QTRY_VERIFY(Strona()->lvPojazdy->rowCount() > 0);
        // The main window must be active, or keyboard shortcuts would not reach it.
        okna->formWozownia->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(okna->formWozownia.get()));
        QVERIFY(okna->formEdycjaDanychPoj->MaMagazyn());
    }
    // Opens the dialog with `otworz` and runs `akcja` in it once it is active (shortcuts need that).
    void WOknie(QWidget* okno, std::function<void()> otworz, std::function<void()> akcja) {
        bool bylo = false;
        // The handler filters for `okno`; any other window shown while `otworz` runs is ignored.
        test::OdpowiedzNaOkno([&, okno](QWidget* w) {
            if (w != okno) return;
            bylo = true;
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) qWarning("%s not active", qPrintable(w->objectName()));
            akcja();
            // Rejecting a still-open dialog lets `otworz` return even when `akcja` did not close
            // it.
            if (w->isVisible()) qobject_cast<QDialog*>(w)->reject();
        });
        otworz();
        // Fails the test, naming the dialog, if it never appeared.
        QVERIFY2(bylo, qPrintable(okno->objectName()));
    }
    // Writes an other mod as the library keeps it: each file under its folder in PlikiInne with
    // the content "nowe " plus its name, and a record file. The file-replacement test later
    // compares the installed entry with that content.
    void ZapiszInnyMod(int numer, const std::string& nazwa, int typ, const std::vector<std::string>& pliki) {
        TInnyMod r;
        r.NazwaModu = nazwa;
        r.FolderModu = FolderModuDla(numer, nazwa);
        r.TypModu = static_cast<std::uint8_t>(typ);
        for (const auto& p : pliki)
            test::ZapiszPlik(Lib() / "PlikiInne" / r.FolderModu / p, "nowe " + p);
        test::ZapiszPlik(Lib() / "PlikiInne" / (NumerRekordu(numer) + ".dat"), BajtyInnegoModu(r));
    }

  private slots:
    // The Polish interface is needed so that button and box texts such as "Tak", "Nie" and
    // "Zakończ" match.
    void initTestCase() { UstawPolskiJezyk(); }
    void init() {
        t = std::make_unique<test::TymczasowyFolder>();
        // The five vehicles give one car as the mod's own target, another car, a motorcycle, a
        // boat and a plane for the "Instaluj jako" rows.
        test::ZrobGre(Gra(), {"sultan", "infernus", "bf400", "squalo", "shamal"});
        // The 3000-byte model is later compared with the installed entry, passed through
        // ZeraDoSektora.
        test::ZapiszPlik((*t) / "mod/sultan.dff", std::string(3000, 'd'));
        test::ZapiszPlik((*t) / "mod/sultan.txd", "tekstury modu");
        TNowyPojazd p;
        p.NazwaModu = "Sultan Turbo";
        p.NazwaGTA = "SULTAN";
        p.plikDFF = (*t) / "mod/sultan.dff";
        p.plikTXD = (*t) / "mod/sultan.txd";
        p.WpisIDE = kWpisIde;
        // This carcols line is later searched for in the game's carcols.dat after installation.
        p.WpisCC = "sultan, 34,14, 1,1";
        // The editor tests later read this mod back as record 1.
        UtworzRekordPoj(Lib(), 0, p);
    }
    void cleanup() {
        okna.reset();
        t.reset();
    }

    // "Instaluj": the two lists, then the buttons; Space leaves an item out, Enter installs, and the
    // summary and the rebuild offer are answered by Enter too.
    void instalacjaZKlawiatury() {
        Uruchom();
        // Kept so the test can show that vehicles.ide stays byte-for-byte the same once its entry
        // is left out.
        const std::string ide = Plik("data/vehicles.ide");
        auto* d = okna->formInstaluj;
        QList<QWidget*> kolejnosc;
        QWidget* poczatek = nullptr;
        TPytanie podsumowanie, przebudowa;
        WOknie(
            d, [&]() { Nacisnij(Strona()->btnInstaluj); },
            [&]() {
                // The focus is taken before the Tab walk moves it; it must start in the entry
                // list.
                poczatek = d->focusWidget();
                kolejnosc = KolejnoscTab(d);
                d->chlbInstWpisy->setFocus();
                // Row 0 of the entry list is vehicles.ide, so Space unchecks that entry.
                d->chlbInstWpisy->setCurrentRow(0);
                QTest::keyClick(d->chlbInstWpisy, Qt::Key_Space); // vehicles.ide left out
                // The answers are armed before Enter, because the summary box blocks inside the
                // key press. Enter accepts the summary; that answer then arms Esc for the rebuild
                // offer that follows.
                OdpowiedzKlawiszem(&podsumowanie, Qt::Key_Return, {},
                                   [&]() { OdpowiedzKlawiszem(&przebudowa, Qt::Key_Escape); });
                QTest::keyClick(d->chlbInstWpisy, Qt::Key_Return);
                // Installation runs as a task, so up to 20 seconds are allowed for the dialog to
                // close.
                QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 20000);
            });
        QCOMPARE(poczatek, static_cast<QWidget*>(d->chlbInstWpisy));
        QCOMPARE(kolejnosc,
                 (QList<QWidget*>{d->chlbInstWpisy, d->chlbInstPliki, d->btnInstaluj, d->btnAnuluj}));
        QCOMPARE(podsumowanie.domyslny, QString("OK"));
        QTRY_VERIFY(!d->isVisible());
        // The rebuild offer must name gta3.img, the archive the model went into.
        QVERIFY(przebudowa.tekst.contains("gta3.img"));
        QCOMPARE(Plik("data/vehicles.ide"), ide);
        QVERIFY(Plik("data/carcols.dat").find("sultan, 34,14, 1,1") != std::string::npos);
        QCOMPARE(test::DaneWpisu(Plik("models/gta3.img"), "sultan.dff"),
                 test::ZeraDoSektora(std::string(3000, 'd')));
        // A single installation record shows the vehicle was installed exactly once.
        QCOMPARE(CzytajInstDat(SciezkaInstDat(Gra())).rekordy.size(), std::size_t(1));
    }

    // "Instaluj jako" onto another kind of vehicle asks first, "Nie" the default: Enter or Esc
    // installs nothing; Alt+T goes on to the installation. Another car is not asked about.
    void instalujJakoInnyRodzaj_data() {
        QTest::addColumn<QString>("cel");
        QTest::addColumn<QString>("rodzaj"); // in the question; empty: no question
        QTest::addColumn<int>("klawisz");
        QTest::addColumn<bool>("instaluje");
        // Enter and Esc both take the default "Nie", so nothing is installed. Alt+T is the
        // accelerator for "Tak" and goes on. Infernus is a car like the mod, so no question is
        // asked and its key 0 is never pressed.
        QTest::newRow("motocykl, Enter") << "bf400"
                                         << "motocykl" << int(Qt::Key_Return) << false;
        QTest::newRow("łódź, Esc") << "squalo"
                                   << "łódź" << int(Qt::Key_Escape) << false;
        QTest::newRow("samolot, Alt+T") << "shamal"
                                        << "samolot" << int(Qt::Key_T) << true;
        QTest::newRow("samochód") << "infernus"
                                  << "" << 0 << true;
    }
    void instalujJakoInnyRodzaj() {
        QFETCH(QString, cel);
        QFETCH(QString, rodzaj);
        QFETCH(int, klawisz);
        QFETCH(bool, instaluje);
        Uruchom();
        const std::string gta3 = Plik("models/gta3.img"), ide = Plik("data/vehicles.ide");
        auto* edytor = okna->formEdycjaDanychPoj;
        auto* inst = okna->formInstaluj;
        TPytanie pytanie;
        bool dialog = false;
        std::shared_ptr<test::TOdpowiedzi> odp;
        // Arms the installation dialog: once it is modal, its target label is checked and Enter
        // installs. `odp` is assigned to the outer variable so the answers to the summary ("OK")
        // and the rebuild offer ("Nie") outlive the lambda.
        auto instaluj = [&]() {
            GdyOkno(inst, [&]() {
                dialog = true;
                QCOMPARE(inst->labCel->text(), "Instaluj jako: " + cel);
                odp = test::OdpowiadajNaKomunikaty({"OK", "Nie"}); // the summary and the rebuild offer
                QTest::keyClick(inst->focusWidget(), Qt::Key_Return);
            });
        };
        WOknie(
            edytor, [&]() { Nacisnij(Strona()->btnInstalujJako); },
            [&]() {
                edytor->edSzukaj->setFocus();
                // Typing the name into the search box must make that vehicle the current item in
                // the tree.
                QTest::keyClicks(edytor->edSzukaj, cel);
                QCOMPARE(edytor->trvPojazdy2->currentItem()->text(0), cel);
                edytor->trvPojazdy2->setFocus();
                // With no question expected, the installation dialog is armed directly.
                if (rodzaj.isEmpty())
                    instaluj();
                else
                    OdpowiedzKlawiszem(&pytanie, klawisz,
                                       klawisz == Qt::Key_T ? Qt::AltModifier : Qt::NoModifier,
                                       instaluje ? std::function<void()>(instaluj) : std::function<void()>());
                // Enter on the chosen vehicle starts "Instaluj jako".
                QTest::keyClick(edytor->trvPojazdy2, Qt::Key_Return);
            });
        if (!rodzaj.isEmpty()) {
            QTRY_VERIFY(!pytanie.tekst.isEmpty());
            QVERIFY2(pytanie.tekst.contains("Sultan Turbo to samochód") &&
                         pytanie.tekst.contains(cel.toUpper() + " to " + rodzaj),
                     qPrintable(pytanie.tekst));
            QCOMPARE(pytanie.domyslny, QString("Nie"));
            QVERIFY(pytanie.przyciski.contains("Tak") && pytanie.przyciski.contains("Nie"));
        }
        // Waits until every task has ended and no modal window is left before files are read.
        QTRY_VERIFY(!TZadanie::TrwaJakiekolwiek() && !QApplication::activeModalWidget());
        QCOMPARE(dialog, instaluje);
        const auto hist = CzytajInstDat(SciezkaInstDat(Gra())).rekordy;
        if (instaluje) {
            QCOMPARE(hist.size(), std::size_t(1));
            // The installation history must name the target, not the mod's own vehicle.
            QCOMPARE(QString::fromStdString(hist[0].NazwaGTA), cel);
            // The model goes into gta3.img under the target's name.
            QCOMPARE(test::DaneWpisu(Plik("models/gta3.img"), Bajty(cel) + ".dff"),
                     test::ZeraDoSektora(std::string(3000, 'd')));
        } else {
            QVERIFY(hist.empty());
            QCOMPARE(Plik("models/gta3.img"), gta3);
            QCOMPARE(Plik("data/vehicles.ide"), ide);
            // With no installation, no backup of the target's model may have been made.
            QVERIFY(!fs::exists(Gra() / "wozo_backup" / (Bajty(cel) + ".dff")));
        }
    }

    // The file replacement dialog, installing an other mod and uninstalling it from the history: the
    // list, then its button and "Anuluj" by Tab (the archive boxes are locked); Enter runs it, and
    // once done Enter closes it instead of running it again.
    void zamianaPlikowZKlawiatury_data() {
        QTest::addColumn<bool>("odinstalowanie");
        QTest::newRow("instalacja") << false;
        QTest::newRow("odinstalowanie") << true;
    }
    void zamianaPlikowZKlawiatury() {
        QFETCH(bool, odinstalowanie);
        // For uninstalling, the mod is first installed with the core calls directly (player.img's
        // torso replaced and the history written), so the dialog only has to undo it.
        if (odinstalowanie) {
            test::ZapiszPlik((*t) / "inny/torso.dff", "nowy tors");
            UtworzModDat(Gra());
            std::vector<TPlikDoWstawienia> pliki = {{"torso.dff", (*t) / "inny/torso.dff"}};
            auto w = ZamienPliki(Gra(), pliki, {false, true, false, false}, false);
            DopiszModDat(Gra(), "Tatuaze", {0, 1, 0, 0}, w.zamienione, 45000.0);
        } else {
            // For installing, the mod exists only in the library, as record 1 of type 5.
            ZapiszInnyMod(1, "Tatuaze", 5, {"torso.dff"});
        }
        Uruchom();
        auto* zp = okna->formZamienPliki;
        QList<QWidget*> kolejnosc;
        QString poEnter;
        bool zamknietyPoEnter = false;
        // Runs inside the replacement dialog in both cases.
        auto wDialogu = [&]() {
            kolejnosc = KolejnoscTab(zp);
            // Both boxes that follow are answered "Nie", so no rebuild is started.
            auto odp = test::OdpowiadajNaKomunikaty({"Nie", "Nie"}); // no rebuild now
            zp->lvPliki->setFocus();
            QTest::keyClick(zp->lvPliki, Qt::Key_Return);
            // The cancel button turning into "Zamknij" marks the end of the run; up to 20 seconds
            // are allowed.
            QTRY_COMPARE_WITH_TIMEOUT(zp->btnAnuluj->text(), QString("Zamknij"), 20000);
            // Waits until no message box is left above the dialog.
            QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == zp);
            poEnter = zp->focusWidget() ? zp->focusWidget()->objectName() : QString();
            // This second Enter is pressed from wherever the focus was left, and it must close the
            // dialog, not start another run.
            QTest::keyClick(zp->focusWidget() ? zp->focusWidget() : zp, Qt::Key_Return);
            zamknietyPoEnter = !zp->isVisible();
            // If the second Enter did start a second run, it is waited out here, so the history
            // count below would show it.
            QTRY_VERIFY_WITH_TIMEOUT(!TZadanie::TrwaJakiekolwiek(), 20000); // a second run, if any, ends
            if (zp->isVisible()) zp->reject();
        };
        if (odinstalowanie) {
            auto* hist = okna->formInstalHist;
            // "mod" selects the history of other mods rather than vehicles.
            hist->RodzajHistorii = "mod";
            WOknie(
                hist, [&]() { hist->exec(); },
                [&]() {
                    hist->lvHistInst->setFocus();
                    // Space selects the installed mod's entry.
                    QTest::keyClick(hist->lvHistInst, Qt::Key_Space);
                    // Armed before Delete, which opens the replacement dialog modally and blocks
                    // until it closes.
                    test::OdpowiedzNaOkno([&](QWidget* w) {
                        if (w == zp) wDialogu();
                    });
                    QTest::keyClick(hist->lvHistInst, Qt::Key_Delete);
                    // Esc then leaves the history window.
                    QTest::keyClick(hist, Qt::Key_Escape);
                });
        } else {
            // Page 1 of the main window is the other mods page.
            okna->formWozownia->pgctrlTlo->setCurrentIndex(1);
            auto* inne = okna->formWozownia->StronaInnychModow();
            // A selected mod is needed before its install button can act on it.
            QTRY_VERIFY(inne->Wybrany() >= 0);
            WOknie(
                zp, [&]() { Nacisnij(inne->SpeedButton18); }, wDialogu);
        }
        QCOMPARE(kolejnosc, (QList<QWidget*>{zp->lvPliki, zp->btnInstaluj, zp->btnAnuluj}));
        QCOMPARE(poEnter, QString("btnAnuluj"));
        QVERIFY(zamknietyPoEnter);
        const auto hist = CzytajModDat(Gra()).rekordy;
        if (odinstalowanie) {
            QVERIFY(hist.empty());
            QCOMPARE(test::DaneWpisu(Plik("models/player.img"), "torso.dff"),
                     test::DaneOryginalu("torso.dff"));
        } else {
            // Exactly one record shows the dialog ran once despite the second Enter.
            QCOMPARE(hist.size(), std::size_t(1)); // run once
            QCOMPARE(test::DaneWpisu(Plik("models/player.img"), "torso.dff"),
                     test::ZeraDoSektora("nowe torso.dff"));
        }
    }

    // vehicles.ide page: Tab goes through the boxes typed into and the "..." buttons, then save and
    // "Zakończ"; a "..." opens its list, an arrow and Enter choose (Esc leaves it), and the focus is
    // back on the button; Enter saves into the mod's record.
    void edytorWpisuZKlawiatury() {
        Uruchom();
        auto* e = okna->formEdycjaDanychPoj;
        auto* s = e->tbshVehId;
        QList<QWidget*> kolejnosc;
        QString typ;
        QWidget *poWyborze = nullptr, *poTab = nullptr, *poEsc = nullptr;
        WOknie(
            e, [&]() { Nacisnij(Strona()->btnEdytujWpis[0]); },
            [&]() {
                // The Tab walk starts from the "..." button for the type.
                s->btnTyp->setFocus();
                kolejnosc = KolejnoscTab(e);
                Nacisnij(s->btnTyp);
                // Opening a "..." must show its list and move the focus into it.
                QVERIFY(s->lboxWybor->isVisible() && e->focusWidget() == s->lboxWybor);
                // One arrow press picks the item below the current one; its text is what the
                // record must hold afterwards.
                QTest::keyClick(s->lboxWybor, Qt::Key_Down);
                typ = s->lboxWybor->currentItem()->text();
                QTest::keyClick(s->lboxWybor, Qt::Key_Return);
                QVERIFY(!s->lboxWybor->isVisible());
                // After a choice, the focus must return to the button that opened the list.
                poWyborze = e->focusWidget();
                QTest::keyClick(poWyborze, Qt::Key_Tab);
                poTab = e->focusWidget();
                // Esc in a list closes the list, not the editor.
                Nacisnij(s->btnClass);
                QTest::keyClick(s->lboxWybor, Qt::Key_Escape);
                // Recorded only if the editor is still open and the list has closed; otherwise it
                // stays null and the comparison below fails.
                poEsc = e->isVisible() && !s->lboxWybor->isVisible() ? e->focusWidget() : nullptr;
                // This Enter, pressed where Tab left the focus, must save and close the editor.
                // The closed window and the saved record below check both.
                QTest::keyClick(poTab, Qt::Key_Return);
            });
        for (QWidget* w : std::initializer_list<QWidget*>{s->btnTyp, s->btnAnims, s->btnClass, s->edMod[8],
                                                          s->edMod[14], s->btnOK, s->btnAnuluj})
            QVERIFY2(kolejnosc.contains(w), qPrintable(w->objectName() + " / " + Nazwy(kolejnosc).join(",")));
        // The "..." buttons come before the typed boxes, and the last box comes before the save
        // button.
        QVERIFY(kolejnosc.indexOf(s->btnClass) < kolejnosc.indexOf(s->edMod[8]));
        QVERIFY(kolejnosc.indexOf(s->edMod[14]) < kolejnosc.indexOf(s->btnOK));
        QCOMPARE(poWyborze, static_cast<QWidget*>(s->btnTyp));
        QCOMPARE(poTab, static_cast<QWidget*>(s->btnAnims));
        QCOMPARE(poEsc, static_cast<QWidget*>(s->btnClass));
        QVERIFY(!e->isVisible());
        const QString wpis =
            QString::fromStdString(CzytajRekordPoj(SciezkaRekordu(Lib(), TRodzajModow::Pojazdy, 1)).WpisIDE);
        // The entry's fourth comma-separated field (index 3) holds the type, and it must equal the
        // item chosen by the arrow.
        QCOMPARE(wpis.split(',').value(3).trimmed(), typ);
    }

    // The colour page: the pair list and its buttons, then save and "Zakończ"; "Zmień 1" turns to
    // the palette, its drop-down and "Stwórz"; an arrow in the drop-down and "OK" change the pair's
    // colour, all by keys, and Enter saves.
    void edytorKolorowZKlawiatury() {
        Uruchom();
        auto* e = okna->formEdycjaDanychPoj;
        auto* k = e->tbshCarcols;
        QList<QWidget*> przegladanie, zmiana;
        QString przed, para;
        WOknie(
            e, [&]() { Nacisnij(Strona()->btnEdytujWpis[2]); },
            [&]() {
                k->lboxKolory->setFocus();
                // The existing comment says Space here selects the first pair; without a selected
                // pair the change buttons have nothing to act on.
                QTest::keyClick(k->lboxKolory, Qt::Key_Space); // the first pair selected
                // Kept so the test can show the pair's text actually changed.
                przed = k->lboxKolory->currentItem() ? k->lboxKolory->currentItem()->text() : QString();
                przegladanie = KolejnoscTab(e);
                // "Zmień 1" turns the page to the palette, so the second Tab walk sees different
                // widgets.
                Nacisnij(k->btnKol1Zmien);
                zmiana = KolejnoscTab(e);
                k->cboxKolor->setFocus();
                QTest::keyClick(k->cboxKolor, Qt::Key_Down);
                // On the palette page the same button acts as "OK" and applies the colour.
                Nacisnij(k->btnKol1Zmien); // "OK"
                para = k->lboxKolory->currentItem()->text();
                // Enter in the pair list saves and closes the editor.
                QTest::keyClick(k->lboxKolory, Qt::Key_Return);
            });
        // The walk starts wherever the focus was, so the seven widgets are compared from the list
        // onwards.
        QCOMPARE(przegladanie.mid(przegladanie.indexOf(k->lboxKolory), 7),
                 (QList<QWidget*>{k->lboxKolory, k->btnKolDodaj, k->btnKolUsun, k->btnKol1Zmien,
                                  k->btnKol2Zmien, k->btnOKCarcols, k->btnAnulujCarcols}));
        for (QWidget* w : std::initializer_list<QWidget*>{k->btnKol1Zmien, k->btnKol2Zmien, k->btnKolStworz,
                                                          k->cboxKolor, k->btnOKCarcols})
            QVERIFY2(zmiana.contains(w), qPrintable(w->objectName() + " / " + Nazwy(zmiana).join(",")));
        QVERIFY(!e->isVisible());
        QVERIFY(!przed.isEmpty() && para != przed);
        const QString wpis =
            QString::fromStdString(CzytajRekordPoj(SciezkaRekordu(Lib(), TRodzajModow::Pojazdy, 1)).WpisCC);
        QVERIFY2(wpis.contains(para), qPrintable(wpis + " / " + para));
    }

    // The rebuild: the archive, Start and Anuluj by Tab; Enter starts, and once done Enter closes.
    void przebudowaZKlawiatury() {
        // A shuffled player.img of ten test files puts entries out of order, which a rebuild must
        // put right.
        test::TOpcjeArchiwum tasuj;
        tasuj.przetasuj = true;
        test::ZapiszArchiwum(Gra() / "models/player.img", test::PlikiTestowe(10), tasuj);
        Uruchom();
        auto* d = okna->formPrzebudujArch;
        QList<QWidget*> kolejnosc;
        bool zamkniety = false;
        WOknie(
            d, [&]() { d->exec(); },
            [&]() {
                d->cboxArchiwum->setFocus();
                kolejnosc = KolejnoscTab(d);
                // The focus is set again because the Tab walk moved it.
                d->cboxArchiwum->setFocus();
                QTest::keyClick(d->cboxArchiwum, Qt::Key_Down); // player.img
                // Enter is pressed from whatever holds the focus after choosing, so it starts the
                // rebuild by keys alone.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // The info label starting with "Czas operacji" marks the finished rebuild.
                QTRY_VERIFY_WITH_TIMEOUT(d->labInfo->text().startsWith("Czas operacji"), 20000);
                QTest::keyClick(d->focusWidget(), Qt::Key_Return);
                zamkniety = !d->isVisible();
                if (d->isVisible()) d->reject();
            });
        QCOMPARE(kolejnosc, (QList<QWidget*>{d->cboxArchiwum, d->btnStart, d->btnAnuluj}));
        QVERIFY(zamkniety);
        // After the rebuild no entry may be out of order.
        QCOMPARE(RaportArchiwum(Gra() / "models/player.img").wpisyNieWKolejnosci, 0);
    }

    // The game check: the findings, then the buttons that apply; Alt+P puts an unexplained vehicle's
    // stock line back (the question answered by Enter), Enter closes.
    void sprawdzenieGryZKlawiatury() {
        // The untouched handling.cfg, which the restore must bring back exactly.
        const std::string stock = Plik("data/handling.cfg");
        auto linie = test::CzytajCalyPlik(Gra() / "data/handling.cfg");
        const auto i = linie.find("\nINFERNUS ");
        QVERIFY(i != std::string::npos);
        // " 9" is inserted at the end of the INFERNUS line, before its carriage return, so the
        // line no longer matches the stock one.
        linie.insert(linie.find('\r', i + 1), " 9");
        test::ZapiszPlik(Gra() / "data/handling.cfg", linie);
        Uruchom();
        // The check dialog is built on the stack from the game folder, the editor's store and the
        // main window as parent.
        TformSprawdzGre d(Gra(), okna->formEdycjaDanychPoj->Magazyn(), okna->formWozownia.get());
        QList<QWidget*> kolejnosc, zWybranym;
        TPytanie pytanie;
        bool zamkniety = false;
        WOknie(
            &d, [&]() { d.exec(); },
            [&]() {
                // This walk runs before anything is selected, so no restore button is expected in
                // it.
                kolejnosc = KolejnoscTab(&d);
                d.lvUstalenia->setFocus();
                // Down is pressed until column 1 of the current item reads "infernus". The loop is
                // bounded by the item count, so it ends even if that finding is missing.
                for (int n = 0;
                     n < d.lvUstalenia->topLevelItemCount() &&
                     (!d.lvUstalenia->currentItem() || d.lvUstalenia->currentItem()->text(1) != "infernus");
                     ++n)
                    QTest::keyClick(d.lvUstalenia, Qt::Key_Down);
                QCOMPARE(d.lvUstalenia->currentItem()->text(1), QString("infernus"));
                // With the infernus finding selected, the restore button joins the Tab order.
                zWybranym = KolejnoscTab(&d);
                // The restore question is answered by Enter, which must take "Tak".
                OdpowiedzKlawiszem(&pytanie, Qt::Key_Return);
                QTest::keyClick(d.focusWidget(), Qt::Key_P, Qt::AltModifier);
                QTRY_VERIFY(!pytanie.tekst.isEmpty());
                // After the restore, Enter must close the dialog.
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Return);
                zamkniety = !d.isVisible();
                if (d.isVisible()) d.reject();
            });
        QCOMPARE(kolejnosc, (QList<QWidget*>{d.lvUstalenia, d.btnOdswiez, d.btnZamknij}));
        QCOMPARE(zWybranym, (QList<QWidget*>{d.lvUstalenia, d.btnPrzywroc, d.btnOdswiez, d.btnZamknij}));
        QCOMPARE(pytanie.domyslny, QString("Tak"));
        QCOMPARE(Plik("data/handling.cfg"), stock);
        QVERIFY(zamkniety);
    }

    // The add dialog: the focus starts in the name, Tab reaches every box and list, Enter adds.
    void dodawanieZKlawiatury() {
        // A downloaded folder with a model, textures, a text file and a 64×48 picture, so the
        // dialog's lists of screenshots and other files are filled.
        test::ZapiszPlik((*t) / "pobrane/Elegy GT/elegy.dff", "model");
        test::ZapiszPlik((*t) / "pobrane/Elegy GT/elegy.txd", "tekstury");
        test::ZapiszPlik((*t) / "pobrane/Elegy GT/czytaj.txt", "autor");
        test::ZapiszObraz((*t) / "pobrane/Elegy GT/zrzut.jpg", 64, 48);
        Uruchom();
        auto* d = okna->formDodajPojazd;
        QList<QWidget*> kolejnosc;
        QWidget* poczatek = nullptr;
        bool wczytano = false;
        // The folder is read in the background; the callback sets the flag, and up to 20 seconds
        // are allowed.
        d->WczytajFolder(TekstSciezki((*t) / "pobrane/Elegy GT"), [&]() { wczytano = true; });
        QTRY_VERIFY_WITH_TIMEOUT(wczytano, 20000);
        WOknie(
            d, [&]() { d->exec(); },
            [&]() {
                poczatek = d->focusWidget();
                kolejnosc = KolejnoscTab(d);
                d->edNazwaPoj->setFocus();
                // Selecting all makes the typed name replace the one read from the folder.
                d->edNazwaPoj->selectAll();
                QTest::keyClicks(d->edNazwaPoj, "Elegy z klawiatury");
                QTest::keyClick(d->edNazwaPoj, Qt::Key_Return);
            });
        QCOMPARE(poczatek, static_cast<QWidget*>(d->edNazwaPoj));
        for (QWidget* w :
             std::initializer_list<QWidget*>{d->edNazwaPoj, d->chlbZrzuty, d->chlbInnePliki, d->edWpisIDE,
                                             d->edWpisCFG, d->edWpisCC, d->edWpisCM, d->btnAnuluj, d->btnOK})
            QVERIFY2(kolejnosc.contains(w), qPrintable(w->objectName() + " / " + Nazwy(kolejnosc).join(",")));
        QVERIFY(!d->isVisible());
        // The new vehicle must appear in the main list under the typed name.
        QVERIFY(test::NazwyNaLiscie(Strona()->lvPojazdy).contains("Elegy z klawiatury"));
    }

    // A run left half-done: "Dokończ" (when its writes were all made), "Cofnij" and "Później", in
    // that order by Tab; Enter takes the first one offered, Esc leaves the journal for later.
    void pytanieOPrzerwanym_data() {
        QTest::addColumn<bool>("zapisyGotowe");
        QTest::addColumn<int>("klawisz");
        QTest::addColumn<QStringList>("przyciski");
        QTest::addColumn<bool>("dziennikZostaje");
        const QStringList trzy = {"Dokończ", "Cofnij", "Później"};
        QTest::newRow("do dokończenia, Enter") << true << int(Qt::Key_Return) << trzy << false;
        QTest::newRow("do dokończenia, Esc") << true << int(Qt::Key_Escape) << trzy << true;
        QTest::newRow("tylko do cofnięcia, Enter")
            << false << int(Qt::Key_Return) << QStringList({"Cofnij", "Później"}) << false;
    }
    void pytanieOPrzerwanym() {
        QFETCH(bool, zapisyGotowe);
        QFETCH(int, klawisz);
        QFETCH(QStringList, przyciski);
        QFETCH(bool, dziennikZostaje);
        // The journal is written before the windows start, so the question about it appears during
        // start-up.
        TDziennik d;
        d.rodzaj = "instalacja";
        d.opis = "instalacja pojazdu";
        d.zapisyGotowe = zapisyGotowe;
        test::ZapiszPlik(Gra() / "wozo_backup/przebieg.dat", BajtyDziennika(d));
        TPytanie pytanie;
        // Armed before start-up, because the question is shown modally while the windows are being
        // created.
        OdpowiedzKlawiszem(&pytanie, klawisz);
        okna = test::UruchomOkna(Lib(), Gra(), fs::path(WOZ_BIN_DIR) / "dane");
        QTRY_VERIFY(Strona()->lvPojazdy->rowCount() > 0);
        QVERIFY2(pytanie.tekst.contains("instalacja pojazdu"), qPrintable(pytanie.tekst));
        // Whatever is offered first must be the default, whether "Dokończ" or "Cofnij".
        QCOMPARE(pytanie.domyslny, przyciski.first());
        QCOMPARE(pytanie.przyciski, przyciski);
        // Esc ("Później") must leave the journal file; an answer that acts on it removes the file.
        QCOMPARE(fs::exists(Gra() / "wozo_backup/przebieg.dat"), dziennikZostaje);
    }

    // Several mods dropped at once go through the add dialog one after another; the summary names
    // each one that was not added with its own reason.
    void upuszczoneZPowodami() {
        // Four drops: a folder with a vehicle, a path that is never created ("brak"), a zip that
        // is not an archive, and an empty folder.
        test::ZapiszPlik((*t) / "pobrane/Elegy GT/elegy.dff", "model");
        test::ZapiszPlik((*t) / "pobrane/Elegy GT/elegy.txd", "tekstury");
        test::ZapiszPlik((*t) / "pobrane/zepsute.zip", "to nie jest archiwum");
        fs::create_directories((*t) / "pobrane/Pusty");
        Uruchom();
        auto* d = okna->formDodajPojazd;
        // Each add dialog: Enter when there is something to add, otherwise Esc.
        QTimer dialogi;
        dialogi.setInterval(20);
        connect(&dialogi, &QTimer::timeout, [d]() {
            if (QApplication::activeModalWidget() != d || !d->isVisible()) return;
            // Enter is pressed only when "OK" is enabled, that is, when there is something to add;
            // otherwise Esc skips the mod.
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d,
                            d->btnOK->isEnabled() ? Qt::Key_Return : Qt::Key_Escape);
        });
        dialogi.start();
        // Up to five boxes are answered "OK", and each one is recorded with its title and text.
        auto komunikaty = test::OdpowiadajNaKomunikaty({"OK", "OK", "OK", "OK", "OK"});
        okna->formWozownia->DodajUpuszczone(
            true, {TekstSciezki((*t) / "pobrane/Elegy GT"), TekstSciezki((*t) / "pobrane/brak"),
                   TekstSciezki((*t) / "pobrane/zepsute.zip"), TekstSciezki((*t) / "pobrane/Pusty")});
        // The summary, titled "Dodawanie modów", is the last box; up to 30 seconds are allowed for
        // all the drops.
        QTRY_VERIFY_WITH_TIMEOUT(
            !komunikaty->okna.isEmpty() && komunikaty->okna.last().tytul == "Dodawanie modów", 30000);
        const QString tekst = komunikaty->okna.last().tekst;
        // One mod added out of the four dropped.
        QVERIFY2(tekst.startsWith("Dodano 1 mod z 4 upuszczonych."), qPrintable(tekst));
        QVERIFY2(!tekst.contains("powyżej"), qPrintable(tekst));
        // Each failed read's line carries the reason its error box gave (the box's last line).
        for (const QString& nazwa : {QString("brak"), QString("zepsute.zip")}) {
            QString powod;
            for (const auto& k : komunikaty->okna)
                if (k.tytul == "Błąd" && k.tekst.contains(nazwa)) powod = k.tekst.split('\n').last();
            QVERIFY2(!powod.isEmpty(), qPrintable(nazwa));
            // The reason line sits either inside the text, between line breaks, or at its very
            // end.
            QVERIFY2(tekst.contains("\n" + nazwa + ": " + powod + "\n") ||
                         tekst.endsWith(nazwa + ": " + powod),
                     qPrintable(tekst + "\n--\n" + powod));
        }
        // The empty folder must also be listed, with a reason after its name.
        QVERIFY2(tekst.contains("Pusty: "), qPrintable(tekst));
        QVERIFY(test::NazwyNaLiscie(Strona()->lvPojazdy).contains("Elegy GT"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(TestKlawiaturaDialogi)
#include "test_klawiatura_dialogi.moc"

/*
 * Rebuilds a game archive off the interface thread in three ways. The TformPrzebudujArch dialog
 * offers an archive choice, a gauge and Start/Anuluj. PrzebudujZPostepem uses a window-modal
 * progress dialog. ZaproponujPrzebudowe reads an archive's report, asks the user, then calls
 * PrzebudujZPostepem. Each runs PrzebudujArchiwumGry through a TZadanie, shows TPostep updates on
 * a gauge, and passes the replaced archive to ZwolnijWTle once the task completes. In the dialog,
 * zadanie is set from Start until PoPrzebudowie, and while it is set, Anuluj and closing cancel
 * the rebuild instead of closing.
 */
#include "gui/PrzebudujArchKod.h"

#include "common/Liczebniki.h"
#include "common/Sciezki.h"
#include "core/img/RaportArchiwum.h"
#include "core/install/ZmianyGry.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace woz::gui {

namespace fs = std::filesystem;

TformPrzebudujArch::TformPrzebudujArch(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName("formPrzebudujArch");
    setWindowTitle("Przebuduj archiwum");
    auto* uklad = new QVBoxLayout(this);
    cboxArchiwum = new QComboBox(this);
    cboxArchiwum->setObjectName("cboxArchiwum");
    // These names are joined to "models\\" in btnStartClick, so each must be a file in the game's
    // models folder.
    cboxArchiwum->addItems({"gta3.img", "player.img", "gta_int.img", "cutscene.img"});
    uklad->addWidget(cboxArchiwum);
    gPostep = new QProgressBar(this);
    gPostep->setObjectName("gPostep");
    gPostep->setTextVisible(false);
    uklad->addWidget(gPostep);
    labInfo = new QLabel("Czas operacji: ", this);
    // A cancel's two sentences wrap onto a second line instead of being cut.
    labInfo->setWordWrap(true);
    labInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    // Two lines of height are reserved, so the label does not grow when a two-sentence cancel
    // message appears.
    labInfo->setMinimumHeight(2 * labInfo->fontMetrics().lineSpacing());
    labInfo->setObjectName("labInfo");
    uklad->addWidget(labInfo);
    btnStart = Przycisk("Start", "btnStart", this);
    btnStart->setDefault(true); // Enter starts; Esc closes (or cancels a running rebuild)
    btnAnuluj = Przycisk("Anuluj", "btnAnuluj", this);
    uklad->addLayout(WierszPrzyciskow({btnStart, btnAnuluj}));
    setMinimumWidth(320);

    connect(btnStart, &QPushButton::clicked, this, &TformPrzebudujArch::btnStartClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TformPrzebudujArch::btnAnulujClick);
    // Picking another archive clears the previous result and turns Start back on, even after a
    // successful rebuild switched it off.
    connect(cboxArchiwum, &QComboBox::currentIndexChanged, this, [this]() {
        labInfo->clear();
        btnStart->setEnabled(true);
        btnStart->setDefault(true);
        btnStart->setFocus();
        gPostep->setRange(0, 1);
        gPostep->setValue(0);
    });
}

// Only a programmatic show resets the form; a spontaneous one keeps the last result on screen.
void TformPrzebudujArch::showEvent(QShowEvent* e) {
    if (e->spontaneous()) return QDialog::showEvent(e); // brought back from the taskbar
    btnStart->setEnabled(true);
    btnStart->setDefault(true);
    labInfo->clear();
    {
        // The signal is blocked so the index reset does not run the constructor's slot; the same
        // resets are done here explicitly.
        const QSignalBlocker b(cboxArchiwum);
        cboxArchiwum->setCurrentIndex(0);
    }
    gPostep->setRange(0, 1);
    gPostep->setValue(0);
    QDialog::showEvent(e);
    WysrodkujNaEkranie(this);
}

void TformPrzebudujArch::done(int wynik) {
    // accept, reject and the close box all end up here. While a copy runs, the call only cancels
    // it and the dialog stays open for PoPrzebudowie to report the outcome.
    if (zadanie) return zadanie->Anuluj(); // the frame's close box while the copy runs: cancel it
    QDialog::done(wynik);
}

void TformPrzebudujArch::btnAnulujClick() {
    if (zadanie) {
        zadanie->Anuluj();
        labInfo->setText("Anulowanie…");
        return;
    }
    reject();
}

void TformPrzebudujArch::btnStartClick() {
    // A second start is refused while this or any other task runs, or when the game folder check
    // fails.
    if (zadanie || TZadanie::TrwaJakiekolwiek() || !SprawdzFolderGry(this, KatalogGTA)) return;
    btnStart->setEnabled(false);
    cboxArchiwum->setEnabled(false);
    labInfo->setText("Przebudowa…");
    const fs::path gra = KatalogGTA;
    // For example, "gta3.img" becomes "models\\gta3.img", which ZnajdzSciezke resolves under the
    // game folder.
    const fs::path archiwum = ZnajdzSciezke(gra, "models\\" + Bajty(cboxArchiwum->currentText()));
    auto* z = new TZadanie(this);
    z->PozwolNa(btnAnuluj);
    zadanie = z;
    // While a cancel is pending, progress updates are dropped so that "Anulowanie…" is not
    // overwritten.
    auto postep = z->Postep([this, z](const TPostep& p) {
        if (!z->Anulowano()) PokazPostep(gPostep, labInfo, p); // "Anulowanie…" stays until it stops
    });
    z->Uruchom(
        [gra, archiwum, postep, z]() { return PrzebudujArchiwumGry(gra, archiwum, postep, z->Przerwij()); },
        [this](TWynikZadania<TWynikPrzebudowy> wynik) { PoPrzebudowie(std::move(wynik)); });
}

void TformPrzebudujArch::PoPrzebudowie(TWynikZadania<TWynikPrzebudowy> wynik) {
    // zadanie is cleared first so that done() and Anuluj close normally again, even if Wartosc
    // throws below.
    zadanie = nullptr;
    bool udane = false;
    try {
        auto& w = wynik.Wartosc();
        // Letting go of the replaced archive frees its disk space, which takes a while when large.
        ZwolnijWTle(std::move(w.stareArchiwum));
        // A floor of 1 keeps the gauge determinate for an archive with 0 entries.
        gPostep->setRange(0, std::max(w.liczbaWpisow, 1));
        if (w.przerwano) {
            gPostep->setValue(0);
            labInfo->setText("Przebudowę przerwano. Archiwum pozostawiono bez zmian.");
        } else {
            gPostep->setValue(gPostep->maximum());
            labInfo->setText("Czas operacji: " + QString::fromStdString(CzasOperacjiTekst(w.czas)));
            udane = true;
        }
    } catch (const std::exception& ex) {
        gPostep->setRange(0, 1);
        gPostep->setValue(0);
        labInfo->clear();
        PokazBlad(this, ex);
    }
    // After a failure or a cancel the archive is as it was: Start stays on for another try.
    btnStart->setEnabled(!udane);
    cboxArchiwum->setEnabled(true);
    // Once rebuilt, Enter closes the window instead of pressing a Start that is off.
    (udane ? btnAnuluj : btnStart)->setDefault(true);
    btnAnuluj->setFocus();
    // zakonczono is emitted after success, cancel and failure alike, carrying whether the rebuild
    // completed.
    emit zakonczono(udane);
}

void PokazPostep(QProgressBar* pasek, QLabel* etykieta, const TPostep& p) {
    // For example, with razem 500 and zrobione 500, the gauge switches to busy until the task
    // completes.
    if (p.razem > 0 && p.zrobione >= p.razem) {
        // Only the flush to disk and the rename are left: their length is unknown, so the gauge
        // says "busy" rather than sitting full for tens of seconds.
        pasek->setRange(0, 0);
        etykieta->setText("Zapisywanie na dysk…");
        return;
    }
    // An empty archive has nothing to count; a maximum of 0 would make the gauge a busy bar.
    const int razem = static_cast<int>(std::max<std::int64_t>(p.razem, 1));
    if (pasek->maximum() != razem) pasek->setRange(0, razem);
    pasek->setValue(static_cast<int>(p.zrobione));
    etykieta->setText(QString("Przebudowa: %1 z %2…")
                          .arg(p.zrobione)
                          .arg(QString::fromStdString(Policz(p.razem, "wpisu", "wpisów", "wpisów"))));
}

void PrzebudujZPostepem(QWidget* rodzic, const fs::path& archiwum, std::function<void(bool)> potem) {
    auto* postep = new QProgressDialog("Przebudowa archiwum " + TekstSciezki(archiwum.filename()) + "…",
                                       "Anuluj", 0, 100, rodzic);
    postep->setWindowTitle("Przebuduj archiwum");
    postep->setWindowModality(Qt::WindowModal);
    // With auto close and auto reset off, the dialog stays as it is when the value reaches the
    // maximum; the completion handler closes it.
    postep->setAutoClose(false);
    postep->setAutoReset(false);
    postep->setMinimumDuration(0);
    postep->setMinimumWidth(360);
    postep->show();
    WysrodkujNaEkranie(postep);
    auto* z = new TZadanie(postep);
    // The first QPushButton child of the progress dialog is passed to the task.
    if (auto* anuluj = postep->findChild<QPushButton*>()) z->PozwolNa(anuluj);
    // Pressing Anuluj, or pressing Esc, cancels the running task.
    QObject::connect(postep, &QProgressDialog::canceled, z, &TZadanie::Anuluj);
    auto pokaz = z->Postep([postep](const TPostep& p) {
        if (p.razem > 0 && p.zrobione >= p.razem) {
            postep->setRange(0, 0);
            postep->setLabelText("Zapisywanie na dysk…");
            return;
        }
        postep->setMaximum(static_cast<int>(std::max<std::int64_t>(p.razem, 1)));
        postep->setValue(static_cast<int>(p.zrobione));
    });
    // The archives offered here lie in the game's models folder.
    const fs::path gra = archiwum.parent_path().parent_path();
    // QPointer becomes null if the parent is destroyed before the rebuild completes.
    QPointer<QWidget> okno(rodzic);
    z->Uruchom(
        [gra, archiwum, pokaz, z]() { return PrzebudujArchiwumGry(gra, archiwum, pokaz, z->Przerwij()); },
        [postep, okno, potem = std::move(potem)](TWynikZadania<TWynikPrzebudowy> wynik) {
            // The task is a child of postep, so deleteLater disposes of it together with the
            // dialog.
            postep->close();
            postep->deleteLater();
            bool udane = false;
            try {
                auto& w = wynik.Wartosc();
                ZwolnijWTle(std::move(w.stareArchiwum)); // frees its space off this thread
                udane = !w.przerwano;
            } catch (const std::exception& ex) {
                PokazBlad(okno, ex);
            }
            // potem runs after success, cancel and failure alike; only the bool tells them apart.
            if (potem) potem(udane);
        });
}

namespace {
QString Wpisow(int n) {
    return QString::fromStdString(Policz(n, "wpis", "wpisy", "wpisów"));
}
} // namespace

void ZaproponujPrzebudowe(QWidget* rodzic, const fs::path& archiwum, std::function<void()> potem) {
    // potem is captured by reference: dalej is used only before potem is moved into the completion
    // lambda.
    auto dalej = [&potem]() {
        if (potem) potem();
    };
    TRaportArchiwum r;
    try {
        r = RaportArchiwum(archiwum);
    } catch (const std::exception&) {
        return dalej(); // the installation itself succeeded; the report is only advice
    }
    // Only a version-2 archive with no reported defect and at least one out-of-order entry leads
    // to the question; anything else continues at once.
    if (!r.ver2 || !r.usterka.empty() || r.wpisyNieWKolejnosci == 0) return dalej();
    const QString tekst =
        "Dane w archiwum " + TekstSciezki(archiwum.filename()) + " nie leżą już w kolejności katalogu (" +
        Wpisow(r.wpisyNieWKolejnosci) +
        "). Gra czyta sąsiednie pliki archiwum jednym odczytem, więc do czasu przebudowy archiwum może "
        "wczytać nieaktualne dane.\n\nPrzebudować archiwum teraz?";
    if (QMessageBox::question(rodzic, "Potwierdzenie", tekst, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Yes) != QMessageBox::Yes)
        return dalej();
    // The rebuild's outcome is ignored here, so potem runs however the rebuild ends.
    PrzebudujZPostepem(rodzic, archiwum, [potem = std::move(potem)](bool) {
        if (potem) potem();
    });
}

} // namespace woz::gui

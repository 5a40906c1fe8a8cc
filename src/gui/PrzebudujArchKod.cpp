#include "gui/PrzebudujArchKod.h"

#include "common/Sciezki.h"
#include "core/img/Przebudowa.h"
#include "core/img/RaportArchiwum.h"
#include "gui/Wspolne.h"

#include <algorithm>
#include <thread>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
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
    cboxArchiwum->addItems({"gta3.img", "player.img", "gta_int.img", "cutscene.img"});
    uklad->addWidget(cboxArchiwum);
    gPostep = new QProgressBar(this);
    gPostep->setObjectName("gPostep");
    gPostep->setTextVisible(false);
    uklad->addWidget(gPostep);
    labInfo = new QLabel("Czas operacji: ", this);
    labInfo->setObjectName("labInfo");
    uklad->addWidget(labInfo);
    btnStart = Przycisk("Start", "btnStart", this);
    btnAnuluj = Przycisk("Anuluj", "btnAnuluj", this);
    uklad->addLayout(WierszPrzyciskow({btnStart, btnAnuluj}));
    setMinimumWidth(320);

    connect(btnStart, &QPushButton::clicked, this, &TformPrzebudujArch::btnStartClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(cboxArchiwum, &QComboBox::currentIndexChanged, this, [this]() {
        labInfo->clear();
        btnStart->setEnabled(true);
        btnStart->setFocus();
        gPostep->setValue(0);
    });
}

void TformPrzebudujArch::showEvent(QShowEvent* e) {
    if (e->spontaneous()) return QDialog::showEvent(e); // brought back from the taskbar
    btnStart->setEnabled(true);
    labInfo->clear();
    {
        const QSignalBlocker b(cboxArchiwum);
        cboxArchiwum->setCurrentIndex(0);
    }
    gPostep->setValue(0);
    QDialog::showEvent(e);
}

void TformPrzebudujArch::done(int wynik) {
    if (trwa) return; // the frame's close box while the copy runs
    QDialog::done(wynik);
}

void TformPrzebudujArch::btnStartClick() {
    if (!SprawdzFolderGry(this, KatalogGTA)) return;
    btnStart->setEnabled(false);
    btnAnuluj->setEnabled(false);
    trwa = true;
    const fs::path archiwum = ZnajdzSciezke(KatalogGTA, "models\\" + Bajty(cboxArchiwum->currentText()));
    bool udane = false;
    try {
        auto w = PrzebudujArchiwum(archiwum, [this](const TPostep& p) {
            // An empty archive has nothing to count; a maximum of 0 would make the gauge a busy bar.
            const int razem = static_cast<int>(std::max<std::int64_t>(p.razem, 1));
            if (gPostep->maximum() != razem) gPostep->setMaximum(razem);
            gPostep->setValue(static_cast<int>(p.zrobione));
            if (p.zrobione % 64 == 0 || p.zrobione == p.razem)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        labInfo->setText("Czas operacji: " + QString::fromStdString(CzasOperacjiTekst(w.czas)));
        // Letting go of the replaced archive frees its disk space, which takes a while when large.
        std::thread([stare = std::move(w.stareArchiwum)] {}).detach();
        udane = true;
    } catch (const std::exception& ex) {
        trwa = false;
        PokazBlad(this, ex);
    }
    trwa = false;
    // After a failure the archive is as it was: Start stays on for another try (the game closed).
    btnStart->setEnabled(!udane);
    btnAnuluj->setEnabled(true);
    btnAnuluj->setFocus();
}

bool PrzebudujZPostepem(QWidget* rodzic, const fs::path& archiwum) {
    QProgressDialog postep("Przebudowa archiwum " + TekstSciezki(archiwum.filename()) + "...", QString(), 0,
                           100, rodzic);
    postep.setWindowTitle("Przebuduj archiwum");
    postep.setWindowModality(Qt::WindowModal);
    postep.setMinimumDuration(0);
    try {
        auto w = PrzebudujArchiwum(archiwum, [&](const TPostep& p) {
            postep.setMaximum(static_cast<int>(std::max<std::int64_t>(p.razem, 1)));
            postep.setValue(static_cast<int>(p.zrobione));
        });
        postep.close();
        std::thread([stare = std::move(w.stareArchiwum)] {}).detach(); // frees its space off this thread
    } catch (const std::exception& ex) {
        postep.close();
        PokazBlad(rodzic, ex);
        return false;
    }
    return true;
}

namespace {
// 1 wpis, 2-4 wpisy (but 12-14 wpisów), otherwise wpisów.
QString Wpisow(int n) {
    if (n == 1) return "1 wpis";
    const int j = n % 10, d = n % 100;
    return QString::number(n) + (j >= 2 && j <= 4 && (d < 12 || d > 14) ? " wpisy" : " wpisów");
}
} // namespace

void ZaproponujPrzebudowe(QWidget* rodzic, const fs::path& archiwum) {
    TRaportArchiwum r;
    try {
        r = RaportArchiwum(archiwum);
    } catch (const std::exception&) {
        return; // the installation itself succeeded; the report is only advice
    }
    if (!r.ver2 || !r.usterka.empty() || r.wpisyNieWKolejnosci == 0) return;
    const QString tekst =
        "Dane w archiwum " + TekstSciezki(archiwum.filename()) + " nie leżą już w kolejności katalogu (" +
        Wpisow(r.wpisyNieWKolejnosci) +
        "). Gra czyta sąsiednie pliki archiwum jednym odczytem, więc do czasu przebudowy archiwum może "
        "wczytać nieaktualne dane.\n\nPrzebudować archiwum teraz?";
    if (QMessageBox::question(rodzic, "Potwierdzenie", tekst, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Yes) == QMessageBox::Yes)
        PrzebudujZPostepem(rodzic, archiwum);
}

} // namespace woz::gui

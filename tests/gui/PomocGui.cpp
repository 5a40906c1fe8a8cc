/*
 * Helpers for the GUI tests: they build the program's windows on test folders, read and click the
 * mod lists, answer modal windows, and write game fixtures (pictures, stock data files, archives).
 * Modal answers work through QTimers parented to qApp that check for the active modal widget every
 * 20 ms, so they must be set up before the call that opens the window; that window's own event
 * loop fires them.
 */
#include "PomocGui.h"

#include "gui/ModelListy.h"
#include "gui/Okna.h"

#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace woz::test {

std::unique_ptr<gui::TOkna> ZrobOkna(const std::filesystem::path& biblioteka,
                                     const std::filesystem::path& gra, const std::filesystem::path& dane) {
    gui::TUstawieniaStartu u;
    u.biblioteka = biblioteka;
    u.gra = gra;
    // An empty `dane` falls back to the build's stock-entry store.
    u.dane = dane.empty() ? KatalogDane() : dane;
    return std::make_unique<gui::TOkna>(u);
}

std::unique_ptr<gui::TOkna> UruchomOkna(const std::filesystem::path& biblioteka,
                                        const std::filesystem::path& gra, const std::filesystem::path& dane) {
    auto okna = ZrobOkna(biblioteka, gra, dane);
    okna->formWozownia->show();
    return okna;
}

QStringList NazwyNaLiscie(const gui::TWidokListy* lista) {
    QStringList n;
    for (int w = 0; w < lista->rowCount(); ++w)
        n << lista->Nazwa(w);
    return n;
}

qint64 IkonaNaLiscie(const gui::TWidokListy* lista, int w, int k) {
    const QVariant v = lista->model()->index(w, k).data(Qt::DecorationRole);
    // The cache key stands for the icon, so tests can compare icons by number.
    return v.isValid() ? v.value<QIcon>().cacheKey() : 0;
}

bool WybierzNaLiscie(gui::TWidokListy* lista, const QString& nazwa) {
    // The row is counted among the shown rows, so a name the filter hides gives false.
    const int w = NazwyNaLiscie(lista).indexOf(nazwa);
    if (w < 0) return false;
    const QModelIndex i = lista->model()->index(w, gui::TModelListy::KolumnaNazwy);
    // Scrolling first keeps the click point inside the viewport; a row out of sight could not be
    // clicked.
    lista->scrollTo(i);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(i).center());
    // The result is read back from the selection, so a click that selects nothing gives false.
    return lista->selectionModel()->isRowSelected(w, {});
}

void OdpowiedzNaOkno(std::function<void(QWidget*)> odpowiedz) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, odpowiedz]() {
        if (QWidget* okno = QApplication::activeModalWidget()) {
            // Stopping before `odpowiedz` runs means only one window is answered, even if
            // `odpowiedz` opens another modal window.
            timer->stop();
            timer->deleteLater();
            odpowiedz(okno);
        }
    });
    timer->start();
}

void KliknijWKomunikacie(const QString& przycisk, QString* tekst) {
    OdpowiedzNaOkno([przycisk, tekst](QWidget* okno) {
        auto* box = qobject_cast<QMessageBox*>(okno);
        // A modal window that is not a message box stops the timer unanswered, so this helper is
        // used up.
        if (!box) return;
        if (tekst) *tekst = box->text();
        for (auto* b : box->buttons())
            if (b->text().remove('&') == przycisk) {
                b->click();
                return;
            }
        qWarning("no button %s in the message box", qPrintable(przycisk));
        // With no matching button the box is rejected, so the test does not hang in it.
        box->reject();
    });
}

void ZapiszObraz(const std::filesystem::path& plik, int w, int h) {
    std::filesystem::create_directories(plik.parent_path());
    QImage obraz(w, h, QImage::Format_RGB32);
    // The hue follows the width, so pictures differ: w=40 gives hue 1480 % 360 = 40.
    obraz.fill(QColor::fromHsv((w * 37) % 360, 200, 220));
    const auto u8 = plik.u8string();
    // Built from UTF-8 bytes so that non-ASCII paths reach Qt intact.
    const QString sciezka = QString::fromUtf8(reinterpret_cast<const char*>(u8.data()), qsizetype(u8.size()));
    if (!obraz.save(sciezka)) qFatal("cannot save %s", qPrintable(sciezka));
}

TOdpowiedzi::~TOdpowiedzi() {
    delete timer;
}

std::shared_ptr<TOdpowiedzi> OdpowiadajNaKomunikaty(const QStringList& przyciski) {
    auto odp = std::make_shared<TOdpowiedzi>();
    odp->przyciski = przyciski;
    auto* timer = new QTimer(qApp);
    odp->timer = timer;
    timer->setInterval(20);
    // A raw pointer is safe to capture here because the destructor deletes the timer, so the
    // lambda cannot outlive `o`.
    TOdpowiedzi* o = odp.get(); // the timer dies with it
    QObject::connect(timer, &QTimer::timeout, [o]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // While no visible box appears, or no buttons are left, the timer keeps polling; other
        // modal windows are waited out.
        if (!box || !box->isVisible() || o->przyciski.isEmpty()) return;
        o->okna.append({box->windowTitle(), box->text()});
        const QString przycisk = o->przyciski.takeFirst();
        for (auto* b : box->buttons())
            if (b->text().remove('&') == przycisk) {
                b->click();
                return;
            }
        qWarning("no button %s in the message box", qPrintable(przycisk));
        box->reject();
    });
    timer->start();
    return odp;
}

std::string DaneOryginalu(const std::string& nazwa) {
    std::string d = "oryginal " + nazwa;
    // The data is padded with zero bytes to 2048, the single sector each entry takes.
    d.resize(2048, '\0');
    return d;
}

void ZrobGre(const std::filesystem::path& gra, const std::vector<std::string>& pojazdy) {
    namespace fs = std::filesystem;
    fs::create_directories(gra / "data");
    for (const char* plik : {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"})
        fs::copy_file(KatalogStock() / plik, gra / "data" / plik);
    auto archiwum = [](const std::vector<std::string>& nazwy) {
        std::vector<TPlikTestowy> pliki;
        for (const auto& n : nazwy)
            pliki.push_back({n, DaneOryginalu(n)});
        return pliki;
    };
    std::vector<std::string> gta3 = {"bar_gate.dff", "bar_gate.txd"};
    for (const auto& p : pojazdy) {
        gta3.push_back(p + ".dff");
        gta3.push_back(p + ".txd");
    }
    // For pojazdy {"infernus"}, the order is bar_gate.dff, bar_gate.txd, infernus.dff,
    // infernus.txd, zzz_ostatni.dff, so no vehicle entry is last.
    gta3.push_back("zzz_ostatni.dff");
    ZapiszArchiwum(gra / "models/gta3.img", archiwum(gta3));
    ZapiszArchiwum(gra / "models/player.img", archiwum({"torso.dff", "legs.txd"}));
    ZapiszArchiwum(gra / "models/gta_int.img", archiwum({"int_kit.dff"}));
    ZapiszArchiwum(gra / "models/cutscene.img", archiwum({"cs_car.dff"}));
}

} // namespace woz::test

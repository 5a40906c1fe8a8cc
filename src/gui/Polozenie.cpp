#include "gui/Polozenie.h"

#include "gui/Wspolne.h"
#include "platform/LokalizacjaGry.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace woz::gui {

std::filesystem::path PlikUstawien(const std::filesystem::path& biblioteka) {
    return biblioteka / "Wozownia.ini";
}

void PrzywrocPolozenie(QWidget* okno, const std::filesystem::path& biblioteka) {
    QSettings u(TekstSciezki(PlikUstawien(biblioteka)), QSettings::IniFormat);
    u.beginGroup("OknoGlowne");
    bool jestX = false, jestY = false;
    const int x = u.value("x").toInt(&jestX), y = u.value("y").toInt(&jestY);
    if (jestX && jestY) {
        // The title bar must be reachable: a screen removed since then would leave the window off it.
        const QRect pasek(x, y, std::max(okno->width(), 100), 30);
        for (const QScreen* e : QGuiApplication::screens()) {
            if (e->availableGeometry().intersected(pasek).width() >= 80) {
                okno->move(x, y);
                return;
            }
        }
    }
    WysrodkujNaEkranie(okno);
}

void ZapiszPolozenie(const QWidget* okno, const std::filesystem::path& biblioteka) {
    QSettings u(TekstSciezki(PlikUstawien(biblioteka)), QSettings::IniFormat);
    u.beginGroup("OknoGlowne");
    u.setValue("x", okno->pos().x());
    u.setValue("y", okno->pos().y());
    u.endGroup();
    u.sync();
}

std::filesystem::path ZapamietanaGra(const std::filesystem::path& biblioteka) {
    QSettings u(TekstSciezki(PlikUstawien(biblioteka)), QSettings::IniFormat);
    const QString tekst = u.value("Gra/katalog").toString();
    if (tekst.isEmpty()) return {};
    const std::filesystem::path gra = SciezkaZ(tekst);
    // A game removed or moved since, or a folder that is no longer the game: found or asked anew.
    if (PlikGryWKatalogu(gra).empty() || PowodOdrzuceniaGry(gra)) return {};
    return gra;
}

bool ZapamietajGre(const std::filesystem::path& biblioteka, const std::filesystem::path& gra) {
    QSettings u(TekstSciezki(PlikUstawien(biblioteka)), QSettings::IniFormat);
    u.setValue("Gra/katalog", TekstSciezki(gra));
    u.sync();
    return u.status() == QSettings::NoError;
}

} // namespace woz::gui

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
    bool jestSzer = false, jestWys = false;
    const int szer = u.value("szer").toInt(&jestSzer), wys = u.value("wys").toInt(&jestWys);
    if (jestSzer && jestWys && szer > 0 && wys > 0) {
        QSize rozmiar = QSize(szer, wys).expandedTo(okno->minimumSize());
        // A larger screen gone since then: the window still fits the one it opens on.
        if (const QScreen* e = okno->screen() ? okno->screen() : QGuiApplication::primaryScreen())
            rozmiar = rozmiar.boundedTo(e->availableGeometry().size()).expandedTo(okno->minimumSize());
        okno->resize(rozmiar);
    }
    bool jestX = false, jestY = false;
    const int x = u.value("x").toInt(&jestX), y = u.value("y").toInt(&jestY);
    bool postawione = false;
    if (jestX && jestY) {
        // The title bar must be reachable: a screen removed since then would leave the window off it.
        const QRect pasek(x, y, std::max(okno->width(), 100), 30);
        for (const QScreen* e : QGuiApplication::screens()) {
            if (e->availableGeometry().intersected(pasek).width() >= 80) {
                okno->move(x, y);
                postawione = true;
                break;
            }
        }
    }
    if (!postawione) WysrodkujNaEkranie(okno);
    if (u.value("maks").toBool()) okno->setWindowState(okno->windowState() | Qt::WindowMaximized);
}

void ZapiszPolozenie(const QWidget* okno, const std::filesystem::path& biblioteka) {
    QSettings u(TekstSciezki(PlikUstawien(biblioteka)), QSettings::IniFormat);
    u.beginGroup("OknoGlowne");
    const bool maks = okno->isMaximized();
    u.setValue("maks", maks);
    // Maximised, the window's own place is the screen's: the one kept is where it will come back to.
    const QRect zwykle = maks ? okno->normalGeometry() : okno->geometry();
    if (!maks) {
        u.setValue("x", okno->pos().x());
        u.setValue("y", okno->pos().y());
    }
    if (zwykle.isValid()) {
        u.setValue("szer", zwykle.width());
        u.setValue("wys", zwykle.height());
    }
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

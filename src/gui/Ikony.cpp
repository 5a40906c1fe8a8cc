/*
 * Draws the small pictures used in the mod lists, the editor's tree and the program icon with
 * QPainter, and caches them. Row pixmaps are kept in QPixmapCache under string keys. QIcons built
 * from them are kept in a lazily created hash keyed by a pair of ints, which a post routine frees
 * when the application object goes away. Each public function maps an int index onto a picture,
 * and indexes outside the handled ranges yield a transparent blank of the right size, or an empty
 * icon for a negative type.
 */
#include "gui/Ikony.h"

#include "core/gamedata/Indeks.h"
#include "core/gamedata/VehIde.h"

#include <QCoreApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <utility>

namespace woz::gui {

namespace {
// Row pictures are 22 px high; the type cell is 15 px wide and the lamp cell 12, so a
// state-and-rating picture is 27 px wide.
constexpr int kSzerTyp = 15, kWysokosc = 22, kSzerLampy = 12;
// Indexed by vehicle type number 0 to 9; LiteraGrupy also reads it at a type's position in
// TypyPoj.
const char kLitery[] = "CMHORBTPQX";
// Other-mod types: broń, budynki, tatuaże, ubrania, skin, wszystkie, then the four "inne".
const char kLiteryInnych[] = "GBTUSWIIII";

QPixmap Pusta(int szer) {
    QPixmap p(szer, kWysokosc);
    p.fill(Qt::transparent);
    return p;
}

void Litera(QPixmap& p, QChar c) {
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1));
    // The frame spans x 1 to 13 and y 3 to 18, leaving a transparent margin above and below.
    g.drawRect(1, 3, kSzerTyp - 3, kWysokosc - 7);
    QFont f = g.font();
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(1, 3, kSzerTyp - 2, kWysokosc - 6), Qt::AlignCenter, QString(c));
}

// An other mod's type: a red frame and a red capital on black.
void LiteraModu(QPixmap& p, QChar c) {
    QPainter g(&p);
    g.fillRect(QRect(0, 0, kSzerTyp, kWysokosc), Qt::black);
    g.setPen(QPen(Qt::red, 1));
    g.drawRect(0, 0, kSzerTyp - 1, kWysokosc - 1);
    QFont f = g.font();
    f.setPixelSize(12);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 0, kSzerTyp, kWysokosc), Qt::AlignCenter, QString(c));
}

void Wskaznik(QPixmap& p, int poziom) { // poziom 0..10
    QPainter g(&p);
    const QRect ramka(5, 1, 5, kWysokosc - 3);
    g.fillRect(ramka, QColor(230, 230, 230));
    const int wnetrze = ramka.height() - 1;
    // Integer scaling of the 18 px inside: level 5 fills 9 px from the bottom, level 1 fills 1 px
    // and level 0 fills none.
    const int wys = wnetrze * poziom / 10;
    if (wys > 0) {
        QRect pelne(ramka.left() + 1, ramka.bottom() - wys + 1, ramka.width() - 1, wys);
        // The gradient runs from yellow at the fill's bottom to green at the frame's top, so a low
        // rating shows mostly yellow.
        QLinearGradient gr(pelne.bottomLeft(), ramka.topLeft());
        gr.setColorAt(0, QColor(230, 200, 0));
        gr.setColorAt(1, QColor(40, 170, 40));
        g.fillRect(pelne, gr);
    }
    g.setPen(Qt::black);
    g.drawRect(ramka);
}

// Each icon is drawn once and then shared by every row that shows it.
template <typename F> QPixmap ZPamieci(const QString& klucz, F rysuj) {
    QPixmap p;
    // An entry the cache has evicted, or never held, is drawn again and reinserted.
    if (!QPixmapCache::find(klucz, &p)) {
        p = rysuj();
        QPixmapCache::insert(klucz, p);
    }
    return p;
}

// The lists' icons, kept until the application ends (an icon outliving it could not be freed).
// {state, rating}, {kTypy, type}, or {kWezly - picture, selected picture} for the editor's tree.
using TKluczIkony = std::pair<int, int>;
constexpr int kTypy = -1000;
constexpr int kWezly = -2000;
QHash<TKluczIkony, QIcon>* ikonyWierszy = nullptr;

void UsunIkonyWierszy() {
    delete ikonyWierszy;
    ikonyWierszy = nullptr;
}

template <typename F> QIcon IkonaZPamieci(TKluczIkony klucz, F rysuj) {
    // Created on first use and registered for deletion once, when the application object is
    // destroyed.
    if (!ikonyWierszy) {
        ikonyWierszy = new QHash<TKluczIkony, QIcon>;
        qAddPostRoutine(UsunIkonyWierszy);
    }
    const auto it = ikonyWierszy->constFind(klucz);
    if (it != ikonyWierszy->cend()) return *it;
    return *ikonyWierszy->insert(klucz, QIcon(rysuj()));
}

QPixmap RysujTypPoj(int i) {
    QPixmap p = Pusta(kSzerTyp);
    // The index ranges are: 0-9 a vehicle type letter, 10-20 a rating gauge at level i - 10 (15
    // gives 5), and 21-30 an other-mod letter. Anything else stays blank.
    if (i >= 0 && i <= 9)
        Litera(p, QChar(kLitery[i]));
    else if (i >= 10 && i <= 20)
        Wskaznik(p, i - 10);
    else if (i >= 21 && i <= 30)
        LiteraModu(p, QChar(kLiteryInnych[i - 21]));
    return p;
}

QPixmap RysujZainst(int i) {
    QPixmap p = Pusta(kSzerLampy);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor swiatla[3] = {QColor(0, 200, 0), QColor(240, 210, 0), QColor(220, 0, 0)};
    for (int k = 0; k < 3; ++k) {
        QRectF r(2, 1.5 + k * 6.5, 7, 6);
        g.setPen(QColor(90, 90, 90));
        // Only lamp i is lit, green, yellow or red from top to bottom; any other i leaves all
        // three grey.
        g.setBrush(k == i ? swiatla[k] : QColor(170, 170, 170));
        g.drawEllipse(r);
    }
    return p;
}

} // namespace

namespace {
constexpr int kEdytor = 16;

// The type letter of group g of the tree (alphabetical order).
QChar LiteraGrupy(int g) {
    const auto typ = std::find(TypyPoj.begin(), TypyPoj.end(), GrupyIndeksu[static_cast<std::size_t>(g)]);
    // The letter sits in kLitery at the same position as the group's type in TypyPoj.
    return QChar(kLitery[typ - TypyPoj.begin()]);
}

void Folder(QPainter& g, bool otwarty) {
    g.setPen(QColor(150, 110, 20));
    g.setBrush(QColor(240, 200, 90));
    g.drawRect(1, 4, 13, 10);
    g.drawRect(1, 2, 5, 2);
    if (otwarty) {
        g.setBrush(QColor(255, 225, 130));
        QPolygon przod({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)});
        g.drawPolygon(przod);
    }
}

void MalaLitera(QPainter& g, QChar c, QRect r, QColor kolor) {
    QFont f = g.font();
    f.setPixelSize(9);
    f.setBold(true);
    g.setFont(f);
    g.setPen(kolor);
    g.drawText(r, Qt::AlignCenter, QString(c));
}

// A sheet with a folded corner, its lines in the file's colour.
void Dokument(QPainter& g, QColor kolor) {
    g.setPen(QColor(90, 90, 90));
    g.setBrush(Qt::white);
    g.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
    g.setPen(kolor);
    for (int y = 5; y <= 12; y += 2)
        g.drawLine(5, y, 11, y);
}

void Kropka(QPainter& g, QColor kolor, int r) {
    g.setPen(kolor.darker(150));
    g.setBrush(kolor);
    g.drawEllipse(QPoint(8, 8), r, r);
}
} // namespace

QPixmap IkonaEdytora(int i) {
    QPixmap p(kEdytor, kEdytor);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (i == 0) {
        // The root: a stack of folders.
        g.translate(1, -1);
        Folder(g, false);
        g.translate(-2, 2);
        Folder(g, false);
    } else if ((i >= 1 && i <= 10) || (i >= 25 && i <= 34)) {
        // Indexes 1-10 are closed folders and 25-34 open folders of groups 0-9; for example, 27 is
        // group 2's open folder.
        const bool otwarty = i >= 25;
        Folder(g, otwarty);
        MalaLitera(g, LiteraGrupy(otwarty ? i - 25 : i - 1), QRect(2, 5, 12, 10), QColor(80, 50, 0));
    } else if (i >= 11 && i <= 20) {
        // A vehicle: a small car body with the type's letter on its side.
        g.setPen(QColor(20, 40, 110));
        g.setBrush(QColor(90, 140, 220));
        QPainterPath nadwozie;
        nadwozie.moveTo(1, 11);
        nadwozie.lineTo(1, 7);
        nadwozie.lineTo(4, 7);
        nadwozie.lineTo(6, 3);
        nadwozie.lineTo(11, 3);
        nadwozie.lineTo(13, 7);
        nadwozie.lineTo(15, 8);
        nadwozie.lineTo(15, 11);
        nadwozie.closeSubpath();
        g.drawPath(nadwozie);
        g.setBrush(QColor(40, 40, 40));
        g.drawEllipse(QPoint(4, 12), 2, 2);
        g.drawEllipse(QPoint(12, 12), 2, 2);
        MalaLitera(g, LiteraGrupy(i - 11), QRect(4, 3, 8, 8), Qt::white);
    } else if (i == 21) {
        Dokument(g, QColor(30, 90, 200));
    } else if (i == 22) {
        Kropka(g, QColor(30, 90, 200), 3);
    } else if (i == 23) {
        Dokument(g, QColor(200, 40, 30));
    } else if (i == 24) {
        Kropka(g, QColor(200, 40, 30), 3);
    } else if (i == 35) {
        // A smaller grey dot; indexes not handled here stay fully transparent.
        Kropka(g, QColor(130, 130, 130), 2);
    }
    return p;
}

// The keys kWezly - ikona, -2000 to -2035 for pictures 0 to 35, stay clear of kTypy. The second
// picture is used when the node is selected.
QIcon IkonaWezlaEdytora(int ikona, int ikonaWybrana) {
    // Drawn once per pair: the tree has a few hundred vehicles and only about forty pictures.
    return IkonaZPamieci({kWezly - ikona, ikonaWybrana}, [ikona, ikonaWybrana] {
        QIcon ikonka(IkonaEdytora(ikona));
        ikonka.addPixmap(IkonaEdytora(ikonaWybrana), QIcon::Selected);
        return ikonka;
    });
}

QPixmap IkonaTypPoj(int i) {
    return ZPamieci("woz_typ_" + QString::number(i), [i] { return RysujTypPoj(i); });
}

QPixmap IkonaZainst(int i) {
    return ZPamieci("woz_zainst_" + QString::number(i), [i] { return RysujZainst(i); });
}

QPixmap IkonaStanuIOceny(int stan, int ocena) {
    return ZPamieci("woz_stan_" + QString::number(stan) + "_" + QString::number(ocena), [stan, ocena] {
        QPixmap p = Pusta(kSzerLampy + kSzerTyp);
        QPainter g(&p);
        g.drawPixmap(0, 0, IkonaZainst(stan));
        // The gauge is added only for ratings 10 to 20; other values leave the right cell blank
        // beside the lamp.
        if (ocena >= 10 && ocena <= 20) g.drawPixmap(kSzerLampy, 0, IkonaTypPoj(ocena));
        return p;
    });
}

QIcon IkonaWierszaStan(int stan, int ocena) {
    // Two caches are involved: the hash keeps one QIcon per pair and builds it from the pixmap
    // cache on a miss.
    return IkonaZPamieci({stan, ocena}, [stan, ocena] { return IkonaStanuIOceny(stan, ocena); });
}

QIcon IkonaWierszaTyp(int indeks) {
    // A negative index returns an empty icon and adds nothing to the hash.
    if (indeks < 0) return QIcon();
    return IkonaZPamieci({kTypy, indeks}, [indeks] { return IkonaTypPoj(indeks); });
}

QImage ObrazProgramu(int rozmiar) {
    QImage obraz(rozmiar, rozmiar, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::transparent);
    QPainter g(&obraz);
    g.setRenderHint(QPainter::Antialiasing);
    // Drawing is done on a 64 by 64 plan and scaled, so rozmiar 32 halves every coordinate and pen
    // width.
    g.scale(rozmiar / 64.0, rozmiar / 64.0);
    // A dark plate with the list's three lamps, the top one lit, and a "W" beside them.
    QLinearGradient tlo(0, 0, 0, 64);
    tlo.setColorAt(0, QColor(52, 73, 110));
    tlo.setColorAt(1, QColor(24, 34, 56));
    g.setPen(QPen(QColor(14, 20, 34), 1.5));
    g.setBrush(tlo);
    g.drawRoundedRect(QRectF(2, 2, 60, 60), 11, 11);
    g.setPen(QPen(QColor(10, 10, 10), 1.2));
    g.setBrush(QColor(60, 60, 60));
    g.drawRoundedRect(QRectF(8, 9, 16, 46), 5, 5);
    // Only the top lamp is bright; the lower two are dimmed shades.
    const QColor swiatla[3] = {QColor(0, 210, 0), QColor(110, 100, 40), QColor(100, 30, 30)};
    for (int k = 0; k < 3; ++k) {
        g.setBrush(swiatla[k]);
        g.drawEllipse(QRectF(10, 11 + k * 14.5, 12, 12));
    }
    QPainterPath w;
    w.moveTo(28, 16);
    w.lineTo(34, 48);
    w.lineTo(42, 26);
    w.lineTo(50, 48);
    w.lineTo(56, 16);
    g.setPen(QPen(QColor(240, 210, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    g.drawPath(w);
    return obraz;
}

} // namespace woz::gui

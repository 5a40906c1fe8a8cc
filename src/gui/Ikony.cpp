#include "gui/Ikony.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace woz::gui {

namespace {
constexpr int kSzerTyp = 15, kWysokosc = 22, kSzerLampy = 12;
const char kLitery[] = "CMHORBTPQX";
// Other-mod types: weapons, buildings, tattoos, clothes, skins, vehicles' parts, people, objects, maps,
// other.
const char kLiteryInnych[] = "BDTUSCLOMI";

QPixmap Pusta(int szer) {
    QPixmap p(szer, kWysokosc);
    p.fill(Qt::transparent);
    return p;
}

void Litera(QPixmap& p, QChar c) {
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1));
    g.drawRect(1, 3, kSzerTyp - 3, kWysokosc - 7);
    QFont f = g.font();
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(1, 3, kSzerTyp - 2, kWysokosc - 6), Qt::AlignCenter, QString(c));
}

void Wskaznik(QPixmap& p, int poziom) { // poziom 0..10
    QPainter g(&p);
    const QRect ramka(5, 1, 5, kWysokosc - 3);
    g.fillRect(ramka, QColor(230, 230, 230));
    const int wnetrze = ramka.height() - 1;
    const int wys = wnetrze * poziom / 10;
    if (wys > 0) {
        QRect pelne(ramka.left() + 1, ramka.bottom() - wys + 1, ramka.width() - 1, wys);
        QLinearGradient gr(pelne.bottomLeft(), ramka.topLeft());
        gr.setColorAt(0, QColor(230, 200, 0));
        gr.setColorAt(1, QColor(40, 170, 40));
        g.fillRect(pelne, gr);
    }
    g.setPen(Qt::black);
    g.drawRect(ramka);
}
} // namespace

QPixmap IkonaTypPoj(int i) {
    QPixmap p = Pusta(kSzerTyp);
    if (i >= 0 && i <= 9)
        Litera(p, QChar(kLitery[i]));
    else if (i >= 10 && i <= 20)
        Wskaznik(p, i - 10);
    else if (i >= 21 && i <= 30)
        Litera(p, QChar(kLiteryInnych[i - 21]));
    return p;
}

QPixmap IkonaZainst(int i) {
    QPixmap p = Pusta(kSzerLampy);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor swiatla[3] = {QColor(0, 200, 0), QColor(240, 210, 0), QColor(220, 0, 0)};
    for (int k = 0; k < 3; ++k) {
        QRectF r(2, 1.5 + k * 6.5, 7, 6);
        g.setPen(QColor(90, 90, 90));
        g.setBrush(k == i ? swiatla[k] : QColor(170, 170, 170));
        g.drawEllipse(r);
    }
    return p;
}

QPixmap IkonaStanuIOceny(int stan, int ocena) {
    QPixmap p = Pusta(kSzerLampy + kSzerTyp);
    QPainter g(&p);
    g.drawPixmap(0, 0, IkonaZainst(stan));
    if (ocena >= 10 && ocena <= 20) g.drawPixmap(kSzerLampy, 0, IkonaTypPoj(ocena));
    return p;
}

QImage ObrazProgramu(int rozmiar) {
    QImage obraz(rozmiar, rozmiar, QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::transparent);
    QPainter g(&obraz);
    g.setRenderHint(QPainter::Antialiasing);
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

#include "gui/Ikony.h"

#include <QPainter>
#include <QPixmapCache>

namespace woz::gui {

namespace {
constexpr int kSzerTyp = 15, kWysokosc = 22, kSzerLampy = 12;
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

// Each icon is drawn once and then shared by every row that shows it.
template <typename F> QPixmap ZPamieci(const QString& klucz, F rysuj) {
    QPixmap p;
    if (!QPixmapCache::find(klucz, &p)) {
        p = rysuj();
        QPixmapCache::insert(klucz, p);
    }
    return p;
}

QPixmap RysujTypPoj(int i) {
    QPixmap p = Pusta(kSzerTyp);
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
        g.setBrush(k == i ? swiatla[k] : QColor(170, 170, 170));
        g.drawEllipse(r);
    }
    return p;
}

} // namespace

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
        if (ocena >= 10 && ocena <= 20) g.drawPixmap(kSzerLampy, 0, IkonaTypPoj(ocena));
        return p;
    });
}

} // namespace woz::gui

/*
 * Builds the About dialog, whose logo and eight wheel frames are painted with QPainter rather than
 * loaded from files. The constructor paints every frame once into klatki and lays the captions,
 * credits and OK button at fixed pixel positions. A 100 ms timer drives timKoloTimer, which shows
 * frame znacznik, records it in pokazana and counts znacznik down from 8 to 1, wrapping round.
 * showEvent starts the timer and hideEvent stops it, so the wheel turns only while the dialog is
 * on screen and picks up at the kept frame.
 */
#include "gui/AboutKod.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include <tuple>

#include <cmath>

namespace woz::gui {

namespace {

// Only the rectangle's top-left corner is used; the label's size comes from adjustSize and the
// font.
QLabel* Napis(const QString& tekst, const QColor& kolor, int piksele, QWidget* rodzic, const QRect& miejsce) {
    auto* l = new QLabel(tekst, rodzic);
    QFont f("Impact");
    f.setPixelSize(piksele);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kolor);
    l->setPalette(p);
    // Laid over the logo's left end where a substitute for Impact runs wider.
    l->move(miejsce.topLeft());
    // raise puts the caption above the logo and wheel labels, which were created before it.
    l->adjustSize();
    l->raise();
    return l;
}

} // namespace

// The frame is painted on a transparent 63 x 63 pixmap so that only the wheel covers the logo
// beneath it.
QPixmap TformAbout::KlatkaKola(int k) {
    QPixmap p(63, 63);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre lets every shape be drawn around (0, 0), and the 31-pixel
    // tyre fits inside the 63-pixel square.
    g.translate(31.5, 31.5);
    // Tyre, rim and hub.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(25, 25, 25));
    g.drawEllipse(QPointF(0, 0), 31, 31);
    g.setBrush(QColor(70, 70, 70));
    g.drawEllipse(QPointF(0, 0), 26, 26);
    g.setBrush(QColor(190, 190, 195));
    g.drawEllipse(QPointF(0, 0), 20, 20);
    // Five spokes; eight frames cover the gap between two of them (72 degrees).
    g.rotate(72.0 * k / 8.0);
    g.setBrush(QColor(120, 120, 128));
    for (int s = 0; s < 5; ++s) {
        // Each spoke runs from y -19 to -3, inside the rim's 20-pixel radius; its inner end is
        // then hidden by the hub drawn after the loop.
        g.drawRoundedRect(QRectF(-3, -19, 6, 16), 2, 2);
        g.rotate(72.0);
    }
    g.setBrush(QColor(200, 0, 0));
    g.drawEllipse(QPointF(0, 0), 5, 5);
    g.setBrush(QColor(40, 40, 40));
    // After the five 72-degree turns the painter's rotation is back at the frame's angle, so this
    // off-centre dot turns with the frame and makes the rotation visible on the hub.
    g.drawEllipse(QPointF(0, -2.5), 1.2, 1.2);
    return p;
}

QPixmap TformAbout::Logo() {
    // The 246 x 111 size matches the Image1 label the pixmap is shown in.
    QPixmap p(246, 111);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A low car body in red with a silver stripe; the wheel is laid over its front-left.
    QPainterPath nadwozie;
    nadwozie.moveTo(10, 85);
    nadwozie.lineTo(20, 62);
    nadwozie.lineTo(80, 52);
    nadwozie.lineTo(115, 28);
    nadwozie.lineTo(185, 26);
    nadwozie.lineTo(215, 52);
    nadwozie.lineTo(240, 58);
    nadwozie.lineTo(242, 85);
    nadwozie.closeSubpath();
    g.setPen(QPen(QColor(90, 0, 0), 2));
    g.setBrush(QColor(200, 0, 0));
    g.drawPath(nadwozie);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(30, 30, 40));
    QPolygonF szyba;
    szyba << QPointF(95, 52) << QPointF(120, 34) << QPointF(180, 33) << QPointF(200, 52);
    g.drawPolygon(szyba);
    g.setBrush(QColor(192, 192, 192));
    g.drawRect(QRectF(22, 66, 216, 4));
    g.setBrush(QColor(25, 25, 25));
    // This wheel is painted still; the turning one is the separate imgKolo label.
    g.drawEllipse(QPointF(190, 86), 22, 22);
    return p;
}

TformAbout::TformAbout(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName("formAbout");
    setWindowTitle("O programie");
    setFixedSize(381, 180);
    setAutoFillBackground(true);
    QPalette tlo = palette();
    tlo.setColor(QPalette::Window, Qt::black);
    setPalette(tlo);
    // Frame k is stored at index k - 1, so klatki[0] holds frame 1, turned by 9 degrees.
    for (int k = 1; k <= 8; ++k)
        klatki[static_cast<std::size_t>(k - 1)] = KlatkaKola(k);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    // Right-aligned: 381 - 246 - 4 = 131 leaves a 4-pixel margin at the right edge.
    Image1->setGeometry(381 - 246 - 4, 4, 246, 111);
    Image1->setPixmap(Logo());
    imgKolo = new QLabel(this);
    imgKolo->setObjectName("imgKolo");
    // The wheel sits 12 pixels in from the logo's left edge; its top is 4 + 111 - 63 + 8 = 60, so
    // it hangs 8 pixels below the logo's bottom.
    imgKolo->setGeometry(Image1->x() + 12, Image1->y() + 111 - 63 + 8, 63, 63);
    // Frame 1 is on screen until the first tick, while Pokazana still reports 0.
    imgKolo->setPixmap(klatki[0]);

    Napis("Wozownia", QColor(220, 0, 0), 32, this, QRect(8, 4, 130, 40))->setObjectName("Label6");
    Napis("San Andreas", QColor(220, 0, 0), 24, this, QRect(8, 42, 130, 30))->setObjectName("Label2");
    Napis("freeware", QColor(192, 192, 192), 19, this, QRect(8, 72, 120, 24))->setObjectName("Label8");
    Napis("wersja", Qt::white, 16, this, QRect(8, 98, 120, 20))->setObjectName("Label1");
    Napis("1.0 (final) dla GTA SA", Qt::white, 16, this, QRect(8, 116, 200, 20))->setObjectName("Label7");
    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::HLine);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(4, 140, 373, 2);
    auto* Label5 = new QLabel("Autorzy: zespół Wozowni", this);
    Label5->setObjectName("Label5");
    auto* Label3 = new QLabel("Kontakt: przez stronę projektu", this);
    Label3->setObjectName("Label3");
    // Both credit lines get the same 11-pixel font and right alignment in a box from x 150 to 375,
    // and differ only in colour and row.
    for (auto [l, kolor, y] :
         {std::tuple{Label5, QColor(Qt::white), 146}, std::tuple{Label3, QColor(Qt::yellow), 162}}) {
        QFont f = l->font();
        f.setPixelSize(11);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kolor);
        l->setPalette(p);
        l->setAlignment(Qt::AlignRight);
        l->setGeometry(150, y, 225, 15);
    }

    // Enter or Space closes the window as Esc does; the logo has no room for a row of buttons.
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnOK->setGeometry(8, 147, 70, 26);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    timKolo = new QTimer(this);
    timKolo->setObjectName("timKolo");
    // At 100 ms a tick, the eight frames take 800 ms to turn the wheel by one spoke gap.
    timKolo->setInterval(100);
    connect(timKolo, &QTimer::timeout, this, &TformAbout::timKoloTimer);
}

void TformAbout::timKoloTimer() {
    // The tick shows frame znacznik and records it before counting down.
    pokazana = znacznik;
    imgKolo->setPixmap(klatki[static_cast<std::size_t>(znacznik - 1)]);
    // Going 8, 7, ..., 1, the angle falls each tick, so the wheel turns counter-clockwise, against
    // QPainter's clockwise positive rotation; after frame 1 the count wraps back to 8.
    if (--znacznik == 0) znacznik = 8;
}

void TformAbout::showEvent(QShowEvent* e) {
    timKolo->start(); // the tag is kept: the wheel goes on from where it stopped
    QDialog::showEvent(e);
}

void TformAbout::hideEvent(QHideEvent* e) {
    // Stopping leaves znacznik as it was, so the next showEvent goes on from that frame.
    timKolo->stop();
    QDialog::hideEvent(e);
}

} // namespace woz::gui

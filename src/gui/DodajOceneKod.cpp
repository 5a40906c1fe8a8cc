/*
 * Rating dialog: each rating is a QProgressBar gauge from 0 to 10, with "-" and "+" buttons and a
 * "N pkt" label beside it. Every change, from a button, a key or the dialog's showing, goes
 * through UstawOcene, which clamps the value, writes the label and disables the button that has
 * reached its end of the scale. The opening page sets the gauges and the vehicle mode before
 * showing; showEvent then brings the labels and buttons into line with those values through
 * FormShow and puts the focus on the looks gauge. Keys reach the gauges through eventFilter,
 * installed on both gauges.
 */
#include "gui/DodajOceneKod.h"

#include "gui/Wspolne.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace woz::gui {

namespace {

// A flat 24 x 22 button whose "-" or "+" is drawn 16 pixels high so it reads clearly at that size.
QToolButton* PrzyciskOceny(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* b = PlaskiPrzycisk(tekst, nazwa, QSize(24, 22), rodzic, true);
    QFont f = b->font();
    f.setPixelSize(16);
    b->setFont(f);
    return b;
}

// A gauge with its caption drawn over its left end.
QProgressBar* Wskaznik(const QString& nazwa, const QString& kolor, const QString& podpis, QLabel** etykieta,
                       QWidget* rodzic) {
    auto* g = new QProgressBar(rodzic);
    g->setObjectName(nazwa);
    // The 0..10 range matches the clamp in UstawOcene, so the gauge's value is always the rating
    // itself.
    g->setRange(0, 10);
    g->setValue(0);
    g->setTextVisible(false);
    g->setFixedHeight(22);
    g->setStyleSheet("QProgressBar { background: silver; border: 1px solid gray; } QProgressBar:focus { "
                     "border: 1px solid palette(highlight); } QProgressBar::chunk { background: " +
                     kolor + "; }");
    // Set by the keyboard too (the dialog's eventFilter).
    g->setFocusPolicy(Qt::StrongFocus);
    auto* l = new QLabel(podpis, g);
    // Mouse events pass through the caption to the gauge below it, so a click on the caption still
    // reaches the gauge.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption is a child of the gauge and sits over its left end, 120 pixels wide and the
    // gauge's full height.
    l->setGeometry(4, 0, 120, 22);
    *etykieta = l;
    return g;
}

} // namespace

TformOcenMod::TformOcenMod(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName("formOcenMod");
    setWindowTitle("Oceń pojazd");
    setFixedSize(364, 125);

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 6, 8, 8);
    uklad->setSpacing(4);
    uklad->addWidget(new QLabel("Ocena pojazdu (skala 10 pkt):", this));

    auto* siatka = new QGridLayout;
    siatka->setHorizontalSpacing(4);
    siatka->setVerticalSpacing(4);
    btnZmnWyglad = PrzyciskOceny("-", "btnZmnWyglad", this);
    btnZwWyglad = PrzyciskOceny("+", "btnZwWyglad", this);
    // The gauge's caption label is handed back through labEtykWyglad.
    gWyglad = Wskaznik("gWyglad", "yellow", "wygląd:", &labEtykWyglad, this);
    labWyglad = new QLabel("0 pkt", this);
    labWyglad->setObjectName("labWyglad");
    btnZmnJazda = PrzyciskOceny("-", "btnZmnJazda", this);
    btnZwJazda = PrzyciskOceny("+", "btnZwJazda", this);
    gJazda = Wskaznik("gJazda", "lime", "jazda:", &labEtykJazda, this);
    labEtykJazda->setObjectName("labEtykJazda");
    labJazda = new QLabel("0 pkt", this);
    labJazda->setObjectName("labJazda");
    for (auto* l : {labWyglad, labJazda})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance("10 pkt") + 4);
    siatka->addWidget(btnZmnWyglad, 0, 0);
    siatka->addWidget(gWyglad, 0, 1);
    siatka->addWidget(btnZwWyglad, 0, 2);
    siatka->addWidget(labWyglad, 0, 3);
    siatka->addWidget(btnZmnJazda, 1, 0);
    siatka->addWidget(gJazda, 1, 1);
    siatka->addWidget(btnZwJazda, 1, 2);
    siatka->addWidget(labJazda, 1, 3);
    siatka->setColumnStretch(1, 1);
    uklad->addLayout(siatka);
    uklad->addStretch(1);

    btnAnuluj = Przycisk("&Anuluj", "btnAnuluj", this);
    btnOK = Przycisk("&Zapisz", "btnOK", this);
    btnOK->setDefault(true);
    uklad->addLayout(WierszPrzyciskow({btnAnuluj, btnOK}));

    // The button passes the value plus or minus one; UstawOcene clamps it, so at 10 a "+" gives
    // 11, which is stored as 10.
    connect(btnZwWyglad, &QToolButton::clicked, this,
            [this]() { UstawOcene(gWyglad, labWyglad, gWyglad->value() + 1, btnZwWyglad, btnZmnWyglad); });
    connect(btnZmnWyglad, &QToolButton::clicked, this,
            [this]() { UstawOcene(gWyglad, labWyglad, gWyglad->value() - 1, btnZwWyglad, btnZmnWyglad); });
    connect(btnZwJazda, &QToolButton::clicked, this,
            [this]() { UstawOcene(gJazda, labJazda, gJazda->value() + 1, btnZwJazda, btnZmnJazda); });
    connect(btnZmnJazda, &QToolButton::clicked, this,
            [this]() { UstawOcene(gJazda, labJazda, gJazda->value() - 1, btnZwJazda, btnZmnJazda); });
    // The dialog filters the gauges' key presses itself, because a QProgressBar takes no keyboard
    // input of its own.
    gWyglad->installEventFilter(this);
    gJazda->installEventFilter(this);
    gWyglad->setToolTip("Strzałki, cyfry 0–9, Home i End zmieniają ocenę");
    gJazda->setToolTip(gWyglad->toolTip());
    // Tab goes through the gauges and the buttons, not the "-" and "+" the gauges' keys stand for.
    for (auto* b : {btnZmnWyglad, btnZwWyglad, btnZmnJazda, btnZwJazda})
        b->setFocusPolicy(Qt::NoFocus);
    setTabOrder(gWyglad, gJazda);
    setTabOrder(gJazda, btnAnuluj);
    setTabOrder(btnAnuluj, btnOK);
    // The opening page stores the values when the dialog is accepted; Escape rejects it.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TformOcenMod::UstawTrybPojazdu(bool pojazd) {
    // The list is typed explicitly because its widgets are of different classes, and a plain
    // braced list could not deduce one element type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnZmnJazda, btnZwJazda, gJazda, labJazda, labEtykJazda})
        w->setVisible(pojazd);
}

int TformOcenMod::Wyglad() const {
    return gWyglad->value();
}
int TformOcenMod::Jazda() const {
    return gJazda->value();
}

void TformOcenMod::showEvent(QShowEvent* e) {
    // The values are brought into line after the base showEvent, and the looks gauge takes the
    // focus, so the keys work at once.
    QDialog::showEvent(e);
    FormShow();
    gWyglad->setFocus();
}

bool TformOcenMod::eventFilter(QObject* obiekt, QEvent* e) {
    // Only key presses on the two gauges are handled here; everything else goes to the base
    // filter.
    if (e->type() != QEvent::KeyPress || (obiekt != gWyglad && obiekt != gJazda))
        return QDialog::eventFilter(obiekt, e);
    const bool wyglad = obiekt == gWyglad;
    QProgressBar* g = wyglad ? gWyglad : gJazda;
    const int k = static_cast<QKeyEvent*>(e)->key();
    // -1 marks a key that sets nothing, but "minus one" from 0 also gives -1, which the test
    // before the update tells apart.
    int nowa = -1;
    if (k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Plus)
        nowa = g->value() + 1;
    else if (k == Qt::Key_Left || k == Qt::Key_Down || k == Qt::Key_Minus)
        nowa = g->value() - 1;
    else if (k >= Qt::Key_0 && k <= Qt::Key_9)
        nowa = k - Qt::Key_0;
    else if (k == Qt::Key_Home)
        nowa = 0;
    else if (k == Qt::Key_End)
        nowa = 10;
    // For example, Left on a gauge at 0 gives -1; since Left is a change key, the press is still
    // handled and clamped to 0 and is not passed on. Any key with no match is passed on.
    if (nowa < 0 && k != Qt::Key_Left && k != Qt::Key_Down && k != Qt::Key_Minus)
        return QDialog::eventFilter(obiekt, e); // Enter, Esc and Tab go to the dialog
    if (wyglad)
        UstawOcene(gWyglad, labWyglad, nowa, btnZwWyglad, btnZmnWyglad);
    else
        UstawOcene(gJazda, labJazda, nowa, btnZwJazda, btnZmnJazda);
    return true;
}

void TformOcenMod::FormShow() {
    UstawOcene(gWyglad, labWyglad, gWyglad->value(), btnZwWyglad, btnZmnWyglad);
    // The driving gauge is skipped when other-mod mode has hidden its row.
    if (!gJazda->isHidden()) UstawOcene(gJazda, labJazda, gJazda->value(), btnZwJazda, btnZmnJazda);
}

void TformOcenMod::UstawOcene(QProgressBar* g, QLabel* etykieta, int wartosc, QToolButton* plus,
                              QToolButton* minus) {
    // The label is written from the gauge's value after the clamp, so it shows what was stored,
    // not what was asked.
    g->setValue(std::clamp(wartosc, 0, 10));
    etykieta->setText(QString::number(g->value()) + " pkt");
    // At 0 only "-" is disabled, at 10 only "+", and in between both are enabled.
    minus->setEnabled(g->value() > 0);
    plus->setEnabled(g->value() < 10);
}

} // namespace woz::gui

#include "gui/DodajOceneKod.h"

#include "gui/Wspolne.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace woz::gui {

namespace {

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
    g->setRange(0, 10);
    g->setValue(0);
    g->setTextVisible(false);
    g->setFixedHeight(22);
    g->setStyleSheet(
        "QProgressBar { background: silver; border: 1px solid gray; } QProgressBar::chunk { background: " +
        kolor + "; }");
    auto* l = new QLabel(podpis, g);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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

    btnAnuluj = Przycisk("Anuluj", "btnAnuluj", this);
    btnOK = Przycisk("Zapisz", "btnOK", this);
    uklad->addLayout(WierszPrzyciskow({btnAnuluj, btnOK}));

    connect(btnZwWyglad, &QToolButton::clicked, this,
            [this]() { UstawOcene(gWyglad, labWyglad, gWyglad->value() + 1, btnZwWyglad, btnZmnWyglad); });
    connect(btnZmnWyglad, &QToolButton::clicked, this,
            [this]() { UstawOcene(gWyglad, labWyglad, gWyglad->value() - 1, btnZwWyglad, btnZmnWyglad); });
    connect(btnZwJazda, &QToolButton::clicked, this,
            [this]() { UstawOcene(gJazda, labJazda, gJazda->value() + 1, btnZwJazda, btnZmnJazda); });
    connect(btnZmnJazda, &QToolButton::clicked, this,
            [this]() { UstawOcene(gJazda, labJazda, gJazda->value() - 1, btnZwJazda, btnZmnJazda); });
    // The opening page stores the values when the dialog is accepted; Escape rejects it.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TformOcenMod::UstawTrybPojazdu(bool pojazd) {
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
    QDialog::showEvent(e);
    FormShow();
}

void TformOcenMod::FormShow() {
    UstawOcene(gWyglad, labWyglad, gWyglad->value(), btnZwWyglad, btnZmnWyglad);
    if (!gJazda->isHidden()) UstawOcene(gJazda, labJazda, gJazda->value(), btnZwJazda, btnZmnJazda);
}

void TformOcenMod::UstawOcene(QProgressBar* g, QLabel* etykieta, int wartosc, QToolButton* plus,
                              QToolButton* minus) {
    g->setValue(std::clamp(wartosc, 0, 10));
    etykieta->setText(QString::number(g->value()) + " pkt");
    minus->setEnabled(g->value() > 0);
    plus->setEnabled(g->value() < 10);
}

} // namespace woz::gui

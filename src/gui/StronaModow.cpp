#include "gui/StronaModow.h"

#include "gui/ElementyStron.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace woz::gui {

TStronaModow::TStronaModow(std::filesystem::path bib, const char* nazwa, QWidget* rodzic)
    : QWidget(rodzic), biblioteka(std::move(bib)) {
    setObjectName(nazwa);
}

QVBoxLayout* TStronaModow::UkladStrony(const TKontrolkiListy& k, TModelListy* model) {
    auto* glowny = new QHBoxLayout(this);
    glowny->setContentsMargins(4, 4, 4, 4);
    glowny->setSpacing(6);

    // Left: the list, its buttons and the sort controls.
    auto* lewa = new QVBoxLayout;
    lewa->setSpacing(4);
    lista_ = k.lista.pole = ListaModow(k.lista.nazwa, model, this);
    filtr_ = k.filtr.pole = PoleFiltru(k.filtr.nazwa, lista_, this);
    lewa->addWidget(filtr_);
    lewa->addWidget(lista_, 1);

    auto* przyciski = new QHBoxLayout;
    k.dodaj.pole = DuzyPrzycisk("Dodaj", k.dodaj.nazwa, this);
    k.usun.pole = DuzyPrzycisk("Usuń", k.usun.nazwa, this);
    k.zmien.pole = DuzyPrzycisk("Zmień", k.zmien.nazwa, this);
    for (auto* b : {k.dodaj.pole, k.usun.pole, k.zmien.pole})
        przyciski->addWidget(b);
    lewa->addLayout(przyciski);

    k.sortowanie.pole = GrupaSortowania(k.sortowanie.nazwa, k.pozycje, this);
    pozycje_ = k.pozycje;
    for (auto* r : pozycje_)
        connect(r, &QRadioButton::clicked, this, &TStronaModow::rgrSortujPojClick);
    lewa->addWidget(k.sortowanie.pole);
    odwrotnie_ = k.odwrotnie.pole = new QCheckBox("odwrotnie", this);
    odwrotnie_->setObjectName(k.odwrotnie.nazwa);
    connect(odwrotnie_, &QCheckBox::clicked, this, &TStronaModow::rgrSortujPojClick);
    lewa->addWidget(odwrotnie_);
    glowny->addLayout(lewa, 2);

    // Right: the details of the selected mod, headed by its name.
    auto* prawa = new QVBoxLayout;
    prawa->setSpacing(2);
    k.nazwa.pole = PanelNazwyModu(k.nazwa.nazwa, this);
    prawa->addWidget(k.nazwa.pole);
    glowny->addLayout(prawa, 3);

    connect(lista_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() {
        ZmienionyWybor();
        AktualizujPrzyciski();
    });
    return prawa;
}

int TStronaModow::Wybrany() const {
    return lista_->Wybrany();
}

void TStronaModow::Wybierz(int i) {
    if (i < 0 || i >= IloscElementow()) return;
    WybierzMimoFiltru(lista_, filtr_, i);
}

void TStronaModow::ZaznaczRekord(int numer) {
    const int w = WierszRekordu(numer);
    if (w >= 0)
        Wybierz(w);
    else
        AktualizujPrzyciski(); // a reset list has no selection and says nothing of it
}

int TStronaModow::KluczSortowania() const {
    int klucz = 0;
    for (int i = 0; i < 4; ++i)
        if (pozycje_[static_cast<std::size_t>(i)]->isChecked()) klucz = i;
    return odwrotnie_->isChecked() ? klucz + 4 : klucz;
}

void TStronaModow::Sortuj() {
    const int wybrany = Wybrany();
    const int numer = wybrany >= 0 ? NumerElementu(wybrany) : -1;
    Uporzadkuj(KluczSortowania());
    ZaznaczRekord(numer);
}

void TStronaModow::rgrSortujPojClick() {
    Sortuj();
}

std::optional<std::string> TStronaModow::NowaNazwa(const QString& obecna) {
    QInputDialog okno(this);
    okno.setWindowTitle("Zmiana nazwy modu");
    okno.setLabelText("Nowa nazwa");
    okno.setTextValue(obecna);
    if (auto* pole = okno.findChild<QLineEdit*>()) pole->setMaxLength(255);
    DopasujPoleTekstu(okno, false);
    if (okno.exec() != QDialog::Accepted) return std::nullopt;
    return Bajty(TekstPola(okno, 255));
}

bool TStronaModow::UsunPoPytaniu(const QString& pytanie, const QString& nazwa, bool zainstalowany,
                                 const std::function<TWynikUsuniecia()>& usun) {
    QString tekst = pytanie.arg(nazwa);
    if (zainstalowany) tekst = OstrzezenieZainstalowanego(nazwa) + "\n\n" + tekst;
    return UsunPoPotwierdzeniu(this, tekst, zainstalowany, usun);
}

} // namespace woz::gui

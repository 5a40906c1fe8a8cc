#include "gui/InstalujKod.h"

#include "common/Blad.h"
#include "common/DataCzas.h"
#include "common/Sciezki.h"
#include "core/gamedata/Magazyn.h"
#include "core/install/ModNaPojezdzie.h"
#include "core/install/Odinstalowanie.h"
#include "gui/PrzebudujArchKod.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"
#include "platform/Czas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace woz::gui {

namespace {
// A bold check list exactly `wiersze` rows high, measured on a sample item in the list's own style.
QListWidget* ListaWyboru(const QString& nazwa, int wiersze, QWidget* rodzic) {
    auto* l = new QListWidget(rodzic);
    l->setObjectName(nazwa);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    auto* probka = new QListWidgetItem("carmods.dat - org. wpis GTA", l);
    probka->setCheckState(Qt::Checked);
    l->setFixedHeight(wiersze * l->sizeHintForRow(0) + 2 * l->frameWidth() + 2);
    l->setMinimumWidth(l->sizeHintForColumn(0) + 2 * l->frameWidth() + 24);
    l->clear();
    PodpowiedziUcietych(l);
    return l;
}
} // namespace

TformInstaluj::TformInstaluj(QWidget* rodzic) : QDialog(rodzic) {
    setObjectName("formInstaluj");
    setWindowTitle("Instaluj pojazd");
    auto* uklad = new QVBoxLayout(this);
    // The vehicle that will be replaced: the file items keep the mod's own vehicle name.
    labCel = new QLabel(this);
    labCel->setObjectName("labCel");
    QFont gruba = labCel->font();
    gruba.setBold(true);
    labCel->setFont(gruba);
    uklad->addWidget(labCel);
    labUwaga = new QLabel(this);
    labUwaga->setObjectName("labUwaga");
    labUwaga->setWordWrap(true);
    labUwaga->setStyleSheet("QLabel { color: #a00000; }");
    labUwaga->hide();
    uklad->addWidget(labUwaga);
    auto* Label14 = new QLabel("Wpisy do plików GTA:", this);
    Label14->setObjectName("Label14");
    uklad->addWidget(Label14);
    chlbInstWpisy = ListaWyboru("chlbInstWpisy", 4, this);
    uklad->addWidget(chlbInstWpisy);
    auto* Label13 = new QLabel("Pliki modu:", this);
    Label13->setObjectName("Label13");
    uklad->addWidget(Label13);
    chlbInstPliki = ListaWyboru("chlbInstPliki", 2, this);
    uklad->addWidget(chlbInstPliki);
    btnInstaluj = Przycisk("Instaluj", "btnInstaluj", this);
    btnAnuluj = Przycisk("Anuluj", "btnAnuluj", this);
    btnInstaluj->setDefault(true); // Enter installs, Esc cancels
    uklad->addLayout(WierszPrzyciskow({btnInstaluj, btnAnuluj}));
    labUwaga->setMaximumWidth(chlbInstWpisy->minimumWidth());
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnInstaluj, &QPushButton::clicked, this, &TformInstaluj::btnInstalujClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TformInstaluj::reject);
    connect(chlbInstWpisy, &QListWidget::itemChanged, this, &TformInstaluj::AktualizujPrzyciski);
    connect(chlbInstPliki, &QListWidget::itemChanged, this, &TformInstaluj::AktualizujPrzyciski);
}

void TformInstaluj::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window brought back from the taskbar gets a show event too; the user's choices stay.
    if (e->spontaneous()) return;
    Zainstalowano = false;
    Podsumowanie.clear();
    try {
        const TMagazynDanych* m = magazyn ? magazyn() : nullptr;
        if (!m)
            throw Blad("Nie można zainstalować pojazdu", {},
                       "Brak oryginalnych wpisów pojazdów (folder dane).");
        UzupelnijOryginalne(inst, *m);
    } catch (const std::exception& ex) {
        // Nothing has been written: the dialog closes as if cancelled, showing nothing left from
        // an earlier showing meanwhile (and with Instaluj off).
        inst.wpisy.clear();
        inst.pliki.clear();
        WypelnijListy();
        QTimer::singleShot(0, this, [this, tekst = QString::fromUtf8(ex.what())]() {
            PokazBlad(this, tekst);
            reject();
        });
        return;
    }
    WypelnijListy();
    // The keys start in the first list (in restoring mode the lists are off: on "Instaluj").
    (chlbInstWpisy->isEnabled() ? static_cast<QWidget*>(chlbInstWpisy) : btnInstaluj)->setFocus();
}

void TformInstaluj::PokazCel() {
    const QString pojazd = Tekst(inst.InstNazwaPoj);
    labCel->setText((inst.TrybPrzywracania ? "Przywracany pojazd: " : "Instaluj jako: ") + pojazd);
    std::optional<TRekordInst> inny;
    if (!inst.TrybPrzywracania && !KatalogGTA.empty()) {
        try {
            inny = InnyModNaPojezdzie(KatalogGTA, inst.InstNazwaPoj, inst.InstNazwaModu);
        } catch (const std::exception&) {
            // The history is only read for this warning; the installation reports its own errors.
        }
    }
    labUwaga->setVisible(inny.has_value());
    if (inny)
        labUwaga->setText("Na pojeździe " + pojazd + " jest już zainstalowany mod „" +
                          Tekst(inny->NazwaModu) + "” (" + QString::fromStdString(TekstDataCzas(inny->czas)) +
                          "). Instalacja zastąpi jego pliki i wpisy; kopia oryginalnego pojazdu zostaje.");
    else
        labUwaga->clear();
}

void TformInstaluj::WypelnijListy() {
    PokazCel();
    auto wypelnij = [](QListWidget* lista, const std::vector<TPozycjaInstalacji>& pozycje) {
        lista->clear();
        for (const auto& p : pozycje) {
            auto* it = new QListWidgetItem(Tekst(p.tekst), lista);
            // A grey box (partly checked) counts as not chosen, as a cleared one does.
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
            it->setCheckState(p.wybrany ? Qt::Checked : Qt::Unchecked);
        }
    };
    wypelnij(chlbInstWpisy, inst.wpisy);
    wypelnij(chlbInstPliki, inst.pliki);
    chlbInstWpisy->setEnabled(!inst.TrybPrzywracania);
    chlbInstPliki->setEnabled(!inst.TrybPrzywracania);
    AktualizujPrzyciski();
}

void TformInstaluj::AktualizujPrzyciski() {
    // With every box cleared nothing would be written, yet the mod would be recorded as installed.
    bool cos = false;
    for (auto* lista : {chlbInstWpisy, chlbInstPliki})
        for (int i = 0; i < lista->count(); ++i)
            cos = cos || lista->item(i)->checkState() == Qt::Checked;
    btnInstaluj->setEnabled(cos);
}

void TformInstaluj::btnInstalujClick() {
    const TMagazynDanych* m = magazyn ? magazyn() : nullptr;
    if (trwa || !m || !btnInstaluj->isEnabled() || !SprawdzFolderGry(this, KatalogGTA)) return;
    for (int i = 0; i < chlbInstWpisy->count() && i < static_cast<int>(inst.wpisy.size()); ++i)
        inst.wpisy[static_cast<std::size_t>(i)].wybrany = chlbInstWpisy->item(i)->checkState() == Qt::Checked;
    for (int i = 0; i < chlbInstPliki->count() && i < static_cast<int>(inst.pliki.size()); ++i)
        inst.pliki[static_cast<std::size_t>(i)].wybrany = chlbInstPliki->item(i)->checkState() == Qt::Checked;
    btnInstaluj->setEnabled(false);
    btnAnuluj->setEnabled(false);
    // The writes run to their end once started: they have no safe point to stop at.
    auto* z = new TZadanie(this);
    z->UstawAnulowalne(false);
    trwa = true;
    const double czas = TerazDataCzas();
    // Restoring a stock vehicle is the history's uninstallation, the one the command line runs. The
    // worker gets its own copies: the dialog's fields stay the user's to look at meanwhile.
    z->Uruchom(
        [gra = KatalogGTA, inst = inst, m, czas]() {
            return inst.TrybPrzywracania ? OdinstalujPojazdZHistorii(gra, inst.InstNazwaPoj, *m, czas)
                                         : WykonajInstalacje(gra, inst, *m, czas);
        },
        [this](TWynikZadania<std::vector<std::string>> w) { PoInstalacji(std::move(w)); });
}

void TformInstaluj::PoInstalacji(TWynikZadania<std::vector<std::string>> wynik) {
    trwa = false;
    btnAnuluj->setEnabled(true);
    AktualizujPrzyciski();
    std::vector<std::string> linie;
    try {
        linie = std::move(wynik.Wartosc());
    } catch (const std::exception& ex) {
        PokazBlad(this, ex); // the dialog stays open; no history record was written
        return;
    }
    QStringList tekst;
    for (const auto& l : linie)
        tekst << QString::fromStdString(l);
    const bool archiwum = ZmienionoGta3(inst, linie);
    Podsumowanie = tekst.join("\n");
    QMessageBox::information(this, "Informacja", Podsumowanie);
    Zainstalowano = true;
    if (!archiwum) return accept();
    // The dialog closes once the offered rebuild is over.
    ZaproponujPrzebudowe(this, ZnajdzSciezke(KatalogGTA, "models\\gta3.img"), [this]() { accept(); });
}

void TformInstaluj::done(int wynik) {
    if (trwa) return; // no closing in the middle of the writes
    QDialog::done(wynik);
}

void TformInstaluj::reject() {
    inst.TrybPrzywracania = false;
    QDialog::reject();
}

} // namespace woz::gui

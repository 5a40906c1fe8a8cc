/*
 * Shows the vehicle or other-mod installation history in a three-column list and uninstalls the
 * selected row through the shared install dialogs. Each opening reloads the rows from the game
 * folder into wiersze. The tree is rebuilt from that vector, and each item carries its index into
 * it, so sorting rearranges the vector and refills the tree rather than sorting the widget.
 * Uninstalling copies the chosen row, runs the vehicle restore or the file-swap dialog modally,
 * then updates the main window and reloads, because the run rewrites the history.
 */
#include "gui/HistInstKod.h"

#include "common/Blad.h"
#include "core/install/Instalacja.h"
#include "core/install/Odinstalowanie.h"
#include "gui/Okna.h"
#include "gui/StronaPojazdow.h"
#include "gui/Wspolne.h"

#include <QShowEvent>
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace woz::gui {

TformInstalHist::TformInstalHist(TOkna* o, QWidget* rodzic) : QDialog(rodzic), okna(o) {
    setObjectName("formInstalHist");
    setWindowTitle("Mody zainstalowane w GTA");
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    // Buttons rather than a tool bar: they take the focus by Tab and have their Alt letters.
    actOdinstaluj = new QAction("&Odinstaluj", this);
    actOdinstaluj->setObjectName("actOdinstaluj");
    actOdinstaluj->setShortcut(QKeySequence::Delete);
    // Added to the dialog so that Del fires it wherever the focus is inside the window. The button
    // triggers the same action, so both paths end in actOdinstalujExecute.
    addAction(actOdinstaluj);
    btnOdinstaluj = Przycisk("&Odinstaluj", "btnOdinstaluj", this);
    btnZakoncz = Przycisk("&Zakończ", "btnZakoncz", this);
    btnZakoncz->setDefault(true); // Enter never uninstalls: that takes Del or Alt+O
    auto* przyciski = new QHBoxLayout;
    przyciski->setContentsMargins(6, 6, 6, 0);
    przyciski->addWidget(btnOdinstaluj);
    przyciski->addWidget(btnZakoncz);
    przyciski->addStretch(1);
    uklad->addLayout(przyciski);

    lvHistInst = new QTreeWidget(this);
    lvHistInst->setObjectName("lvHistInst");
    lvHistInst->setColumnCount(3);
    lvHistInst->setRootIsDecorated(false);
    lvHistInst->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvHistInst->setSelectionMode(QAbstractItemView::SingleSelection);
    lvHistInst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvHistInst->header()->setSectionsClickable(true);
    lvHistInst->header()->setSortIndicatorShown(true);
    PodpowiedziUcietych(lvHistInst);
    // The date and time with its icon must show whole, whatever the font.
    const QFontMetrics fm = lvHistInst->fontMetrics();
    // For example, a sample date 120 px wide with a 16 px small icon gives 156, while a narrow
    // font still gets 130.
    const int data = std::max(130, fm.horizontalAdvance("00.00.0000 00:00:00") +
                                       QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) + 20);
    lvHistInst->setColumnWidth(0, data);
    lvHistInst->setColumnWidth(1, 160);
    lvHistInst->setColumnWidth(2, 130);
    uklad->addWidget(lvHistInst, 1);

    auto* stbarStatus = new QStatusBar(this);
    stbarStatus->setObjectName("stbarStatus");
    stbarStatus->setSizeGripEnabled(false);
    auto* etykieta = new QLabel("Zainstalowanych modów:", stbarStatus);
    etykieta->setFixedWidth(std::max(125, etykieta->sizeHint().width() + 6));
    labLiczba = new QLabel("0", stbarStatus);
    labLiczba->setFixedWidth(50);
    stbarStatus->addWidget(etykieta);
    stbarStatus->addWidget(labLiczba);
    stbarStatus->addWidget(new QLabel(stbarStatus), 1);
    uklad->addWidget(stbarStatus);

    // The dialog is fixed at the three column widths plus the list frame, a vertical scroll bar
    // and 4 px, so every column fits without a horizontal scroll bar.
    const int szerokosc = data + 160 + 130 + 2 * lvHistInst->frameWidth() +
                          QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    setFixedWidth(szerokosc);
    // The list first: Tab goes on to the buttons, Del uninstalls the selected row.
    setTabOrder(lvHistInst, btnOdinstaluj);
    setTabOrder(btnOdinstaluj, btnZakoncz);
    setMinimumHeight(200);
    resize(szerokosc, 320);

    connect(actOdinstaluj, &QAction::triggered, this, &TformInstalHist::actOdinstalujExecute);
    connect(btnOdinstaluj, &QPushButton::clicked, actOdinstaluj, &QAction::trigger);
    // Keeps the button's enabled state in step with the action, which AktualizujPrzyciski sets.
    connect(actOdinstaluj, &QAction::enabledChanged, btnOdinstaluj, &QWidget::setEnabled);
    connect(btnZakoncz, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvHistInst, &QTreeWidget::itemSelectionChanged, this, &TformInstalHist::AktualizujPrzyciski);
    connect(lvHistInst->header(), &QHeaderView::sectionClicked, this,
            &TformInstalHist::lvHistInstColumnClick);
}

void TformInstalHist::showEvent(QShowEvent* e) {
    if (e->spontaneous()) return QDialog::showEvent(e); // brought back from the taskbar
    // Every non-spontaneous show reloads the history, so a reopened dialog reflects installs done
    // since. In the vehicle history, the row ZnajdzWiersz finds for ZaznaczMod is preselected.
    Wczytaj();
    int zaznacz = -1;
    if (Pojazdy() && !ZaznaczMod.empty()) zaznacz = ZnajdzWiersz(wiersze, ZaznaczMod);
    WypelnijListe(zaznacz);
    lvHistInst->setFocus();
    QDialog::showEvent(e);
}

void TformInstalHist::Wczytaj() {
    // Each load resets the sort marks to ascending on the date column alone and renames the third
    // column by history kind.
    znaki = {TZnakSortowania::Rosnaco, TZnakSortowania::Brak, TZnakSortowania::Brak};
    lvHistInst->setHeaderLabels(
        {"Data", "Nazwa mod-u", Pojazdy() ? "Zamieniony pojazd" : "Zmienionych plików"});
    // Emptied before reading, so a missing game folder or a failed read leaves an empty list
    // instead of the previous rows.
    wiersze.clear();
    const auto& gra = okna->formWozownia->KatalogGTA();
    if (gra.empty()) return; // no game folder: nothing was installed anywhere
    try {
        auto w = Pojazdy() ? WierszePojazdow(gra) : WierszeModow(gra);
        wiersze = std::move(w.wiersze);
        if (w.niepelny)
            PokazOstrzezenie(this, "Plik historii instalacji jest niepełny (ucięty w środku wpisu). Pokazano "
                                   "wszystkie całe wpisy.");
    } catch (const std::exception& ex) {
        PokazBlad(this, ex);
    }
}

void TformInstalHist::WypelnijListe(int zaznacz) {
    // Signals are blocked while the tree is cleared and refilled, so selection changes do not
    // re-run AktualizujPrzyciski on half-built rows; it is called once at the end.
    const QSignalBlocker blokada(lvHistInst);
    lvHistInst->clear();
    auto* styl = QApplication::style();
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        const auto& w = wiersze[i];
        auto* it = new QTreeWidgetItem(lvHistInst,
                                       {QString::fromStdString(w.data), Tekst(w.nazwa), Tekst(w.trzecia)});
        // ikona 0 marks a row that can be uninstalled. Any other value gets the warning icon and
        // the tooltip, and AktualizujPrzyciski keeps the action disabled for that row.
        it->setIcon(0, styl->standardIcon(w.ikona == 0 ? QStyle::SP_DialogApplyButton
                                                       : QStyle::SP_MessageBoxWarning));
        if (w.ikona != 0) it->setToolTip(0, "Brak kopii zapasowej pojazdu: nie można go odinstalować.");
        // Stores the row's index in wiersze, which the uninstall code reads back. It stays correct
        // because the tree is always rebuilt in the vector's order.
        it->setData(0, Qt::UserRole, static_cast<int>(i));
        if (static_cast<int>(i) == zaznacz) it->setSelected(true);
    }
    for (int k = 0; k < 3; ++k)
        if (znaki[k] != TZnakSortowania::Brak)
            lvHistInst->header()->setSortIndicator(
                k, znaki[k] == TZnakSortowania::Rosnaco ? Qt::AscendingOrder : Qt::DescendingOrder);
    labLiczba->setText(QString::number(wiersze.size()));
    AktualizujPrzyciski();
}

void TformInstalHist::lvHistInstColumnClick(int kolumna) {
    // Only the clicked column keeps a mark; the vector itself is sorted and the tree is rebuilt
    // with nothing selected.
    const auto nowy = ZnakPoKliknieciu(znaki[kolumna]);
    znaki = {TZnakSortowania::Brak, TZnakSortowania::Brak, TZnakSortowania::Brak};
    znaki[kolumna] = nowy;
    SortujWiersze(wiersze, kolumna, nowy == TZnakSortowania::Rosnaco);
    WypelnijListe(-1);
}

void TformInstalHist::AktualizujPrzyciski() {
    auto wybrane = lvHistInst->selectedItems();
    // Enabled only for exactly one selected row that has a backup (ikona 0).
    bool mozna = wybrane.size() == 1 &&
                 wiersze[static_cast<std::size_t>(wybrane.first()->data(0, Qt::UserRole).toInt())].ikona == 0;
    actOdinstaluj->setEnabled(mozna);
}

void TformInstalHist::actOdinstalujExecute() {
    auto wybrane = lvHistInst->selectedItems();
    // Checked again here because the slot is public and can be called directly.
    if (wybrane.size() != 1) return;
    const int w = wybrane.first()->data(0, Qt::UserRole).toInt();
    if (wiersze[static_cast<std::size_t>(w)].ikona != 0) return;
    if (Pojazdy())
        OdinstalujPojazd(w);
    else
        OdinstalujMod(w);
}

void TformInstalHist::OdinstalujPojazd(int w) {
    // The row is copied because its name and vehicle are used after the modal dialog, before the
    // list is reloaded.
    const auto wiersz = wiersze[static_cast<std::size_t>(w)];
    auto* inst = okna->formInstaluj;
    try {
        // Restoring needs the stored original vehicle entries; without them the error is shown and
        // no dialog opens.
        if (!okna->formEdycjaDanychPoj->MaMagazyn())
            throw Blad("Nie można odinstalować pojazdu", {},
                       "Brak oryginalnych wpisów pojazdów (folder dane).");
        inst->inst = PrzywrocenieWozu(okna->formWozownia->KatalogGTA(), wiersz.trzecia,
                                      okna->formEdycjaDanychPoj->Magazyn());
    } catch (const std::exception& ex) {
        PokazBlad(this, ex);
        return;
    }
    inst->setWindowTitle("Przywróć orginalny pojazd");
    inst->exec();
    if (!inst->inst.TrybPrzywracania) return; // cancelled: the row, the history and the backups stay
    // Sets the vehicle page's state for this mod and vehicle to 0 before the history is reloaded.
    okna->formWozownia->StronaPojazdow()->OznaczZainstalowany(0, wiersz.nazwa, wiersz.trzecia);
    Wczytaj(); // the run has rewritten the history
    WypelnijListe(-1);
}

void TformInstalHist::OdinstalujMod(int w) {
    const auto wiersz = wiersze[static_cast<std::size_t>(w)];
    auto* zp = okna->formZamienPliki;
    const auto gra = okna->formWozownia->KatalogGTA();
    TPrzywrocenieModu p;
    try {
        // The restore plan is built before the dialog opens; if it cannot be built, the error is
        // shown and the dialog is not opened.
        p = PrzywrocenieModu(gra, wiersz.pozycja, wiersz.nazwa);
    } catch (const std::exception& ex) {
        PokazBlad(this, ex);
        return;
    }
    zp->UstawOdinstalowanie(wiersz.pozycja, wiersz.nazwa, std::move(p));
    zp->exec();
    if (!zp->Odinstalowano) return;
    // Both callbacks are optional: the page's mod state is set to 0 and its list refreshed only
    // when the page supplied them.
    if (zp->UstawStanModu) zp->UstawStanModu(0, wiersz.nazwa);
    if (OdswiezListeModow) OdswiezListeModow();
    Wczytaj(); // positions have changed
    WypelnijListe(-1);
}

} // namespace woz::gui

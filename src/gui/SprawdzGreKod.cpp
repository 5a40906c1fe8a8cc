/*
 * The "Sprawdź grę" window lists the findings of SprawdzGre, lets the user put back an unexplained
 * vehicle's stock entries or rebuild an archive, and checks the game again after either action.
 * Sprawdz does the main work. It clears the tree, replaces raport, and stores each finding's index
 * in raport.ustalenia as its row's UserRole data. Wybrane reads that index back from the current
 * row, and AktualizujPrzyciski enables the buttons from the finding it returns. Every Sprawdz
 * replaces raport, so a pointer from Wybrane holds only until the next check.
 */
#include "gui/SprawdzGreKod.h"

#include "gui/PrzebudujArchKod.h"
#include "gui/Wspolne.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace woz::gui {

namespace {

// Gives the "Rodzaj" column text for a finding's kind. A value outside the listed cases gets an
// empty string.
QString Rodzaj(TRodzajUstalenia r) {
    switch (r) {
    case TRodzajUstalenia::Archiwum:
        return "Archiwum";
    case TRodzajUstalenia::PlikDanych:
        return "Plik danych";
    case TRodzajUstalenia::WpisWyjasniony:
        return "Pojazd (mod)";
    case TRodzajUstalenia::WpisNiewyjasniony:
        return "Pojazd";
    case TRodzajUstalenia::BrakKopii:
        return "Historia";
    case TRodzajUstalenia::KopiaBezWlasciciela:
        return "Kopia zapasowa";
    case TRodzajUstalenia::WpisModu:
        return "Inny mod";
    }
    return {};
}

} // namespace

// The dialog keeps magazyn by reference, so the store passed in must outlive the dialog. The first
// check runs here, so the window opens already filled.
TformSprawdzGre::TformSprawdzGre(const std::filesystem::path& g, const TMagazynDanych& m, QWidget* rodzic)
    : QDialog(rodzic), gra(g), magazyn(m) {
    setObjectName("formSprawdzGre");
    setWindowTitle("Sprawdź grę");
    auto* uklad = new QVBoxLayout(this);
    lvUstalenia = new QTreeWidget(this);
    lvUstalenia->setObjectName("lvUstalenia");
    lvUstalenia->setHeaderLabels({"Rodzaj", "Czego dotyczy", "Co to znaczy dla gry"});
    lvUstalenia->setRootIsDecorated(false);
    lvUstalenia->setWordWrap(true);
    lvUstalenia->setUniformRowHeights(false);
    lvUstalenia->header()->setStretchLastSection(true);
    lvUstalenia->setColumnWidth(0, 110);
    lvUstalenia->setColumnWidth(1, 190);
    uklad->addWidget(lvUstalenia);
    labPodsumowanie = new QLabel(this);
    labPodsumowanie->setObjectName("labPodsumowanie");
    labPodsumowanie->setWordWrap(true);
    uklad->addWidget(labPodsumowanie);
    btnPrzywroc = Przycisk("&Przywróć oryginalne wpisy", "btnPrzywroc", this);
    btnPrzebuduj = Przycisk("Prze&buduj archiwum", "btnPrzebuduj", this);
    btnOdswiez = Przycisk("&Sprawdź ponownie", "btnOdswiez", this);
    btnZamknij = Przycisk("&Zamknij", "btnZamknij", this);
    btnZamknij->setDefault(true);
    uklad->addLayout(WierszPrzyciskow({btnPrzywroc, btnPrzebuduj, btnOdswiez, btnZamknij}));
    resize(820, 480);

    // Both action buttons depend on the selected finding, so every change of the current row
    // updates them.
    connect(lvUstalenia, &QTreeWidget::currentItemChanged, this, &TformSprawdzGre::AktualizujPrzyciski);
    connect(btnPrzywroc, &QPushButton::clicked, this, &TformSprawdzGre::btnPrzywrocClick);
    connect(btnPrzebuduj, &QPushButton::clicked, this, &TformSprawdzGre::btnPrzebudujClick);
    connect(btnOdswiez, &QPushButton::clicked, this, &TformSprawdzGre::Sprawdz);
    connect(btnZamknij, &QPushButton::clicked, this, &QDialog::accept);
    Sprawdz();
}

void TformSprawdzGre::Sprawdz() {
    // The selection is kept by its "Czego dotyczy" text, because clear() deletes every row. If
    // several new rows match, the last one becomes current.
    const QString wybrany = lvUstalenia->currentItem() ? lvUstalenia->currentItem()->text(1) : QString();
    lvUstalenia->clear();
    try {
        raport = SprawdzGre(gra, magazyn);
    } catch (const std::exception& e) {
        // After a failed check the report is emptied. The summary then shows the error, and with
        // no current row both action buttons are disabled.
        raport = {};
        labPodsumowanie->setText(QString::fromUtf8(e.what()));
        AktualizujPrzyciski();
        return;
    }
    const QIcon uwaga = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (std::size_t i = 0; i < raport.ustalenia.size(); ++i) {
        const auto& u = raport.ustalenia[i];
        auto* w = new QTreeWidgetItem(lvUstalenia, {Rodzaj(u.rodzaj), QString::fromStdString(u.przedmiot),
                                                    QString::fromStdString(u.opis)});
        // This index into raport.ustalenia is what Wybrane reads back to find the finding.
        w->setData(0, Qt::UserRole, static_cast<int>(i));
        // The description also goes into a tooltip, for when the last column cuts it short.
        w->setToolTip(2, QString::fromStdString(u.opis));
        if (u.problem) w->setIcon(0, uwaga);
        if (w->text(1) == wybrany) lvUstalenia->setCurrentItem(w);
    }
    // With, for example, 3 problems the summary reads "Do uwagi: 3. …"; with 0 it says nothing
    // needs attention.
    const int problemy = raport.Problemy();
    labPodsumowanie->setText(problemy == 0 ? "Nie znaleziono niczego, co wymagałoby uwagi."
                                           : "Do uwagi: " + QString::number(problemy) +
                                                 ". Nic nie zostanie zmienione bez kliknięcia.");
    AktualizujPrzyciski();
}

const TUstalenie* TformSprawdzGre::Wybrane() const {
    const auto* w = lvUstalenia->currentItem();
    if (!w) return nullptr;
    const int i = w->data(0, Qt::UserRole).toInt();
    // A row whose stored index no longer fits the report gives nullptr, not a pointer past its
    // end.
    if (i < 0 || static_cast<std::size_t>(i) >= raport.ustalenia.size()) return nullptr;
    return &raport.ustalenia[static_cast<std::size_t>(i)];
}

void TformSprawdzGre::AktualizujPrzyciski() {
    const TUstalenie* u = Wybrane();
    // Restoring applies only to unexplained vehicle entries. Rebuilding applies only to findings
    // whose przebudowa flag is set.
    btnPrzywroc->setEnabled(u && u->rodzaj == TRodzajUstalenia::WpisNiewyjasniony);
    btnPrzebuduj->setEnabled(u && u->przebudowa);
}

void TformSprawdzGre::btnPrzywrocClick() {
    const TUstalenie* u = Wybrane();
    if (!u || u->rodzaj != TRodzajUstalenia::WpisNiewyjasniony) return;
    QStringList pliki;
    for (auto p : u->pliki)
        pliki << QString::fromUtf8(NazwaPlikuGry(p).data(), static_cast<int>(NazwaPlikuGry(p).size()));
    const auto odp = QMessageBox::question(this, "Sprawdź grę",
                                           "Przywrócić oryginalne wpisy pojazdu " + Tekst(u->pojazd) + " w " +
                                               pliki.join(", ") + "?\n\nZmienione wpisy zostaną zastąpione.",
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (odp != QMessageBox::Yes) return;
    try {
        // The stock lines come from magazyn and replace the vehicle's current entries in the
        // listed files.
        PrzywrocWpisyStock(gra, u->pojazd, u->pliki, magazyn);
    } catch (const std::exception& e) {
        PokazBlad(this, e);
    }
    // The check runs again after success or failure, so the list shows what is on disk. It
    // replaces raport, so u must not be used after this line.
    Sprawdz();
}

void TformSprawdzGre::btnPrzebudujClick() {
    const TUstalenie* u = Wybrane();
    if (!u || !u->przebudowa) return;
    // PrzebudujZPostepem returns at once. The callback checks the game again when the rebuild
    // ends, whatever its result.
    PrzebudujZPostepem(this, u->archiwum, [this](bool) { Sprawdz(); });
}

// Shows nothing when SprawdzFolderGry turns the folder down or when there is no store. Otherwise
// exec() shows the dialog modally and blocks until it is closed.
void PokazSprawdzenieGry(QWidget* rodzic, const std::filesystem::path& gra, const TMagazynDanych* magazyn) {
    if (!SprawdzFolderGry(rodzic, gra)) return;
    if (!magazyn) {
        PokazBlad(rodzic,
                  "Brak oryginalnych wpisów pojazdów (folder dane obok programu). Sprawdzenie gry jest "
                  "niemożliwe.");
        return;
    }
    TformSprawdzGre okno(gra, *magazyn, rodzic);
    okno.exec();
}

} // namespace woz::gui

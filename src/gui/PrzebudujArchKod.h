#pragma once
// The archive rebuild dialog: a compact copy of one of the game's four archives put in its place.
#include "core/img/Postep.h"

#include <QDialog>

#include <filesystem>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace woz::gui {

class TZadanie;

class TformPrzebudujArch : public QDialog {
    Q_OBJECT
  public:
    explicit TformPrzebudujArch(QWidget* rodzic);
    void UstawKatalogGTA(const std::filesystem::path& gra) { KatalogGTA = gra; }

    QProgressBar* gPostep;
    QComboBox* cboxArchiwum;
    QPushButton *btnStart, *btnAnuluj;
    QLabel* labInfo;

  public slots:
    // Runs the rebuild off the interface thread; returns when it has ended (or was cancelled).
    void btnStartClick();
    // Cancels a running rebuild (the archive stays as it was), otherwise closes the dialog.
    void btnAnulujClick();

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int wynik) override;

  private:
    std::filesystem::path KatalogGTA;
    TZadanie* zadanie = nullptr; // the running rebuild
};

// Shows a rebuild's progress: entries copied, then "Zapisywanie na dysk…" once only the flush is left.
void PokazPostep(QProgressBar* pasek, QLabel* etykieta, const TPostep& p);

// Rebuilds an archive with a progress window (used after an installation left an archive's data
// out of order). Returns true when it was rebuilt; errors are shown to the user.
bool PrzebudujZPostepem(QWidget* rodzic, const std::filesystem::path& archiwum);

// After a change to an archive: when its data is now out of directory order, tells the user that
// the game may read stale data until it is rebuilt, and offers to rebuild it at once.
void ZaproponujPrzebudowe(QWidget* rodzic, const std::filesystem::path& archiwum);

} // namespace woz::gui

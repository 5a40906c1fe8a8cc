#pragma once
// The archive rebuild dialog: a compact copy of one of the game's four archives put in its place.
#include "core/img/Postep.h"
#include "core/img/Przebudowa.h"
#include "gui/Zadanie.h"

#include <QDialog>

#include <filesystem>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace woz::gui {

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
    // Starts the rebuild off the interface thread and returns; its end comes through zakonczono.
    void btnStartClick();
    // Cancels a running rebuild (the archive stays as it was), otherwise closes the dialog.
    void btnAnulujClick();

  signals:
    // A rebuild has ended and its result is shown (udane: the archive was replaced).
    void zakonczono(bool udane);

  protected:
    void showEvent(QShowEvent* e) override;
    void done(int wynik) override;

  private:
    void PoPrzebudowie(TWynikZadania<TWynikPrzebudowy> wynik);

    std::filesystem::path KatalogGTA;
    TZadanie* zadanie = nullptr; // the running rebuild
};

// Shows a rebuild's progress: entries copied, then "Zapisywanie na dysk…" once only the flush is left.
void PokazPostep(QProgressBar* pasek, QLabel* etykieta, const TPostep& p);

// Rebuilds an archive with a progress window (used after an installation left an archive's data
// out of order) and returns at once; `potem` hears at the end whether it was rebuilt. Errors are
// shown to the user.
void PrzebudujZPostepem(QWidget* rodzic, const std::filesystem::path& archiwum,
                        std::function<void(bool udane)> potem = {});

// After a change to an archive: when its data is now out of directory order, tells the user that
// the game may read stale data until it is rebuilt, and offers to rebuild it at once. `potem` runs
// once that is over (at once when nothing was offered or it was declined; after the rebuild).
void ZaproponujPrzebudowe(QWidget* rodzic, const std::filesystem::path& archiwum,
                          std::function<void()> potem = {});

} // namespace woz::gui

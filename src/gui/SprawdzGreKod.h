#pragma once
// "Sprawdź grę": the game check's findings in a list, read-only until the user clicks: the stock
// lines of an unexplained vehicle can be put back, and an archive that needs it rebuilt.
#include "core/install/SprawdzenieGry.h"

#include <QDialog>

#include <filesystem>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace woz {
class TMagazynDanych;
}

namespace woz::gui {

class TformSprawdzGre : public QDialog {
    Q_OBJECT
  public:
    TformSprawdzGre(const std::filesystem::path& gra, const TMagazynDanych& magazyn, QWidget* rodzic);

    QTreeWidget* lvUstalenia;
    QLabel* labPodsumowanie;
    QPushButton *btnPrzywroc, *btnPrzebuduj, *btnOdswiez, *btnZamknij;

    const TRaportGry& Raport() const { return raport; }

  public slots:
    // Runs the check again and lists its findings; the selection stays on the same subject.
    void Sprawdz();
    void btnPrzywrocClick();
    void btnPrzebudujClick();

  private:
    const TUstalenie* Wybrane() const;
    void AktualizujPrzyciski();

    std::filesystem::path gra;
    const TMagazynDanych& magazyn;
    TRaportGry raport;
};

// Opens the window from the menu; tells the user why not when there is no game or no store.
void PokazSprawdzenieGry(QWidget* rodzic, const std::filesystem::path& gra, const TMagazynDanych* magazyn);

} // namespace woz::gui

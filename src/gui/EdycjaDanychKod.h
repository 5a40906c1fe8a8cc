#pragma once
// The data editor: one modal window whose page the caller picks (an entry page, the colour page or
// the list of stock vehicles). It owns the stock-entry store read from dane/ at start-up.
#include "core/gamedata/Magazyn.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <string>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace woz::gui {

class TformEdycjaDanychPoj : public QDialog {
    Q_OBJECT
  public:
    // Reads the store from the dane folder; an error is shown and the editor goes on without it.
    TformEdycjaDanychPoj(const std::filesystem::path& dane, QWidget* rodzic, bool pokazBledy = true);
    ~TformEdycjaDanychPoj() override;

    const TMagazynDanych& Magazyn() const { return *magazyn; }
    bool MaMagazyn() const { return maMagazyn; }
    int TypPojazdu(std::string_view nazwa) const { return magazyn->TypPojazdu(nazwa); }

    // Results, emptied at every showing; empty means nothing to store.
    std::string WpisVehIde, WpisHandlCfg, WpisCarcols, WybranyPojazd;

    // The list page with this vehicle (model name, any case) selected.
    void PokazListe(const std::string& nazwa);
    bool SzukajPojazdu(const QString& tekst);

    QStackedWidget* pgctrlPliki;
    QWidget *tbshVehId, *tbshHandCfg, *tbshListaPoj, *tbshCarMods, *tbshCarcols;
    QTreeWidget* trvPojazdy2;
    QLineEdit* edSzukaj;
    QPushButton *btnSzukaj, *btnAnuluj, *btnOK;
    QToolButton* btnSzukAuto;

  public slots:
    void actSzukajExecute();
    void actOKExecute();

  protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

  private:
    void ZbudujListe();
    void AktualizujPrzyciski();
    void ZwinWszystko();
    bool JestPojazdem(const QTreeWidgetItem* it) const;

    std::unique_ptr<TMagazynDanych> magazyn;
    bool maMagazyn = false;
};

} // namespace woz::gui

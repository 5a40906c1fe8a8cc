#pragma once
// The rating dialog: one or two ratings on a ten-point scale. The page that opens it sets the mode
// and the starting values, and stores the gauges' values itself when the dialog was accepted.
#include <QDialog>

class QLabel;
class QProgressBar;
class QToolButton;
class QPushButton;

namespace woz::gui {

class TformOcenMod : public QDialog {
    Q_OBJECT
  public:
    explicit TformOcenMod(QWidget* rodzic = nullptr);

    // Vehicle mode shows the driving row; other-mod mode hides it (the mod has one rating).
    void UstawTrybPojazdu(bool pojazd);
    int Wyglad() const;
    int Jazda() const;

    QProgressBar *gWyglad, *gJazda;
    QLabel *labWyglad, *labJazda, *labEtykWyglad, *labEtykJazda;
    QToolButton *btnZmnWyglad, *btnZwWyglad, *btnZmnJazda, *btnZwJazda;
    QPushButton *btnAnuluj, *btnOK;

  protected:
    void showEvent(QShowEvent* e) override;
    // A gauge with the focus: arrows, + and - change it by one, a digit sets it, Home and End to 0 and 10.
    bool eventFilter(QObject* obiekt, QEvent* e) override;

  private:
    void FormShow();
    static void UstawOcene(QProgressBar* g, QLabel* etykieta, int wartosc, QToolButton* plus,
                           QToolButton* minus);
};

} // namespace woz::gui

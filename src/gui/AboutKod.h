#pragma once
// The About dialog: the program's name, edition and version beside a logo with a turning wheel.
// The logo and the wheel's eight frames are drawn by the program.
#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace woz::gui {

class TformAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TformAbout(QWidget* rodzic = nullptr);

    // Wheel frame k (1..8), 63 x 63: frame k is turned by k eighths of a spoke's gap.
    static QPixmap KlatkaKola(int k);
    static QPixmap Logo();
    // The frame the next tick shows (the timer's tag): 8, 7, ..., 1, 8, ...
    int Znacznik() const { return znacznik; }
    // The frame on screen now (0 before the first tick).
    int Pokazana() const { return pokazana; }

    QLabel *Image1, *imgKolo;
    QPushButton* btnOK;
    QTimer* timKolo;

  public slots:
    void timKoloTimer();

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    std::array<QPixmap, 8> klatki;
    int znacznik = 8;
    int pokazana = 0;
};

} // namespace woz::gui

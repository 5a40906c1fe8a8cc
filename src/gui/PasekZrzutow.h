#pragma once
// The screenshot strip of a library page: a picture panel, ten numbered buttons, "<<", "+" and "-".
// Both pages use it; the page hands in what it knows of its selected mod and the core operations
// that change the mod's folder and record.
#include "core/library/Zrzuty.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>

class QButtonGroup;
class QFileDialog;
class QLabel;
class QToolButton;

namespace woz::gui {

class TPasekZrzutow : public QWidget {
    Q_OBJECT
  public:
    // The controls' object names on each page.
    struct TNazwy {
        QString panel;    // pnZdjeciePoj
        QString obraz;    // imgPojZrzut
        QString numer;    // btnScr: the buttons are btnScr1 .. btnScr10
        QString pierwszy; // btnUstawPierwZdj
        QString dodaj;    // btnDodajZdj
        QString usun;     // btnUsunZdj
    };

    // The page's selected mod. Every change goes through the core, which rewrites the record.
    struct TMod {
        std::function<bool()> wybrany;                 // the page's list has a selected item
        std::function<std::filesystem::path()> folder; // the selected mod's folder; empty when unusable
        std::function<int()> ilosc;                    // the selected item's screenshot count
        std::function<void(int)> ustawIlosc;           // the item's count after a change
        std::function<TStanZrzutow(int pokazany, const std::filesystem::path& obraz)> dodaj;
        std::function<TStanZrzutow(int pokazany)> usun;
        std::function<TStanZrzutow(int pokazany)> ustawPierwszy;
    };

    TPasekZrzutow(const TNazwy& nazwy, TMod mod, QWidget* rodzic = nullptr);

    // The open-picture dialog the two pages share ("opdlgPojZrzut" on the main window), made when
    // first needed.
    QFileDialog* OknoObrazu();

    // A newly selected mod: its buttons, button 1 pressed, screenshot 1 shown.
    void PokazMod();
    void UstawPrzyciskiZrzutow(int n);
    // Shows screenshot k when the page has a selected item; a missing or undecodable picture
    // leaves the one on screen.
    void PokazZrzut(int k);
    void UstawPierwszy();
    void DodajZrzut();
    void UsunZrzut();
    void AktualizujPrzyciski();
    int Pokazany() const { return pokazany; }

    QLabel* pnZdjecie;
    QLabel* imgZrzut;
    std::array<QToolButton*, kPrzyciskiZrzutow> btnScr;
    QToolButton *btnUstawPierwZdj, *btnDodajZdj, *btnUsunZdj;

  private:
    void Nacisnij(int k);
    void PoZmianie(const TStanZrzutow& s);

    TMod mod;
    QButtonGroup* grupa;
    QFileDialog* opdlgZrzut = nullptr;
    int pokazany = 1;
};

} // namespace woz::gui

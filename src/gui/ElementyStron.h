#pragma once
// The parts both pages of the main window (vehicle mods, other mods) are built from, so that the two
// look and behave alike.
#include "core/library/Biblioteka.h"

#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

namespace woz::gui {

class TModelListy;
class TPasekZrzutow;
class TWidokListy;

// The mod list over `model` through a name filter (the view's model): lamp, type and name columns,
// whole rows selected one at a time. Tab leaves it for the buttons (the arrows move the selection)
// and a name cut short shows whole in a tooltip. It grows with the window.
TWidokListy* ListaModow(const QString& nazwa, TModelListy* model, QWidget* rodzic);
// The box above a list that narrows it by name as one types. Esc empties it, Down and Enter go on to
// the list. When the selected row is left out, the first row shown is selected, so what the buttons
// act on is always in sight.
QLineEdit* PoleFiltru(const QString& nazwa, TWidokListy* lista, QWidget* rodzic);
// Selects model row w of the list, emptying the filter box first when it hides that row.
void WybierzMimoFiltru(TWidokListy* lista, QLineEdit* filtr, int w);
// A page's bold navy button.
QPushButton* DuzyPrzycisk(const QString& tekst, const QString& nazwa, QWidget* rodzic);
// The "Sortuj wg:" group with its four choices (Nazwa, Typ, Ocena, Zainst.), the first chosen.
QGroupBox* GrupaSortowania(const QString& nazwa, std::array<QRadioButton*, 4>& pozycje, QWidget* rodzic);
// The selected mod's name above its details: large and bold in a sunken panel.
QLabel* PanelNazwyModu(const QString& nazwa, QWidget* rodzic);
// A rating gauge, 0 to 10 points filled in `kolor`.
QProgressBar* WskaznikOceny(const QString& nazwa, const QString& kolor, QWidget* rodzic);
// Rating labels that open the rating dialog (`akcja`) when clicked, or with Space or Enter.
void KlikanaOcena(std::initializer_list<QLabel*> etykiety, const std::function<void()>& akcja);
// The strip's screenshot grows with the page, keeping the 4:3 of the game's screen.
void ZrzutRosnie(TPasekZrzutow* pasek);
// Makes the widget (a list's viewport when it is a list) take local files and folders dropped on it,
// one or several at once, and hand their paths to akcja once the drop has ended.
void PrzyjmujUpuszczoneMody(QWidget* cel, std::function<void(const QStringList&)> akcja);

// Asks `pytanie` (OK / Anuluj; for an installed mod a warning, Tak / Nie with Nie the default) and,
// when confirmed, deletes through `usun`, telling what could not be done. False when the user
// cancelled.
bool UsunPoPotwierdzeniu(QWidget* okno, const QString& pytanie, bool zainstalowany,
                         const std::function<TWynikUsuniecia()>& usun);
// The warning added to the question for a mod still installed in the game.
QString OstrzezenieZainstalowanego(const QString& nazwa);

} // namespace woz::gui

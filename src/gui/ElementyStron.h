#pragma once
// The parts both pages of the main window (vehicle mods, other mods) are built from, so that the two
// look and behave alike.
#include "core/library/Biblioteka.h"

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QString;
class QTableWidget;
class QWidget;

namespace woz::gui {

// The mod list: lamp, type and name columns, whole rows selected one at a time. Tab leaves it for the
// buttons (the arrows move the selection) and a name cut short shows whole in a tooltip.
QTableWidget* ListaModow(const QString& nazwa, QWidget* rodzic);
// A page's bold navy button.
QPushButton* DuzyPrzycisk(const QString& tekst, const QString& nazwa, QWidget* rodzic);
// The "Sortuj wg:" group with its four choices (Nazwa, Typ, Ocena, Zainst.), the first chosen.
QGroupBox* GrupaSortowania(const QString& nazwa, std::array<QRadioButton*, 4>& pozycje, QWidget* rodzic);
// The selected mod's name above its details: large and bold in a sunken panel.
QLabel* PanelNazwyModu(const QString& nazwa, QWidget* rodzic);

// Asks `pytanie` (OK / Anuluj) and, on OK, deletes through `usun`, telling what could not be done.
// False when the user cancelled.
bool UsunPoPotwierdzeniu(QWidget* okno, const QString& pytanie, const std::function<TWynikUsuniecia()>& usun);

} // namespace woz::gui

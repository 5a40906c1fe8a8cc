#pragma once
// The list icons, drawn in code: type letters, rating gauges, installed lamps.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace woz::gui {

// imglistTypPoj: 0..9 vehicle types (a framed capital letter), 10..20 rating gauges (empty to full),
// 21..30 other-mod types. Each 15 x 22.
QPixmap IkonaTypPoj(int indeks);
// imglistZainst: 0 green top lamp, 1 yellow middle lamp, 2 red bottom lamp. Each 12 x 22.
QPixmap IkonaZainst(int indeks);
// The data editor's tree icons, 16 x 16: 0 the root, 1..10 the type groups (alphabetical: bike,
// bmx, ...; closed folders with the type's letter), 11..20 their vehicles, 21 "vehicles.ide", 22 its
// fields, 23 "handling.cfg", 24 its values, 25..34 the groups when selected (open folders), 35 the
// "Comprules" values.
QPixmap IkonaEdytora(int indeks);
// A node's icon: ikona normally, ikonaWybrana while it is selected.
QIcon IkonaWezlaEdytora(int ikona, int ikonaWybrana);
// The first column's picture: the lamp with the rating gauge beside it (no gauge for -1).
QPixmap IkonaStanuIOceny(int stan, int ocena);
// The lists' cells: IkonaStanuIOceny and IkonaTypPoj (none for -1) as icons, each made once and then
// shared by every row that shows it.
QIcon IkonaWierszaStan(int stan, int ocena);
QIcon IkonaWierszaTyp(int indeks);
// The program's own icon, rozmiar x rozmiar, drawn without fonts so that it looks the same everywhere
// (the window's icon, and the picture the Linux package installs for the desktop's menu).
QImage ObrazProgramu(int rozmiar);

} // namespace woz::gui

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
// The first column's picture: the lamp with the rating gauge beside it (no gauge for -1).
QPixmap IkonaStanuIOceny(int stan, int ocena);
// The program's own icon, rozmiar x rozmiar, drawn without fonts so that it looks the same everywhere
// (the window's icon, and the picture the Linux package installs for the desktop's menu).
QImage ObrazProgramu(int rozmiar);

} // namespace woz::gui

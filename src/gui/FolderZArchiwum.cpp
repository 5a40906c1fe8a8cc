/*
 * Tells the user which archive entries were not unpacked: up to ten names with their reasons, then
 * a count of the rest, all in one warning.
 */
#include "gui/FolderZArchiwum.h"

#include "common/Liczebniki.h"
#include "gui/Wspolne.h"
#include "gui/Zadanie.h"

namespace woz::gui {

void PokazPominiete(QWidget* rodzic, const TZrodloModu& zrodlo) {
    const auto& pominiete = zrodlo.Rozpakowanie().pominiete;
    if (pominiete.empty()) return;
    QString tekst = "Tych plików z archiwum nie rozpakowano:\n";
    for (std::size_t i = 0; i < pominiete.size() && i < 10; ++i)
        tekst += "\n" + QString::fromStdString(pominiete[i].nazwa) + " — " +
                 QString::fromStdString(pominiete[i].powod);
    // For example, 13 skipped entries show ten lines and then a tail counting the other 3.
    if (pominiete.size() > 10)
        tekst += "\n… i " + QString::fromStdString(Policz(static_cast<std::int64_t>(pominiete.size() - 10),
                                                          "inny", "inne", "innych"));
    PokazOstrzezenie(rodzic, tekst);
}

} // namespace woz::gui

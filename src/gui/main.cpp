/*
 * Starts the interface: it prepares the start settings and builds the windows, places the main
 * window from the library's saved position, saves that position when the program is about to quit,
 * and runs the event loop.
 */
#include "gui/Okna.h"
#include "gui/Polozenie.h"
#include "gui/WozowniaKod.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const woz::gui::TUstawieniaStartu ustawienia = woz::gui::PrzygotujProgram();
    woz::gui::TOkna okna(ustawienia);
    auto* glowne = okna.formWozownia.get();
    // Centred on the first start; afterwards where the player left it.
    woz::gui::PrzywrocPolozenie(glowne, ustawienia.biblioteka);
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [&]() { woz::gui::ZapiszPolozenie(glowne, ustawienia.biblioteka); });
    glowne->show();
    return app.exec();
}

#include "gui/Okna.h"
#include "gui/Polozenie.h"
#include "gui/Wspolne.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Wozownia - San Andreas");
    woz::gui::UstawPolskiJezyk();
    woz::gui::TUstawieniaStartu ustawienia;
    ustawienia.biblioteka = woz::gui::SciezkaZ(QCoreApplication::applicationDirPath());
    woz::gui::TOkna okna(ustawienia);
    auto* glowne = okna.formWozownia.get();
    // Centred on the first start; afterwards where the player left it.
    woz::gui::PrzywrocPolozenie(glowne, ustawienia.biblioteka);
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [&]() { woz::gui::ZapiszPolozenie(glowne, ustawienia.biblioteka); });
    glowne->show();
    return app.exec();
}

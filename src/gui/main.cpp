#include "gui/Ikony.h"
#include "gui/Okna.h"
#include "gui/Polozenie.h"
#include "gui/Wspolne.h"
#include "platform/FolderyProgramu.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Wozownia - San Andreas");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(woz::gui::ObrazProgramu(256))));
    woz::gui::UstawCzcionkeInterfejsu();
    woz::gui::UstawPolskiJezyk();
    woz::gui::TUstawieniaStartu ustawienia;
    const auto foldery = woz::FolderyProgramu(woz::gui::SciezkaZ(QCoreApplication::applicationDirPath()));
    ustawienia.biblioteka = foldery.biblioteka;
    ustawienia.dane = foldery.dane;
    ustawienia.pomoc = foldery.pomoc;
    woz::gui::CzytajArgumenty(QCoreApplication::arguments(), ustawienia);
    woz::gui::TOkna okna(ustawienia);
    auto* glowne = okna.formWozownia.get();
    // Centred on the first start; afterwards where the player left it.
    woz::gui::PrzywrocPolozenie(glowne, ustawienia.biblioteka);
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [&]() { woz::gui::ZapiszPolozenie(glowne, ustawienia.biblioteka); });
    glowne->show();
    return app.exec();
}

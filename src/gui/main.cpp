#include "gui/Okna.h"
#include "gui/Wspolne.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Wozownia - San Andreas");
    woz::gui::UstawPolskiJezyk();
    woz::gui::TUstawieniaStartu ustawienia;
    ustawienia.biblioteka = woz::gui::SciezkaZ(QCoreApplication::applicationDirPath());
    woz::gui::TOkna okna(ustawienia);
    okna.formWozownia->show();
    return app.exec();
}

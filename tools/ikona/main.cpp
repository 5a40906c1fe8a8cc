// Saves the program's icon as PNG files for the Linux package, e.g.
//   wozownia-ikona 256 wozownia-256.png 48 wozownia-48.png
#include "gui/Ikony.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    // Painting needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "Użycie: wozownia-ikona ROZMIAR PLIK.png [ROZMIAR PLIK.png]...\n");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const int rozmiar = QString(argv[i]).toInt();
        if (rozmiar < 16 || rozmiar > 1024 ||
            !woz::gui::ObrazProgramu(rozmiar).save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "Nie można zapisać ikony %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}

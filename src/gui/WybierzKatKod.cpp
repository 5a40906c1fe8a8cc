#include "gui/WybierzKatKod.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace woz::gui {

void TWybierzKat::Wybierz(QWidget* wlasciciel) {
    // A dialog object rather than the static helper: where the platform has a native folder browser
    // it is used, elsewhere (and in the tests) Qt's own dialog, which a test can answer.
    QFileDialog okno(wlasciciel);
    okno.setObjectName("WybierzKat");
    okno.setFileMode(QFileDialog::Directory);
    okno.setOption(QFileDialog::ShowDirsOnly, true);
    okno.setAcceptMode(QFileDialog::AcceptOpen);
    okno.setWindowTitle(Tytul.isEmpty() ? "Wybierz folder " + QDir::toNativeSeparators(Katalog) : Tytul);
    // Opens inside the folder, so accepting at once keeps it.
    if (!Katalog.isEmpty() && QFileInfo(Katalog).isDir()) okno.setDirectory(Katalog);
    if (okno.exec() != QDialog::Accepted) return;
    const QStringList wybrane = okno.selectedFiles();
    if (!wybrane.isEmpty() && !wybrane.first().isEmpty()) Katalog = QDir::toNativeSeparators(wybrane.first());
}

} // namespace woz::gui

#include "gui/WybierzKatKod.h"

#include "core/intake/Rozpakuj.h"
#include "gui/Wspolne.h"
#include "platform/LokalizacjaGry.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <system_error>

namespace woz::gui {

namespace {

// A downloaded archive the build can unpack.
bool Archiwum(const QString& sciezka) {
    const QFileInfo f(sciezka);
    return f.isFile() && JestArchiwumModu(SciezkaZ(f.fileName()));
}

// Qt's folder mode with the mod archives listed beside the folders: a folder is chosen as Qt chooses
// one (selected, or the folder shown when nothing is), an archive by selecting it or typing its name.
// Qt's folder mode accepts nothing but folders, so the accept and its button are taken over for
// archives.
class TOknoFolderuLubArchiwum : public QFileDialog {
  public:
    explicit TOknoFolderuLubArchiwum(QWidget* rodzic) : QFileDialog(rodzic) {
        // Native folder browsers cannot return a file.
        setOption(QFileDialog::DontUseNativeDialog, true);
        setFileMode(QFileDialog::Directory);
        // The file system model matches names in any letter case.
        setNameFilter("Foldery i archiwa modów (*.zip *.7z *.rar)");
        setLabelText(QFileDialog::FileName, "Folder lub archiwum:");
        setLabelText(QFileDialog::Accept, "&Wybierz");
        setLabelText(QFileDialog::Reject, "Anuluj");
        // After Qt's own update, which turns the button off for anything but a folder.
        if (auto* nazwa = findChild<QLineEdit*>("fileNameEdit"))
            connect(nazwa, &QLineEdit::textChanged, this, &TOknoFolderuLubArchiwum::WlaczDlaArchiwum);
        connect(this, &QFileDialog::currentChanged, this, &TOknoFolderuLubArchiwum::WlaczDlaArchiwum);
    }

    QString archiwum; // the archive accepted; empty when a folder was

    void accept() override {
        const QStringList wybrane = selectedFiles();
        if (wybrane.size() == 1 && Archiwum(wybrane.first())) {
            archiwum = wybrane.first();
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

  private:
    void WlaczDlaArchiwum() {
        // Looked up each time: Qt makes the buttons anew when the accept mode is set.
        auto* przyciski = findChild<QDialogButtonBox*>();
        QPushButton* przycisk = przyciski ? przyciski->button(QDialogButtonBox::Open) : nullptr;
        const QStringList wybrane = selectedFiles();
        if (przycisk && wybrane.size() == 1 && Archiwum(wybrane.first())) przycisk->setEnabled(true);
    }
};

} // namespace

void TWybierzKat::Wybierz(QWidget* wlasciciel) {
    // A dialog object rather than the static helper: a test can answer it.
    std::unique_ptr<QFileDialog> okno;
    TOknoFolderuLubArchiwum* zArchiwami = nullptr;
    if (ObslugaArchiwow()) {
        okno = std::make_unique<TOknoFolderuLubArchiwum>(wlasciciel);
        zArchiwami = static_cast<TOknoFolderuLubArchiwum*>(okno.get());
    } else {
        okno = std::make_unique<QFileDialog>(wlasciciel);
        // Qt's own dialog: native folder browsers hide dot folders.
        okno->setOption(QFileDialog::DontUseNativeDialog, true);
        okno->setFileMode(QFileDialog::Directory);
        okno->setOption(QFileDialog::ShowDirsOnly, true);
    }
    // Dot folders listed too: mods get unpacked under ~/.local or a Wine prefix's drive_c.
    okno->setFilter(okno->filter() | QDir::Hidden);
    okno->setObjectName("WybierzKat");
    okno->setAcceptMode(QFileDialog::AcceptOpen);
    okno->setWindowTitle(Tytul.isEmpty() ? "Wybierz folder " + QDir::toNativeSeparators(Katalog) : Tytul);
    // Opens inside the folder, so accepting at once keeps it.
    if (!Katalog.isEmpty() && QFileInfo(Katalog).isDir()) okno->setDirectory(Katalog);
    if (okno->exec() != QDialog::Accepted) return;
    if (zArchiwami && !zArchiwami->archiwum.isEmpty()) {
        Katalog = QDir::toNativeSeparators(zArchiwami->archiwum);
        return;
    }
    const QStringList wybrane = okno->selectedFiles();
    if (!wybrane.isEmpty() && !wybrane.first().isEmpty()) Katalog = QDir::toNativeSeparators(wybrane.first());
}

std::filesystem::path WybierzGre(QWidget* wlasciciel, const std::filesystem::path& poczatek) {
    // Qt's own dialog: native ones hide dot folders and cannot be answered by a test.
    QFileDialog okno(wlasciciel, "Wskaż miejsce zainstalowania GTA");
    okno.setObjectName("WybierzGre");
    okno.setOption(QFileDialog::DontUseNativeDialog, true);
    okno.setFileMode(QFileDialog::ExistingFile);
    okno.setAcceptMode(QFileDialog::AcceptOpen);
    okno.setFilter(QDir::AllDirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // Every file too, so that choosing the remaster's SanAndreas.exe is answered with why not.
    okno.setNameFilters({"GTA San Andreas (gta_sa.exe gta-sa.exe)", "Wszystkie pliki (*)"});
    okno.setLabelText(QFileDialog::Accept, "&Wybierz");
    okno.setLabelText(QFileDialog::Reject, "Anuluj");
    std::error_code ec;
    if (!poczatek.empty() && std::filesystem::is_directory(poczatek, ec))
        okno.setDirectory(TekstSciezki(poczatek));
    while (okno.exec() == QDialog::Accepted) {
        const QStringList wybrane = okno.selectedFiles();
        if (wybrane.isEmpty() || wybrane.first().isEmpty()) break;
        const std::filesystem::path katalog = SciezkaZ(wybrane.first()).parent_path();
        const QString nazwa = QDir::toNativeSeparators(TekstSciezki(katalog));
        if (auto powod = PowodOdrzuceniaGry(katalog))
            PokazBlad(wlasciciel, QString::fromStdString(*powod) + "\n\n" + nazwa);
        else if (PlikGryWKatalogu(katalog).empty())
            PokazBlad(wlasciciel,
                      "W folderze " + nazwa +
                          " nie ma pliku gta_sa.exe ani gta-sa.exe. Wskaż plik gry GTA San Andreas.");
        else
            return katalog;
    }
    return {};
}

} // namespace woz::gui

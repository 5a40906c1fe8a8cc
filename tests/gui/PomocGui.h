#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace woz::gui {
class TOkna;
class TWidokListy;
} // namespace woz::gui

namespace woz::test {
// The program's windows on the library `biblioteka` and the game `gra` (none: no game folder), with
// the stock-entry store of the build, not shown yet.
std::unique_ptr<gui::TOkna> ZrobOkna(const std::filesystem::path& biblioteka,
                                     const std::filesystem::path& gra,
                                     const std::filesystem::path& dane = {});
// The same with the main window shown. The lists fill once events run.
std::unique_ptr<gui::TOkna> UruchomOkna(const std::filesystem::path& biblioteka,
                                        const std::filesystem::path& gra,
                                        const std::filesystem::path& dane = {});

// The names a mod list shows, top to bottom (what its filter leaves).
QStringList NazwyNaLiscie(const gui::TWidokListy* lista);
// The icon a mod list shows in row w, column k, as its cache key (0 for none).
qint64 IkonaNaLiscie(const gui::TWidokListy* lista, int w, int k);
// Selects the shown row of that name as a click would; false when no row shows it.
bool WybierzNaLiscie(gui::TWidokListy* lista, const QString& nazwa);

// Answers the next modal dialog or message box (when it appears) by calling `odpowiedz` with it.
void OdpowiedzNaOkno(std::function<void(QWidget*)> odpowiedz);
// Clicks the button with this text in the next message box; returns the box's text through `tekst`.
void KliknijWKomunikacie(const QString& przycisk, QString* tekst = nullptr);
// Saves a real w x h picture in the format of its extension (BMP, JPEG), creating its folder.
void ZapiszObraz(const std::filesystem::path& plik, int w, int h);

// Answers the message boxes that appear from now on, one after another, with these buttons (other
// modal windows are waited out), and records what each box said. Dropping it stops answering.
struct TKomunikat {
    QString tytul, tekst;
};
class TOdpowiedzi {
  public:
    ~TOdpowiedzi();
    QStringList przyciski;  // still to click, in order
    QList<TKomunikat> okna; // the boxes answered so far
    QPointer<QTimer> timer;
};
std::shared_ptr<TOdpowiedzi> OdpowiadajNaKomunikaty(const QStringList& przyciski);

// A game made from the stock data files: data/ with the four files, and in models/ gta3.img with a
// .dff and a .txd entry of one sector ("oryginal " + name) for each of `pojazdy` besides a few other
// entries, and player.img, gta_int.img and cutscene.img with a few entries each.
void ZrobGre(const std::filesystem::path& gra, const std::vector<std::string>& pojazdy);
// The data "oryginal <name>" of an entry ZrobGre made, as stored (one sector).
std::string DaneOryginalu(const std::string& nazwa);
} // namespace woz::test

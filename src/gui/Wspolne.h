#pragma once
// The edge between the core's Windows-1250 bytes and Qt's text, and the program's message boxes.
#include <QString>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QFont>
#include <QSize>

#include <initializer_list>

class QAbstractItemView;
class QHBoxLayout;
class QInputDialog;
class QModelIndex;
class QPushButton;
class QToolButton;
class QWidget;

namespace woz::gui {

QString Tekst(const std::string& cp1250);
std::string Bajty(const QString& tekst);
QString TekstSciezki(const std::filesystem::path& p);
std::filesystem::path SciezkaZ(const QString& tekst);

// "Błąd" box with the error's operation, file and reason.
void PokazBlad(QWidget* rodzic, const std::exception& e);
void PokazBlad(QWidget* rodzic, const QString& tekst);
void PokazOstrzezenie(QWidget* rodzic, const QString& tekst);
// What the clean-up after killed or failed operations could not do (UTF-8 lines), in one warning;
// nothing when there is none.
void PokazProblemyPorzadkow(QWidget* rodzic, const std::vector<std::string>& problemy);
// After a mod was added: a warning naming the copies that failed and where a file that held the new
// record's number was put aside; nothing when all went well. `dodano` begins the warning.
void PokazUwagiDodania(QWidget* rodzic, const QString& dodano, const std::vector<std::string>& nieskopiowane,
                       const std::filesystem::path& odlozony, int numer);

// False, after telling the user, when no game folder was found at start-up: every game path would
// otherwise name a file in whatever the current folder happens to be.
bool SprawdzFolderGry(QWidget* rodzic, const std::filesystem::path& gra);

// Runs `akcja` when the widget is clicked with the left button (labels that act as buttons). A label
// also takes the focus by Tab and runs it on Space or Enter, underlined while it has the focus.
void PodlaczKlikniecie(QWidget* w, std::function<void()> akcja);

// Runs `akcja` once, on the interface thread, just after `w` has next been painted (work that would
// compete with that painting for the processor waits for it); at the latest after `najpozniejMs`, should
// nothing be painted (a minimized window). Nothing once `w` is gone.
void PoNarysowaniu(QWidget* w, std::function<void()> akcja, int najpozniejMs = 250);

// Opens the help page `strona` of `folderPomocy` (at `kotwica` when given) in the system's browser;
// a message over `rodzic` when the page is missing or no browser starts.
void PokazPomoc(QWidget* rodzic, const std::filesystem::path& folderPomocy, const QString& strona,
                const QString& kotwica = {});

// A dialog's push button with its object name. Enter in an edit box never presses it.
QPushButton* Przycisk(const QString& tekst, const QString& nazwa, QWidget* rodzic);
// The fixed-width font of data values: Courier New where Windows has it, otherwise the first
// fixed-width family there is (under Wine or Proton Courier New may be missing or only a bitmap font,
// which Qt does not draw). `pikseli` 0 keeps the default size.
QFont CzcionkaStala(int pikseli = 0);
// The interface font's family when the system's own does not resolve to a font made for text:
// Windows' "MS Shell Dlg" is Tahoma, which a bare Wine or Proton prefix may lack, and Qt then takes
// whatever family comes first (a maths font whose read-only boxes stay blank). Empty when
// `rozpoznana` (the family Qt really uses) is a text family, or when none of ours is `dostepne`.
QString RodzinaInterfejsu(const QString& rozpoznana, const QStringList& dostepne);
// Sets the application font to RodzinaInterfejsu's answer, on Windows only: elsewhere the desktop's
// font is the player's choice.
void UstawCzcionkeInterfejsu();
// A row with the buttons at its right end.
QHBoxLayout* WierszPrzyciskow(std::initializer_list<QWidget*> przyciski);
// A flat tool button of a fixed size, its caption bold when asked.
QToolButton* PlaskiPrzycisk(const QString& tekst, const QString& nazwa, QSize rozmiar, QWidget* rodzic,
                            bool pogrubiony = false);

// Sizes a one-line input box to what it holds: a name box as wide as its text and its title need; a
// data-line box (wiersz) wrapping its text over as many lines as it takes, Enter still accepting.
// The line breaks a wrapped box could take in are dropped from the result by TekstPola.
void DopasujPoleTekstu(QInputDialog& okno, bool wiersz);
QString TekstPola(const QInputDialog& okno, int maksDlugosc);

// Every item of the view whose text is cut short ("…") shows its whole text as a tooltip (items with
// a tooltip of their own keep it).
void PodpowiedziUcietych(QAbstractItemView* widok);
bool TekstUciety(const QAbstractItemView* widok, const QModelIndex& i);

// Puts the window in the middle of the screen it is on (the screen's free area, its frame included).
void WysrodkujNaEkranie(QWidget* okno);

} // namespace woz::gui

#pragma once
// The edge between the core's Windows-1250 bytes and Qt's text, and the program's message boxes.
#include <QString>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include <QSize>

#include <initializer_list>

class QHBoxLayout;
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
void PokazInformacje(QWidget* rodzic, const QString& tekst);
void PokazOstrzezenie(QWidget* rodzic, const QString& tekst);

// False, after telling the user, when no game folder was found at start-up: every game path would
// otherwise name a file in whatever the current folder happens to be.
bool SprawdzFolderGry(QWidget* rodzic, const std::filesystem::path& gra);

// Runs `akcja` when the widget is clicked with the left button (labels that act as buttons).
void PodlaczKlikniecie(QWidget* w, std::function<void()> akcja);

// A dialog's push button with its object name. Enter in an edit box never presses it.
QPushButton* Przycisk(const QString& tekst, const QString& nazwa, QWidget* rodzic);
// A row with the buttons at its right end.
QHBoxLayout* WierszPrzyciskow(std::initializer_list<QWidget*> przyciski);
// A flat tool button of a fixed size, its caption bold when asked.
QToolButton* PlaskiPrzycisk(const QString& tekst, const QString& nazwa, QSize rozmiar, QWidget* rodzic,
                            bool pogrubiony = false);

} // namespace woz::gui

#pragma once
// What both add dialogs (a vehicle mod, an other mod) share: the screenshot preview and its list, the
// read-me path, the ticked file lists, reading a downloaded folder or archive off the interface thread,
// and Dodaj / Anuluj. A kind's dialog adds its own fields and gives its kind's core routines.
#include "core/intake/DodajPojazd.h"
#include "core/intake/Rozpakuj.h"
#include "gui/FolderZArchiwum.h"
#include "gui/Wspolne.h"

#include <QDialog>
#include <QString>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace woz::gui {

class TOknoDodawania : public QDialog {
    Q_OBJECT
  public:
    QLabel *pnZrzut, *imgZrzut;
    QListWidget* chlbZrzuty;
    QLineEdit* edScReadMe;
    QPushButton *btnAnuluj, *btnOK;

  protected:
    explicit TOknoDodawania(QWidget* rodzic) : QDialog(rodzic) {}

    // The screenshot preview: a sunken "brak zdjęcia" panel with the picture over it, none shown yet.
    void ZbudujPodglad();
    // "Anuluj" and the default "Dodaj" (Enter), made in that order; Anuluj (and Esc) rejects. An
    // archive's temporary folder goes when the dialog closes, whatever the outcome (the mod's files
    // are copied by then).
    void ZbudujPrzyciski(const QString& anuluj, const QString& dodaj);
    // Shows the picture; an unreadable one leaves what the preview showed.
    bool PokazPodglad(const std::filesystem::path& plik);
    // No picture: a folder without screenshots must not show the previous mod's.
    void WyczyscPodglad();
    // A ticked (or not) line of a file list, its whole text in its tooltip.
    static void DodajLinie(QListWidget* lista, const TPlikDoWyboru& plik, const QString& tekst);
    // The ticks of the list's lines read back into `pliki`.
    static void CzytajZaznaczenia(const QListWidget* lista, std::vector<TPlikDoWyboru>& pliki);
    // The ticks of `pliki` shown on the list's lines.
    static void PokazZaznaczenia(QListWidget* lista, const std::vector<TPlikDoWyboru>& pliki);
    int WierszZrzutu(QListWidgetItem* linia) const;

    std::unique_ptr<TZrodloModu> zrodlo; // an archive's temporary folder, removed when the dialog closes
};

// The add dialog of one kind: what its folder search found (TDane), and the page (TStrona) whose list
// gets the new mod.
template <class TDane, class TStrona> class TOknoDodawaniaRodzaju : public TOknoDodawania {
  public:
    // The page whose list gets the new mod, and the library it is stored in.
    void UstawStrone(TStrona* s, const std::filesystem::path& bib) {
        strona = s;
        biblioteka = bib;
    }

    // Clears the dialog and fills it from the folder or a downloaded .zip, .7z or .rar file (unpacked
    // into a temporary folder that goes when the dialog closes), searched off the interface thread.
    // Returns at once; poWczytaniu runs once it is filled. When the folder cannot be read the user is
    // told, poWczytaniu never runs (the dialog is not to be shown) and nieudane runs instead, given the
    // reason as one line.
    void WczytajFolder(const QString& folder, std::function<void()> poWczytaniu = {},
                       std::function<void(const QString& powod)> nieudane = {}) {
        Wyczysc();
        WyczyscPodglad();
        dane = {};
        QWidget* okno = parentWidget() ? parentWidget() : this;
        // A downloaded archive is unpacked first.
        zrodlo.reset();
        WczytajFolderModuGui(
            okno, folder, czytaj_,
            [this, poWczytaniu = std::move(poWczytaniu)](std::unique_ptr<TZrodloModu> z, TDane d) {
                zrodlo = std::move(z);
                dane = std::move(d);
                Wypelnij();
                if (poWczytaniu) poWczytaniu();
            },
            std::move(nieudane));
    }
    // The dialog's choices as the core takes them.
    virtual TDane Dane() const = 0;

  protected:
    // `czytaj` is the kind's folder search.
    TOknoDodawaniaRodzaju(TDane (*czytaj)(const std::filesystem::path&), QWidget* rodzic)
        : TOknoDodawania(rodzic), czytaj_(czytaj) {}

    // Empties the kind's own fields before a folder is read.
    virtual void Wyczysc() = 0;
    // Shows what the folder search found.
    virtual void Wypelnij() = 0;

    // A screenshot clicked (or reached with the arrows) is shown.
    void chlbZrzutyClick(QListWidgetItem* linia) {
        const int i = WierszZrzutu(linia);
        if (i >= 0 && i < static_cast<int>(dane.zrzuty.size()))
            PokazPodglad(dane.zrzuty[static_cast<std::size_t>(i)].sciezka);
    }
    void PokazPierwszyZrzut() {
        if (!dane.zrzuty.empty()) PokazPodglad(dane.zrzuty.front().sciezka);
    }

    // Stores the new mod through `dodaj` (given the number it is to take), puts it on the page's list
    // through `naListe`, tells what could not be copied and closes. Nothing stored (or what failed
    // named): the dialog stays open for another try or "Anuluj".
    template <class F, class G> void Zapisz(const QString& dodano, F&& dodaj, G&& naListe) {
        std::invoke_result_t<F, int> w;
        try {
            w = dodaj(static_cast<int>(strona->Lista().size()));
        } catch (const std::exception& e) {
            PokazBlad(this, e);
            return;
        }
        naListe(w.numer, w.rekord);
        PokazUwagiDodania(this, dodano, w.nieskopiowane, w.odlozony, w.numer);
        accept();
    }

    TStrona* strona = nullptr;
    std::filesystem::path biblioteka;
    TDane dane; // what the folder search found; the lists' ticks and the edits are read back

  private:
    TDane (*czytaj_)(const std::filesystem::path&);
};

} // namespace woz::gui

#pragma once
// What both pages of the main window (vehicle mods, other mods) hold and do alike: the filtered list
// with its Dodaj/Usuń/Zmień buttons and sort choices, the selected mod's name panel, its screenshot
// strip, deleting and renaming, made and named here for either kind. A kind's page adds its own
// details and gives the core routines of its kind.
#include "common/Sciezki.h"
#include "core/library/Biblioteka.h"
#include "core/library/Zrzuty.h"
#include "gui/ModelListy.h"
#include "gui/OdczytWTle.h"
#include "gui/PasekZrzutow.h"
#include "gui/Wspolne.h"

#include <QLabel>
#include <QWidget>

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace woz::gui {

class TformOcenMod;

class TStronaModow : public QWidget {
    Q_OBJECT
  public:
    void UstawKatalogGTA(const std::filesystem::path& gra) { KatalogGTA = gra; }
    // The rating dialog the rating labels open.
    void UstawOknoOceny(TformOcenMod* okno) { formOcenMod = okno; }

    // Index into the page's items (Lista(), before the filter) of the selected row, or -1.
    int Wybrany() const;
    // Selects the page's item; a filter that hides it is emptied.
    void Wybierz(int indeksListy);
    // Puts the items in the chosen order; the selected record stays selected.
    void Sortuj();
    virtual void AktualizujPrzyciski() = 0;

    TPasekZrzutow* pasekZrzutow = nullptr;

  signals:
    void instaluj();
    void historia();

  public slots:
    void rgrSortujPojClick();

  protected:
    // The controls both pages have: the list, its filter box, the Dodaj/Usuń/Zmień buttons, the sort
    // choices, the name panel and the Instaluj and Hist./Odinst. buttons. A page keeps them under its
    // own names (references to these).
    struct TKontrolkiStrony {
        TWidokListy* lista = nullptr;
        QLineEdit* filtr = nullptr;
        QPushButton *dodaj = nullptr, *usun = nullptr, *zmien = nullptr;
        QGroupBox* sortowanie = nullptr;
        std::array<QRadioButton*, 4> pozycje{};
        QCheckBox* odwrotnie = nullptr;
        QLabel* nazwa = nullptr;
        QPushButton *instaluj = nullptr, *historia = nullptr;
    };

    // The page of a kind, named as the kind's page is (StronaModow.cpp keeps both pages' names).
    TStronaModow(std::filesystem::path biblioteka, TRodzajModow rodzaj, QWidget* rodzic);

    // Lays out the page: on the left the filter box over the list of `model`, the Dodaj/Usuń/Zmień
    // buttons and the sort choices; on the right the name panel, below which the kind adds its own
    // (szczegoly). The controls are made in this order, which the Tab order follows.
    void UkladStrony(TModelListy* model);
    // The object names of the kind's screenshot strip.
    TPasekZrzutow::TNazwy NazwyPaska() const;
    // The last row of szczegoly: "Instaluj" (the signal instaluj), the kind's own buttons `wlasne`
    // adds, "Hist./Odinst." (historia); made in this order, which the Tab order follows.
    void WierszInstalacji(const std::function<void(QHBoxLayout*)>& wlasne = {});
    // The chosen sort: 0..3 name, type, rating, installed; 4..7 reversed.
    int KluczSortowania() const;
    void ZaznaczRekord(int numer);
    // Asks for the new name of a mod now called `obecna`; nothing when the user cancelled.
    std::optional<std::string> NowaNazwa(const QString& obecna);
    // Asks `pytanie` (its %1 the mod's name) and deletes the selected item through `usun`; false when
    // nothing was selected or the user cancelled.
    bool UsunPoPytaniu(const QString& pytanie, const QString& nazwa, bool zainstalowany,
                       const std::function<TWynikUsuniecia()>& usun);

    // The selected row's details; a deselection changes nothing.
    virtual void ZmienionyWybor() = 0;
    virtual int IloscElementow() const = 0;
    virtual int NumerElementu(int i) const = 0;
    virtual int WierszRekordu(int numer) const = 0;
    virtual void Uporzadkuj(int klucz) = 0;

    std::filesystem::path biblioteka;
    const TRodzajModow rodzajModow;
    std::filesystem::path KatalogGTA;
    TformOcenMod* formOcenMod = nullptr;
    TKontrolkiStrony kontrolki;
    QVBoxLayout* szczegoly = nullptr; // the right column, under the name panel

  private:
    TWidokListy* lista_ = nullptr;
    QLineEdit* filtr_ = nullptr;
    std::array<QRadioButton*, 4> pozycje_{};
    QCheckBox* odwrotnie_ = nullptr;
};

// A page over the items of one kind (TElementPoj, TElementModu), given its kind's core routines.
template <class TElement> class TStronaRodzaju : public TStronaModow {
  public:
    // The items in the list's order (before the filter).
    const std::vector<TElement>& Lista() const { return model->Elementy(); }

  protected:
    using TSortowanie = void (*)(std::vector<TElement>&, int);
    // Opens the strip of record `numer` of the page's kind.
    using TOtwarciePaska = TPasekModu (*)(const std::filesystem::path&, int);

    // Makes the controls both pages have (UkladStrony); the page adds its own in szczegoly.
    TStronaRodzaju(std::filesystem::path bib, TRodzajModow rodzaj, TSortowanie sortuj, TOtwarciePaska pasek,
                   QWidget* rodzic)
        : TStronaModow(std::move(bib), rodzaj, rodzic), model(new TModelElementow<TElement>(this)),
          sortuj_(sortuj), pasek_(pasek) {
        UkladStrony(model);
    }

    // The selected item's folder in the library; empty when its record names no plain folder.
    std::filesystem::path FolderWybranego() const {
        const auto& r = Lista()[static_cast<std::size_t>(Wybrany())].rekord;
        return CzystaNazwa(r.FolderModu) ? SciezkaFolderuModu(biblioteka, rodzajModow, r.FolderModu)
                                         : std::filesystem::path();
    }

    // The items made from the records read, in the order of sort key `klucz`.
    struct TGotowaLista {
        std::vector<TElement> elementy;
        int klucz = -1;                    // -1: not sorted yet
        std::vector<std::string> problemy; // what the read's clean-up could not do, told at the fill
    };
    // Each record made an item by `element`, sorted by `sortuj`. Touches nothing of the page, so the
    // start-up worker prepares the list with it and the interface thread only hands it to the model.
    // The records are taken: each moves into its item.
    template <class TRekordy, class F>
    static TGotowaLista Przygotuj(TRekordy&& rekordy, F&& element, TSortowanie sortuj, int klucz) {
        TGotowaLista l;
        l.elementy.reserve(rekordy.size());
        for (auto& p : rekordy) {
            l.elementy.push_back(element(p.numer, std::move(p.rekord)));
            l.elementy.back().plik = std::move(p.sciezka);
        }
        sortuj(l.elementy, klucz);
        l.klucz = klucz;
        return l;
    }
    TSortowanie Sortowanie() const { return sortuj_; }

    // Start-up on a worker (`odczyt`): the kind's history read by `historia` (game folder) and an
    // index of installed states (TIndeks) built from its table; then, once `najpierw` has returned,
    // the records read by `rekordy` (library folder), each made an item by `element` (number,
    // record, index) with the installed states from the history just read, in the chosen order.
    // `wTle`: at low priority (TOdczytWTle::Zacznij).
    template <class TIndeks, class TOdczytHistorii, class FHistoria, class FRekordy, class FElement>
    void ZacznijOdczytRodzaju(TOdczytWTle<TOdczytHistorii, TGotowaLista>& odczyt,
                              std::function<void()> najpierw, FHistoria historia, FRekordy rekordy,
                              FElement element, std::shared_ptr<TProcesorInterfejsu> procesor,
                              bool wTle = false) {
        auto indeks = std::make_shared<TIndeks>();
        odczyt.Zacznij(
            [gra = KatalogGTA, indeks, historia]() mutable {
                auto h = historia(gra);
                *indeks = TIndeks(h.tabela);
                // Each task lets go of the index when done with it, so it is freed on the worker, not
                // on the interface thread when the task is taken (thousands of nodes for a long history).
                indeks.reset();
                return h;
            },
            [bib = biblioteka, najpierw = std::move(najpierw), indeks, rekordy, element, sortuj = sortuj_,
             klucz = KluczSortowania()]() mutable {
                if (najpierw) najpierw();
                auto r = rekordy(bib);
                auto problemy = std::move(r.problemy);
                auto lista = Przygotuj(
                    std::move(r.rekordy),
                    [&](int numer, auto&& rekord) {
                        return element(numer, std::forward<decltype(rekord)>(rekord), *indeks);
                    },
                    sortuj, klucz);
                lista.problemy = std::move(problemy);
                indeks.reset();
                return lista;
            },
            std::move(procesor), wTle);
    }

    // The list from the records read (each made an item by `element`), in the chosen order, the first
    // selected. False when there are none.
    template <class TRekordy, class F> bool Wypelnij(TRekordy&& rekordy, F&& element) {
        return Wypelnij(
            Przygotuj(std::forward<TRekordy>(rekordy), std::forward<F>(element), sortuj_, KluczSortowania()));
    }
    // The same from a list made beforehand; sorted again when the chosen order is another by now.
    bool Wypelnij(TGotowaLista lista) {
        // Told before the list shows the mods the clean-up was about.
        PokazProblemyPorzadkow(this, lista.problemy);
        if (lista.klucz != KluczSortowania()) sortuj_(lista.elementy, KluczSortowania());
        model->Ustaw(std::move(lista.elementy));
        if (kontrolki.lista) kontrolki.lista->UlozTeraz();
        if (Lista().empty()) return false;
        Wybierz(0);
        return true;
    }

    // Stores a change of item i's record through the core (`zapisz` takes the record number and
    // returns the record as written) and keeps what was written; false, the user told, when it failed.
    template <class F> bool ZapiszRekord(int i, F&& zapisz) {
        auto& e = model->Element(i);
        try {
            e.rekord = zapisz(e.numer);
        } catch (const std::exception& ex) {
            PokazBlad(this, ex);
            return false;
        }
        return true;
    }

    // "Zmień": the selected mod's new name, stored through `zmien` (record number, name), shown in
    // `panel` and sorted in.
    template <class F> void ZmienNazweWybranego(QLabel* panel, F&& zmien) {
        const int i = Wybrany();
        if (i < 0) return;
        const auto nowa = NowaNazwa(Tekst(Lista()[static_cast<std::size_t>(i)].rekord.NazwaModu));
        if (!nowa || !ZapiszRekord(i, [&](int numer) { return zmien(numer, *nowa); })) return;
        panel->setText(Tekst(Lista()[static_cast<std::size_t>(i)].rekord.NazwaModu));
        model->ZmienionyWiersz(i);
        Sortuj();
    }

    // "Usuń": asks `pytanie` (its %1 the mod's name) and deletes the selected mod through `usun`;
    // false when nothing was deleted.
    bool UsunWybrany(const QString& pytanie, TWynikUsuniecia (*usun)(const std::filesystem::path&, int)) {
        const int i = Wybrany();
        if (i < 0) return false;
        const TElement& e = Lista()[static_cast<std::size_t>(i)];
        // Any row of the history for it, with or without a backup, means the game still holds it.
        return UsunPoPytaniu(pytanie, Tekst(e.rekord.NazwaModu), e.ikonaStanu != 0,
                             [&, numer = e.numer] { return usun(biblioteka, numer); });
    }

    // The strip over the selected item's screenshots, named as the kind's strip is. The page makes it
    // where it stands in the Tab order.
    void ZbudujPasekZrzutow() {
        const TOtwarciePaska pasek = pasek_;
        TPasekZrzutow::TMod mod;
        mod.wybrany = [this]() { return Wybrany() >= 0; };
        mod.folder = [this]() { return FolderWybranego(); };
        mod.ilosc = [this]() {
            return int(Lista()[static_cast<std::size_t>(Wybrany())].rekord.IloscZrzutow);
        };
        mod.ustawIlosc = [this](int n) {
            model->Element(Wybrany()).rekord.IloscZrzutow = static_cast<std::uint8_t>(n);
        };
        auto numer = [this]() { return Lista()[static_cast<std::size_t>(Wybrany())].numer; };
        mod.dodaj = [this, numer, pasek](int k, const std::filesystem::path& obraz) {
            return DodajZrzut(pasek(biblioteka, numer()), k, obraz);
        };
        mod.usun = [this, numer, pasek](int k) { return UsunZrzut(pasek(biblioteka, numer()), k); };
        mod.ustawPierwszy = [this, numer, pasek](int k) {
            return UstawPierwszy(pasek(biblioteka, numer()), k);
        };
        pasekZrzutow = new TPasekZrzutow(NazwyPaska(), std::move(mod), this);
    }

    int IloscElementow() const override { return static_cast<int>(Lista().size()); }
    int NumerElementu(int i) const override { return Lista()[static_cast<std::size_t>(i)].numer; }
    int WierszRekordu(int numer) const override { return model->WierszRekordu(numer); }
    void Uporzadkuj(int klucz) override {
        model->Uporzadkuj([this, klucz](std::vector<TElement>& l) { sortuj_(l, klucz); });
    }

    TModelElementow<TElement>* model;

  private:
    TSortowanie sortuj_;
    TOtwarciePaska pasek_;
};

} // namespace woz::gui

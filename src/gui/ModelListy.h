#pragma once
// The mod lists of both pages: one table model over the page's items, kept in the order the core's
// sort rule gave them, a proxy that narrows it to the names holding what the player typed, and the
// view that shows it. A row of the view is mapped to its item (and so its record number) through
// the proxy, never taken as an index into the items.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <string>
#include <utility>
#include <vector>

namespace woz::gui {

class TModelListy : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Kolumna { KolumnaStanu, KolumnaTypu, KolumnaNazwy, IloscKolumn };
    // The item's record number, in every column.
    static constexpr int RolaNumeru = Qt::UserRole + 1;

    int rowCount(const QModelIndex& rodzic = {}) const override;
    int columnCount(const QModelIndex& rodzic = {}) const override;
    QVariant data(const QModelIndex& indeks, int rola) const override;

    // Row w's pictures or name have changed.
    void ZmienionyWiersz(int w);
    // Every row's type picture has changed (the stock store came in).
    void ZmienioneTypy();

  protected:
    explicit TModelListy(QObject* rodzic) : QAbstractTableModel(rodzic) {}
    struct TWiersz {
        int numer, ikonaStanu, ikonaOceny, ikonaTypu;
        const std::string* nazwa; // Windows-1250
    };
    virtual int Ilosc() const = 0;
    virtual TWiersz Wiersz(int w) const = 0;
};

// The model over one page's items (TElementPoj, TElementModu: both have numer, rekord.NazwaModu and
// the three icon numbers).
template <class TElement> class TModelElementow final : public TModelListy {
  public:
    explicit TModelElementow(QObject* rodzic) : TModelListy(rodzic) {}

    const std::vector<TElement>& Elementy() const { return elementy_; }
    TElement& Element(int w) { return elementy_[static_cast<std::size_t>(w)]; }
    // The first item of that record number, or -1.
    int WierszRekordu(int numer) const {
        for (std::size_t i = 0; i < elementy_.size(); ++i)
            if (elementy_[i].numer == numer) return static_cast<int>(i);
        return -1;
    }
    // Lets a core rule change items where they stand (an icon, a field); it must neither add, remove
    // nor move any. The caller tells which rows changed (ZmienionyWiersz).
    template <class F> decltype(auto) ZmienWMiejscu(F&& zmien) { return zmien(elementy_); }
    // The whole list at once: one reset, whatever its length.
    void Ustaw(std::vector<TElement> nowe) {
        beginResetModel();
        elementy_ = std::move(nowe);
        endResetModel();
    }
    void Dodaj(TElement e) {
        const int w = Ilosc();
        beginInsertRows({}, w, w);
        elementy_.push_back(std::move(e));
        endInsertRows();
    }
    // Puts the items in the order `sortuj` (the core's rule) gives them; the selection is the
    // caller's to set again.
    template <class F> void Uporzadkuj(F&& sortuj) {
        beginResetModel();
        sortuj(elementy_);
        endResetModel();
    }

  private:
    int Ilosc() const override { return static_cast<int>(elementy_.size()); }
    TWiersz Wiersz(int w) const override {
        const auto& e = elementy_[static_cast<std::size_t>(w)];
        return {e.numer, e.ikonaStanu, e.ikonaOceny, e.ikonaTypu, &e.rekord.NazwaModu};
    }
    std::vector<TElement> elementy_;
};

// Rows whose name holds the text, letter case ignored (the national letters' too: "ŁÓDŹ" finds
// "Łódź"). The order is the model's.
class TFiltrListy : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit TFiltrListy(QObject* rodzic);
    void UstawTekst(const QString& tekst);
    const QString& Tekst() const { return tekst_; }

  protected:
    bool filterAcceptsRow(int wiersz, const QModelIndex& rodzic) const override;

  private:
    QString tekst_;
};

// The list's view: whole rows, one at a time; Home and End go to the first and the last row.
class TWidokListy : public QTableView {
    Q_OBJECT
  public:
    explicit TWidokListy(QWidget* rodzic);
    // The rows shown (after the filter).
    int rowCount() const;
    // The name shown in row w.
    QString Nazwa(int w) const;
    // The model row (the index into the page's items) of the selected row, or -1.
    int Wybrany() const;
    // Selects and shows the row of model row w; false when the filter hides it.
    bool Wybierz(int w);
    // Lays the rows and the scroll bars out at once, where the view would do it at a later pass of the
    // event loop: a list filled before a picture is drawn is drawn with its scroll bar, not a picture
    // without it and the bar a moment later.
    void UlozTeraz();

  protected:
    QModelIndex moveCursor(CursorAction akcja, Qt::KeyboardModifiers modyfikatory) override;
};

} // namespace woz::gui

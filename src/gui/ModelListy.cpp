/*
 * Implements the lists' Qt model interface, the name filter and the view's selection helpers. data
 * turns a row's three icon numbers into shared icons and its name into text, while ZmienionyWiersz
 * and ZmienioneTypy tell attached views what changed. The filter runs again only when the trimmed
 * text really differs. The view maps every selected or chosen row through the proxy, so its
 * callers deal only in model rows.
 */
#include "gui/ModelListy.h"

#include "gui/Ikony.h"
#include "gui/Wspolne.h"

#include <QCoreApplication>

namespace woz::gui {

// A flat table: only the invisible root has rows, so any valid parent gets zero (columnCount below
// follows the same rule).
int TModelListy::rowCount(const QModelIndex& rodzic) const {
    return rodzic.isValid() ? 0 : Ilosc();
}

int TModelListy::columnCount(const QModelIndex& rodzic) const {
    return rodzic.isValid() ? 0 : IloscKolumn;
}

QVariant TModelListy::data(const QModelIndex& indeks, int rola) const {
    // An index past the end, such as a stale one left after a reset, gives an empty value instead
    // of reading past the items.
    if (!indeks.isValid() || indeks.row() >= Ilosc()) return {};
    const TWiersz w = Wiersz(indeks.row());
    // The record number is answered before the column switch, so it can be read from any column of
    // the row.
    if (rola == RolaNumeru) return w.numer;
    switch (indeks.column()) {
    case KolumnaStanu:
        if (rola == Qt::DecorationRole) return IkonaWierszaStan(w.ikonaStanu, w.ikonaOceny);
        break;
    case KolumnaTypu:
        if (rola == Qt::DecorationRole) return IkonaWierszaTyp(w.ikonaTypu);
        break;
    case KolumnaNazwy:
        if (rola == Qt::DisplayRole) return Tekst(*w.nazwa);
        break;
    default:
        break;
    }
    return {};
}

void TModelListy::ZmienionyWiersz(int w) {
    // Rows out of range are ignored; the signal spans all three columns with no roles given, so
    // every role counts as changed.
    if (w >= 0 && w < Ilosc()) emit dataChanged(index(w, 0), index(w, IloscKolumn - 1));
}

void TModelListy::ZmienioneTypy() {
    // With no items there is no valid index to span, so nothing is emitted; only the type column's
    // decoration is reported.
    if (Ilosc() > 0)
        emit dataChanged(index(0, KolumnaTypu), index(Ilosc() - 1, KolumnaTypu), {Qt::DecorationRole});
}

TFiltrListy::TFiltrListy(QObject* rodzic) : QSortFilterProxyModel(rodzic) {
    // The model's own order (the core's sort) is kept: the proxy only leaves rows out.
    setDynamicSortFilter(false);
}

void TFiltrListy::UstawTekst(const QString& tekst) {
    const QString nowy = tekst.trimmed();
    // The text is compared after trimming, so typing a trailing space ("elegy" to "elegy ") does
    // not filter the rows again.
    if (nowy == tekst_) return;
    tekst_ = nowy;
    invalidateFilter();
}

bool TFiltrListy::filterAcceptsRow(int wiersz, const QModelIndex& rodzic) const {
    if (tekst_.isEmpty()) return true;
    // Reads the name column's display role from the source model, which is the item's name
    // converted by Tekst.
    const QString nazwa = sourceModel()->index(wiersz, TModelListy::KolumnaNazwy, rodzic).data().toString();
    return nazwa.contains(tekst_, Qt::CaseInsensitive);
}

TWidokListy::TWidokListy(QWidget* rodzic) : QTableView(rodzic) {}

int TWidokListy::rowCount() const {
    return model() ? model()->rowCount() : 0;
}

QString TWidokListy::Nazwa(int w) const {
    return model() ? model()->index(w, TModelListy::KolumnaNazwy).data().toString() : QString();
}

int TWidokListy::Wybrany() const {
    if (!selectionModel()) return -1;
    const QModelIndexList wybrane = selectionModel()->selectedRows();
    if (wybrane.isEmpty()) return -1;
    // Selected indexes are proxy rows; with a filter in place, visible row 0 may be model row 5,
    // so they are mapped back first.
    const auto* filtr = qobject_cast<const QSortFilterProxyModel*>(model());
    const QModelIndex zrodlo = filtr ? filtr->mapToSource(wybrane.first()) : wybrane.first();
    return zrodlo.isValid() ? zrodlo.row() : -1;
}

void TWidokListy::UlozTeraz() {
    doItemsLayout();
    // The scroll area shows or hides a scroll bar by a queued call once its range has changed: made now,
    // the bar is in the same picture as the rows.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool TWidokListy::Wybierz(int w) {
    const auto* filtr = qobject_cast<const QSortFilterProxyModel*>(model());
    QModelIndex i;
    // Model row w is taken into the proxy; a row the filter hides maps to an invalid index, and
    // the method then returns false.
    if (filtr && filtr->sourceModel())
        i = filtr->mapFromSource(filtr->sourceModel()->index(w, TModelListy::KolumnaNazwy));
    else if (model())
        i = model()->index(w, TModelListy::KolumnaNazwy);
    if (!i.isValid()) return false;
    setCurrentIndex(i);
    selectRow(i.row());
    scrollTo(i);
    return true;
}

QModelIndex TWidokListy::moveCursor(CursorAction akcja, Qt::KeyboardModifiers modyfikatory) {
    // A table's Home and End move along the row; with whole rows selected they mean the list's ends.
    if ((akcja == MoveHome || akcja == MoveEnd) && model() && model()->rowCount() > 0) {
        // The jump keeps the current column, or uses the name column when nothing is current yet.
        const int kolumna = currentIndex().isValid() ? currentIndex().column() : TModelListy::KolumnaNazwy;
        return model()->index(akcja == MoveHome ? 0 : model()->rowCount() - 1, kolumna);
    }
    return QTableView::moveCursor(akcja, modyfikatory);
}

} // namespace woz::gui

/*
 * Supplies ready-made widgets and behaviours for the mod-list pages: a filtered mod table and its
 * search box, buttons, a sort group, name and rating widgets, a screenshot strip that grows, drop
 * handling for mod files, and the confirm-then-delete flow. The table from ListaModow sits on a
 * TFiltrListy proxy, and the box from PoleFiltru writes its text into that proxy and keeps a row
 * selected and in view; WybierzMimoFiltru relies on that pairing. Three helpers in the anonymous
 * namespace, a QLineEdit subclass and two event filters, carry the key, resize and drop behaviour.
 */
#include "gui/ElementyStron.h"

#include "gui/ModelListy.h"
#include "gui/PasekZrzutow.h"
#include "gui/Wspolne.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace woz::gui {

namespace {

// A search box where Esc empties a non-empty text, and Down, Return or Enter move the focus to the
// list it filters. Esc on an empty box goes to QLineEdit as usual.
class TPoleFiltru : public QLineEdit {
  public:
    TPoleFiltru(TWidokListy* lista, QWidget* rodzic) : QLineEdit(rodzic), lista_(lista) {}

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && !text().isEmpty()) {
            clear();
            return;
        }
        if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            lista_->setFocus(Qt::TabFocusReason);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

  private:
    TWidokListy* lista_;
};

// Keeps the picture label in the largest 4:3 rectangle inside its panel's frame.
class TObrazWPanelu : public QObject {
  public:
    TObrazWPanelu(QLabel* panel, QLabel* obraz) : QObject(panel), panel_(panel), obraz_(obraz) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == panel_ && e->type() == QEvent::Resize) Dopasuj();
        return QObject::eventFilter(o, e);
    }
    // Example: a 400 x 200 contents rect gives w 400 and h 300, which is too tall, so h becomes
    // 200 and w 266, centred at x offset 67 and y offset 0.
    void Dopasuj() {
        const QRect r = panel_->contentsRect();
        int w = r.width(), h = w * 3 / 4;
        if (h > r.height()) {
            h = r.height();
            w = h * 4 / 3;
        }
        obraz_->setGeometry(r.x() + (r.width() - w) / 2, r.y() + (r.height() - h) / 2, w, h);
    }

  private:
    QLabel *panel_, *obraz_;
};

// An event filter that accepts drags and drops of local paths as a copy and passes the list of
// paths to akcja.
class TUpuszczaneMody : public QObject {
  public:
    TUpuszczaneMody(QObject* rodzic, std::function<void(const QStringList&)> a)
        : QObject(rodzic), akcja(std::move(a)) {}
    bool eventFilter(QObject* obiekt, QEvent* e) override {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            // Without local paths, the event goes on to the watched widget's own handling.
            if (Sciezki(d->mimeData()).isEmpty()) return QObject::eventFilter(obiekt, e);
            d->setDropAction(Qt::CopyAction);
            d->accept();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            const QStringList s = Sciezki(d->mimeData());
            if (s.isEmpty()) return QObject::eventFilter(obiekt, e);
            d->setDropAction(Qt::CopyAction);
            d->accept();
            // The add dialog is modal: it opens once the drop itself has ended.
            QMetaObject::invokeMethod(
                this, [this, s]() { akcja(s); }, Qt::QueuedConnection);
            return true;
        }
        return QObject::eventFilter(obiekt, e);
    }

  private:
    // Local files and folders only; a drop holding anything else is not taken.
    static QStringList Sciezki(const QMimeData* m) {
        QStringList s;
        if (!m || !m->hasUrls()) return s;
        for (const QUrl& u : m->urls()) {
            // A single non-local URL rejects the whole drop, not just that URL.
            if (!u.isLocalFile()) return {};
            s << u.toLocalFile();
        }
        return s;
    }
    std::function<void(const QStringList&)> akcja;
};

} // namespace

// A table of mods over a TFiltrListy proxy of model: one row selected at a time, no editing, no
// headers, and rows 24 px high. Column 0 is fixed at 31 px and column 1 at 19 px, and the last
// column takes the rest.
TWidokListy* ListaModow(const QString& nazwa, TModelListy* model, QWidget* rodzic) {
    auto* l = new TWidokListy(rodzic);
    l->setObjectName(nazwa);
    auto* filtr = new TFiltrListy(l);
    filtr->setSourceModel(model);
    l->setModel(filtr);
    l->horizontalHeader()->hide();
    l->verticalHeader()->hide();
    l->setShowGrid(true);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setIconSize(QSize(27, 22));
    l->setWordWrap(false);
    l->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    l->verticalHeader()->setDefaultSectionSize(24);
    l->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    l->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    l->horizontalHeader()->setStretchLastSection(true);
    l->setColumnWidth(0, 31);
    l->setColumnWidth(1, 19);
    l->setStyleSheet("QTableView { background: silver; } "
                     "QTableView::item:selected { background: #a8c4ec; color: black; }");
    l->setMinimumWidth(210);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Tab leaves the table instead of moving between cells.
    l->setTabKeyNavigation(false);
    PodpowiedziUcietych(l);
    return l;
}

// Selects mod w through the list. If that fails, the filter box is cleared and the selection is
// tried once more; the second try sees more rows only if clearing the text resets the filter, as
// PoleFiltru's handler does.
void WybierzMimoFiltru(TWidokListy* lista, QLineEdit* filtr, int w) {
    if (lista->Wybierz(w)) return;
    filtr->clear();
    lista->Wybierz(w);
}

QLineEdit* PoleFiltru(const QString& nazwa, TWidokListy* lista, QWidget* rodzic) {
    auto* p = new TPoleFiltru(lista, rodzic);
    p->setObjectName(nazwa);
    p->setPlaceholderText("Szukaj (Ctrl+F)");
    p->setClearButtonEnabled(true);
    // Above the list in the Tab order too; from the list Tab goes on to the buttons.
    QWidget::setTabOrder(p, lista);
    p->setToolTip("Pokazuje tylko mody, których nazwa zawiera wpisany tekst");
    // On every edit, the proxy's text is replaced. If that left nothing selected, the first
    // remaining row is selected at the name column, and then the selection is scrolled into view.
    QObject::connect(p, &QLineEdit::textChanged, lista, [lista](const QString& tekst) {
        auto* filtr = qobject_cast<TFiltrListy*>(lista->model());
        // Does nothing if the list's model is not a TFiltrListy.
        if (!filtr) return;
        filtr->UstawTekst(tekst);
        if (lista->Wybrany() < 0 && filtr->rowCount() > 0) {
            const QModelIndex pierwszy = filtr->index(0, TModelListy::KolumnaNazwy);
            lista->setCurrentIndex(pierwszy);
            lista->selectRow(0);
        }
        if (lista->selectionModel() && lista->selectionModel()->hasSelection())
            lista->scrollTo(lista->selectionModel()->selectedRows().first());
    });
    return p;
}

QPushButton* DuzyPrzycisk(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* b = new QPushButton(tekst, rodzic);
    b->setObjectName(nazwa);
    b->setFlat(true);
    b->setStyleSheet(
        "QPushButton { color: navy; font-weight: bold; border: 1px solid #8a8a8a; padding: 2px 6px; }"
        "QPushButton:disabled { color: #8a8a8a; }");
    return b;
}

// Fills pozycje with four radio buttons in a 2 x 2 grid, filled column by column: Nazwa and Typ in
// the first column, Ocena and Zainst. in the second. Nazwa starts checked.
QGroupBox* GrupaSortowania(const QString& nazwa, std::array<QRadioButton*, 4>& pozycje, QWidget* rodzic) {
    auto* g = new QGroupBox("Sortuj wg:", rodzic);
    g->setObjectName(nazwa);
    auto* siatka = new QGridLayout(g);
    siatka->setContentsMargins(6, 2, 6, 2);
    siatka->setVerticalSpacing(0);
    const char* napisy[4] = {"Nazwa", "Typ", "Ocena", "Zainst."};
    for (int i = 0; i < 4; ++i) {
        pozycje[static_cast<std::size_t>(i)] = new QRadioButton(napisy[i], g);
        siatka->addWidget(pozycje[static_cast<std::size_t>(i)], i % 2, i / 2);
    }
    pozycje[0]->setChecked(true);
    return g;
}

QLabel* PanelNazwyModu(const QString& nazwa, QWidget* rodzic) {
    auto* p = new QLabel(rodzic);
    p->setObjectName(nazwa);
    p->setAlignment(Qt::AlignCenter);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    QFont duza = p->font();
    duza.setPixelSize(16);
    duza.setBold(true);
    p->setFont(duza);
    p->setMinimumHeight(26);
    return p;
}

QProgressBar* WskaznikOceny(const QString& nazwa, const QString& kolor, QWidget* rodzic) {
    auto* g = new QProgressBar(rodzic);
    g->setObjectName(nazwa);
    // The bar shows a rating on a 0 to 10 scale and starts empty.
    g->setRange(0, 10);
    g->setValue(0);
    g->setTextVisible(false);
    g->setFixedHeight(12);
    g->setStyleSheet(
        "QProgressBar { background: silver; border: 1px solid gray; } QProgressBar::chunk { background: " +
        kolor + "; }");
    return g;
}

// Every label given runs the same akcja when clicked.
void KlikanaOcena(std::initializer_list<QLabel*> etykiety, const std::function<void()>& akcja) {
    for (auto* l : etykiety) {
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip("Kliknij, aby dodać ocenę");
        PodlaczKlikniecie(l, akcja);
    }
}

// Lets the screenshot panel grow with its strip while the picture keeps 4:3. Size limits and
// policies are opened up and the layout's alignment is dropped; a TObrazWPanelu owned by the panel
// refits the picture on each resize, and once right away.
void ZrzutRosnie(TPasekZrzutow* pasek) {
    QLabel* panel = pasek->pnZdjecie;
    // The strip's own fixed size stays the smallest one.
    panel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pasek->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Centred, a layout item keeps its hinted width; the panel fills the strip instead.
    if (pasek->layout()) pasek->layout()->setAlignment(panel, Qt::Alignment());
    auto* dopasowanie = new TObrazWPanelu(panel, pasek->imgZrzut);
    panel->installEventFilter(dopasowanie);
    dopasowanie->Dopasuj();
}

void PrzyjmujUpuszczoneMody(QWidget* cel, std::function<void(const QStringList&)> akcja) {
    // A scroll area's drag and drop events arrive at its viewport, so the filter is placed there.
    if (auto* lista = qobject_cast<QAbstractScrollArea*>(cel)) cel = lista->viewport();
    cel->setAcceptDrops(true);
    // The filter is parented to the target and so goes with it.
    cel->installEventFilter(new TUpuszczaneMody(cel, std::move(akcja)));
}

QString OstrzezenieZainstalowanego(const QString& nazwa) {
    return "Mod " + nazwa +
           " jest zainstalowany w grze. Usunięcie go z biblioteki nie odinstaluje go: jego instalacja "
           "zostanie w grze, dopóki nie odinstalujesz jej w oknie \"Hist./Odinst.\".";
}

// Asks first, then calls usun, and returns false only when the user declines. An installed mod
// gets a warning with Yes/No, any other mod a question with OK/Cancel, and No or Cancel is the
// default. Once confirmed, it returns true even if usun threw, after showing the error; any
// reported problems are listed in one warning.
bool UsunPoPotwierdzeniu(QWidget* okno, const QString& pytanie, bool zainstalowany,
                         const std::function<TWynikUsuniecia()>& usun) {
    if (zainstalowany) {
        if (QMessageBox::warning(okno, "Potwierdzenie", pytanie, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return false;
    } else if (QMessageBox::question(okno, "Potwierdzenie", pytanie, QMessageBox::Ok | QMessageBox::Cancel,
                                     QMessageBox::Cancel) != QMessageBox::Ok) {
        return false;
    }
    try {
        const auto w = usun();
        if (!w.problemy.empty()) {
            QString tekst = "Mod został usunięty, ale nie wszystko się udało:";
            for (const auto& p : w.problemy)
                tekst += "\n" + QString::fromStdString(p);
            PokazOstrzezenie(okno, tekst);
        }
    } catch (const std::exception& ex) {
        PokazBlad(okno, ex);
    }
    return true;
}

} // namespace woz::gui

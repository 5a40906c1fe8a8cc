/*
 * Helpers shared by the windows: conversion between the core's Windows-1250 strings or paths and
 * Qt text, message boxes, event filters that turn clicks and keys into actions, work deferred
 * until after a paint, fonts and buttons, sizing of input dialogs, and tooltips for cut-short item
 * text. Each filter object is created with the watched widget or dialog as its parent, so it is
 * deleted with it and needs no separate cleanup. Path conversions go through u8string, so the
 * system's narrow code page never takes part.
 */
#include "gui/Wspolne.h"

#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/library/RekordPoj.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

namespace woz::gui {

// The bytes become UTF-8 first, which is the encoding QString::fromStdString reads.
QString Tekst(const std::string& cp1250) {
    return QString::fromStdString(Utf8Z1250(cp1250));
}

// toStdString yields UTF-8, which Cp1250ZUtf8 turns back into the core's byte form.
std::string Bajty(const QString& tekst) {
    return Cp1250ZUtf8(tekst.toStdString());
}

QString TekstSciezki(const std::filesystem::path& p) {
    // u8string gives char8_t data; it is read as UTF-8 with its explicit size, not through
    // path::string(), which uses the local code page on Windows.
    auto u8 = p.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(u8.data()), static_cast<qsizetype>(u8.size()));
}

std::filesystem::path SciezkaZ(const QString& tekst) {
    QByteArray u = tekst.toUtf8();
    // Built from a u8string so the path takes the text as UTF-8 and not in the local code page.
    return std::filesystem::path(std::u8string(u.begin(), u.end()));
}

void PokazBlad(QWidget* rodzic, const std::exception& e) {
    // The exception's text is taken to be UTF-8.
    PokazBlad(rodzic, QString::fromUtf8(e.what()));
}

void PokazBlad(QWidget* rodzic, const QString& tekst) {
    QMessageBox::critical(rodzic, "Błąd", tekst);
}

void PokazOstrzezenie(QWidget* rodzic, const QString& tekst) {
    QMessageBox::warning(rodzic, "Ostrzeżenie", tekst);
}

void PokazProblemyPorzadkow(QWidget* rodzic, const std::vector<std::string>& problemy) {
    // An empty list shows no box at all.
    if (problemy.empty()) return;
    QString tekst = "Porządki po przerwanych operacjach:";
    for (const auto& l : problemy)
        tekst += "\n" + QString::fromStdString(l);
    PokazOstrzezenie(rodzic, tekst);
}

void PokazUwagiDodania(QWidget* rodzic, const QString& dodano, const std::vector<std::string>& nieskopiowane,
                       const std::filesystem::path& odlozony, int numer) {
    QStringList uwagi;
    for (const auto& p : nieskopiowane)
        uwagi << QString::fromStdString(p);
    // An empty path means no file was set aside, so there is no line about the record number.
    if (!odlozony.empty())
        uwagi << "Plik o numerze " + QString::fromStdString(NumerRekordu(numer)) +
                     " nie był modem z listy; odłożono go jako " +
                     QDir::toNativeSeparators(TekstSciezki(odlozony)) + ".";
    // A warning appears only when there is at least one remark, each on its own line after
    // `dodano`.
    if (!uwagi.isEmpty())
        PokazOstrzezenie(rodzic, dodano + ", ale nie wszystko się udało:\n" + uwagi.join("\n"));
}

bool SprawdzFolderGry(QWidget* rodzic, const std::filesystem::path& gra) {
    if (!gra.empty()) return true;
    PokazBlad(rodzic,
              "Nie wskazano folderu GTA San Andreas, więc nie ma czego zmienić. Uruchom program ponownie "
              "i wskaż plik gta_sa.exe.");
    return false;
}

namespace {
class TKlikniecie : public QObject {
  public:
    TKlikniecie(QWidget* w, std::function<void()> a) : QObject(w), akcja(std::move(a)) {}

  protected:
    bool eventFilter(QObject* obiekt, QEvent* e) override {
        // A left-button release on any widget runs the action and is consumed, so the widget never
        // sees it.
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            akcja();
            return true;
        }
        // Only labels react to keys, and only without modifiers, so Ctrl+Enter and the like pass
        // on.
        if (e->type() == QEvent::KeyPress && qobject_cast<QLabel*>(obiekt)) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->modifiers() == Qt::NoModifier &&
                (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                akcja();
                return true;
            }
        }
        // A label draws no focus frame: underlined text shows where Space acts.
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
            qobject_cast<QLabel*>(obiekt)) {
            auto* w = static_cast<QWidget*>(obiekt);
            QFont f = w->font();
            f.setUnderline(e->type() == QEvent::FocusIn);
            w->setFont(f);
        }
        // Every other event goes on to the widget unchanged.
        return QObject::eventFilter(obiekt, e);
    }

  private:
    std::function<void()> akcja;
};
} // namespace

void PodlaczKlikniecie(QWidget* w, std::function<void()> akcja) {
    // Only labels: the palette's colour cells have the colour list for the keyboard.
    if (qobject_cast<QLabel*>(w)) w->setFocusPolicy(Qt::StrongFocus);
    // Each call installs another filter, so two calls on one widget run both actions on a click.
    w->installEventFilter(new TKlikniecie(w, std::move(akcja)));
}

namespace {
// Sees the widget's next paint and then runs its work from the event loop, once; deleted with it.
class TPoNarysowaniu : public QObject {
  public:
    TPoNarysowaniu(QWidget* w, std::function<void()> akcja) : QObject(w), akcja_(std::move(akcja)) {
        w->installEventFilter(this);
    }
    // Runs at most once: the action is moved out and cleared, so whichever of the paint-queued
    // call and the timeout comes second returns here. The local copy keeps the action alive
    // although deleteLater has already been asked for.
    void Uruchom() {
        if (!akcja_) return;
        auto a = std::move(akcja_);
        akcja_ = nullptr;
        deleteLater();
        a();
    }

  protected:
    // Each paint seen while the action waits queues another call; only the first of them acts.
    // Returning false lets the paint go ahead.
    bool eventFilter(QObject*, QEvent* e) override {
        // Seen before the paint is done: the work is queued behind it.
        if (e->type() == QEvent::Paint && akcja_) QTimer::singleShot(0, this, [this] { Uruchom(); });
        return false;
    }

  private:
    std::function<void()> akcja_;
};
} // namespace

void PoNarysowaniu(QWidget* w, std::function<void()> akcja, int najpozniejMs) {
    // p is the timer's context and a child of w: when w is deleted, p goes too and the timer never
    // fires, so nothing runs.
    auto* p = new TPoNarysowaniu(w, std::move(akcja));
    QTimer::singleShot(najpozniejMs, p, [p] { p->Uruchom(); });
}

void PokazPomoc(QWidget* rodzic, const std::filesystem::path& folderPomocy, const QString& strona,
                const QString& kotwica) {
    const std::filesystem::path plik = ZnajdzSciezke(folderPomocy, strona.toStdString());
    // The error_code overload turns a failed check into "not a file" instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(plik, ec)) {
        PokazOstrzezenie(rodzic,
                         "Nie znaleziono pomocy programu:\n" + QDir::toNativeSeparators(TekstSciezki(plik)));
        return;
    }
    QUrl adres = QUrl::fromLocalFile(TekstSciezki(plik));
    // The anchor becomes the URL fragment, so the browser opens page.html#anchor.
    if (!kotwica.isEmpty()) adres.setFragment(kotwica);
    if (!QDesktopServices::openUrl(adres))
        PokazOstrzezenie(rodzic, "Nie udało się otworzyć przeglądarki z pomocą programu:\n" +
                                     QDir::toNativeSeparators(TekstSciezki(plik)));
}

QFont CzcionkaStala(int pikseli) {
    QFont f;
    // Families are tried in this order; the style hint and fixed pitch guide Qt when none of them
    // exists.
    f.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Consolas", "Lucida Console"});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // Only a positive size is applied; 0 or less keeps the default size.
    if (pikseli > 0) f.setPixelSize(pikseli);
    return f;
}

QString RodzinaInterfejsu(const QString& rozpoznana, const QStringList& dostepne) {
    static const QStringList tekstowe{"Segoe UI",        "Tahoma",      "Microsoft Sans Serif",
                                      "Arial",           "Verdana",     "Noto Sans",
                                      "Liberation Sans", "DejaVu Sans", "Bitstream Vera Sans"};
    // Matching ignores case, so a resolved "tahoma" returns empty and nothing changes. Otherwise
    // the first listed family that is available wins: with "Cambria Math" resolved and both Arial
    // and Noto Sans available, the answer is Arial.
    if (tekstowe.contains(rozpoznana, Qt::CaseInsensitive)) return {};
    for (const auto& rodzina : tekstowe)
        if (dostepne.contains(rodzina, Qt::CaseInsensitive)) return rodzina;
    return {};
}

void UstawCzcionkeInterfejsu() {
#ifdef Q_OS_WIN
    QFont czcionka = QApplication::font();
    // QFontInfo reports the family actually resolved, not the one requested.
    const QString rodzina = RodzinaInterfejsu(QFontInfo(czcionka).family(), QFontDatabase::families());
    if (rodzina.isEmpty()) return;
    czcionka.setFamilies({rodzina});
    QApplication::setFont(czcionka);
#endif
}

QPushButton* Przycisk(const QString& tekst, const QString& nazwa, QWidget* rodzic) {
    auto* b = new QPushButton(tekst, rodzic);
    b->setObjectName(nazwa);
    // Not auto-default, so it never becomes the default button that Enter presses.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* WierszPrzyciskow(std::initializer_list<QWidget*> przyciski) {
    auto* wiersz = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right end.
    wiersz->addStretch(1);
    for (auto* p : przyciski)
        wiersz->addWidget(p);
    return wiersz;
}

QToolButton* PlaskiPrzycisk(const QString& tekst, const QString& nazwa, QSize rozmiar, QWidget* rodzic,
                            bool pogrubiony) {
    auto* b = new QToolButton(rodzic);
    b->setObjectName(nazwa);
    b->setText(tekst);
    b->setAutoRaise(true);
    b->setFixedSize(rozmiar);
    if (pogrubiony) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

namespace {
int SzerokoscEkranu(const QWidget* w) {
    // Falls back to the primary screen, then to 1024 pixels when there is no screen at all.
    const QScreen* e = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return e ? e->availableGeometry().width() : 1024;
}

// Enter in the wrapping box accepts the dialog, as it does in a one-line box.
class TEnterAkceptuje : public QObject {
  public:
    TEnterAkceptuje(QInputDialog* o) : QObject(o), okno(o) {}

  protected:
    bool eventFilter(QObject* obiekt, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Modifiers are not checked, so Shift+Enter also accepts and no line break can be
            // typed.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                okno->accept();
                return true;
            }
        }
        return QObject::eventFilter(obiekt, e);
    }

  private:
    QInputDialog* okno;
};
} // namespace

void DopasujPoleTekstu(QInputDialog& okno, bool wiersz) {
    const QString tekst = okno.textValue();
    const QFontMetrics fm = okno.fontMetrics();
    // At most nine tenths of the screen's width; 1920 pixels gives 1728.
    const int maks = SzerokoscEkranu(&okno) * 9 / 10;
    // The title bar needs room for the caption besides its buttons.
    okno.setMinimumWidth(std::min(maks, fm.horizontalAdvance(okno.windowTitle()) + 160));
    if (!wiersz) {
        if (auto* pole = okno.findChild<QLineEdit*>())
            pole->setMinimumWidth(
                std::min(maks - 40, std::max(fm.horizontalAdvance(tekst), 30 * fm.averageCharWidth()) + 24));
        return;
    }
    okno.setOption(QInputDialog::UsePlainTextEditForTextInput, true);
    // The text is set again so it appears in the plain-text box that replaces the line edit.
    okno.setTextValue(tekst);
    auto* pole = okno.findChild<QPlainTextEdit*>();
    if (!pole) return;
    pole->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pole->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pole->setTabChangesFocus(true);
    pole->installEventFilter(new TEnterAkceptuje(&okno));
    // About 80 characters a line; four lines hold the longest line a record keeps (256 bytes).
    const int szerokosc = std::min(maks - 40, 80 * fm.averageCharWidth() + 24);
    pole->setMinimumWidth(szerokosc);
    // Integer division: a text 1200 pixels wide in a box whose inner width is 640 gives 1 + 2 = 3
    // lines, held between 2 and 6.
    const int linie = std::clamp(fm.horizontalAdvance(tekst) / (szerokosc - 24) + 2, 2, 6);
    // Height is the lines' spacing plus both frame edges and 12 pixels of margin.
    pole->setFixedHeight(linie * fm.lineSpacing() + 2 * pole->frameWidth() + 12);
}

QString TekstPola(const QInputDialog& okno, int maksDlugosc) {
    QString t = okno.textValue();
    // Line breaks, for example from pasted text, are removed before the cut to maksDlugosc
    // characters.
    t.remove('\n');
    return t.left(maksDlugosc);
}

namespace {
class TDelegatUcietych : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::initStyleOption;
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* e, QAbstractItemView* widok, const QStyleOptionViewItem& opcja,
                   const QModelIndex& i) override {
        // A tooltip from the model, and any event other than a tooltip, gets the default handling.
        if (e->type() != QEvent::ToolTip || i.data(Qt::ToolTipRole).isValid())
            return QStyledItemDelegate::helpEvent(e, widok, opcja, i);
        if (TekstUciety(widok, i)) {
            QToolTip::showText(e->globalPos(), i.data(Qt::DisplayRole).toString(), widok);
            return true;
        }
        // Hidden so that a tooltip shown for another item does not stay over one that is not cut
        // short.
        QToolTip::hideText();
        return false;
    }
};
} // namespace

void PodpowiedziUcietych(QAbstractItemView* widok) {
    // Replaces the view's delegate; it is parented to the view and deleted with it.
    widok->setItemDelegate(new TDelegatUcietych(widok));
}

bool TekstUciety(const QAbstractItemView* widok, const QModelIndex& i) {
    const QString tekst = i.data(Qt::DisplayRole).toString();
    // An empty text is never counted as cut short.
    if (tekst.isEmpty()) return false;
    QStyleOptionViewItem opcja;
    opcja.initFrom(widok);
    opcja.rect = widok->visualRect(i);
    opcja.decorationSize = widok->iconSize().isValid() ? widok->iconSize() : QSize(16, 16);
    opcja.textElideMode = widok->textElideMode();
    // The base initStyleOption is made public so that a temporary delegate fills font, text and
    // icon as the view's own would.
    TDelegatUcietych pomocnik;
    pomocnik.initStyleOption(&opcja, i);
    QStyle* styl = widok->style();
    const QRect obszar = styl->subElementRect(QStyle::SE_ItemViewItemText, &opcja, widok);
    const int margines = styl->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widok) + 1;
    // Compared with the text area less a margin on each side: with an area 100 pixels wide and a
    // margin of 3, any text wider than 94 pixels counts as cut short.
    return QFontMetrics(opcja.font).horizontalAdvance(tekst) > obszar.width() - 2 * margines;
}

void WysrodkujNaEkranie(QWidget* okno) {
    QScreen* ekran = okno->screen();
    if (!ekran) return;
    QRect ramka = okno->frameGeometry();
    // The frame, including the title bar, is centred on the screen's free area, which excludes the
    // taskbar.
    ramka.moveCenter(ekran->availableGeometry().center());
    okno->move(ramka.topLeft());
}

} // namespace woz::gui

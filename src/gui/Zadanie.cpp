#include "gui/Zadanie.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>

#include <string>

namespace woz::gui {

namespace {
int trwajace = 0; // operations running now (interface thread only)

bool ZdarzenieUzytkownika(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

TZadanie::TZadanie(QWidget* o) : QObject(nullptr), okno(o) {}

TZadanie::~TZadanie() = default;

void TZadanie::PozwolNa(QWidget* w) {
    dozwolone.emplace_back(w);
}

bool TZadanie::TrwaJakiekolwiek() {
    return trwajace > 0;
}

bool TZadanie::Dozwolony(const QWidget* w) const {
    for (const auto& d : dozwolone)
        if (d && d->isEnabled() && (w == d || d->isAncestorOf(w))) return true;
    return false;
}

bool TZadanie::eventFilter(QObject* obiekt, QEvent* e) {
    // Input first reaches the native window object and then the widget under it; only the widget
    // decides, so an allowed button still gets its click.
    if (!obiekt->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obiekt);
    if (e->type() == QEvent::Close && w->isWindow()) {
        e->ignore(); // the window waits for its operation; the close box does nothing meanwhile
        return true;
    }
    if (!ZdarzenieUzytkownika(e->type()) || Dozwolony(w)) return false;
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && anulowalne)
        Anuluj();
    return true;
}

void TZadanie::Pokaz(std::function<void()> pokaz) {
    std::lock_guard<std::mutex> l(blokada);
    oczekujace = std::move(pokaz);
    if (wyslane) return;
    wyslane = true;
    QMetaObject::invokeMethod(
        this, [this]() { Dostarcz(); }, Qt::QueuedConnection);
}

void TZadanie::Dostarcz() {
    std::function<void()> f;
    {
        std::lock_guard<std::mutex> l(blokada);
        f = std::move(oczekujace);
        oczekujace = nullptr;
        wyslane = false;
    }
    if (f) f();
}

TFunkcjaPostepu TZadanie::Postep(std::function<void(const TPostep&)> pokaz) {
    return [this, pokaz = std::move(pokaz)](const TPostep& p) {
        Pokaz([pokaz, etap = p.etap, archiwum = std::string(p.archiwum), zrobione = p.zrobione,
               razem = p.razem, nazwa = std::string(p.nazwa)]() {
            pokaz(TPostep{etap, archiwum, zrobione, razem, nazwa});
        });
    };
}

void TZadanie::Uruchom(const std::function<void()>& praca) {
    std::exception_ptr blad;
    QEventLoop petla;
    QThread* watek = QThread::create([&]() {
        try {
            praca();
        } catch (...) {
            blad = std::current_exception();
        }
    });
    connect(watek, &QThread::finished, &petla, &QEventLoop::quit, Qt::QueuedConnection);

    // Undone in reverse whatever happens below.
    struct TStan {
        TZadanie* z;
        TStan(TZadanie* zadanie) : z(zadanie) {
            z->trwa = true;
            ++trwajace;
            qApp->installEventFilter(z);
            QApplication::setOverrideCursor(Qt::BusyCursor);
        }
        ~TStan() {
            QApplication::restoreOverrideCursor();
            qApp->removeEventFilter(z);
            --trwajace;
            z->trwa = false;
        }
    } stan(this);

    watek->start();
    if (!watek->isFinished()) petla.exec();
    watek->wait();
    delete watek;
    Dostarcz(); // the last report, which may still be waiting in the queue
    if (blad) std::rethrow_exception(blad);
}

} // namespace woz::gui

#include "gui/Zadanie.h"

#include "common/Blad.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>

#include <condition_variable>
#include <deque>
#include <string>
#include <thread>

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
// One thread that lets go of objects in turn, joined when the program ends (static destruction).
class TZwalniacz {
  public:
    ~TZwalniacz() {
        {
            std::lock_guard<std::mutex> l(blokada_);
            koniec_ = true;
        }
        sygnal_.notify_one();
        if (watek_.joinable()) watek_.join();
    }
    void Dodaj(std::shared_ptr<void> o) {
        std::lock_guard<std::mutex> l(blokada_);
        kolejka_.push_back(std::move(o));
        if (!watek_.joinable()) watek_ = std::thread([this] { Petla(); });
        sygnal_.notify_one();
    }

  private:
    void Petla() {
        std::unique_lock<std::mutex> l(blokada_);
        for (;;) {
            sygnal_.wait(l, [this] { return koniec_ || !kolejka_.empty(); });
            if (kolejka_.empty()) return; // only when ending, with nothing left
            auto o = std::move(kolejka_.front());
            kolejka_.pop_front();
            l.unlock();
            o.reset();
            l.lock();
        }
    }
    std::mutex blokada_;
    std::condition_variable sygnal_;
    std::deque<std::shared_ptr<void>> kolejka_;
    bool koniec_ = false;
    std::thread watek_;
};
} // namespace

void ZwolnijWTle(std::shared_ptr<void> obiekt) {
    static TZwalniacz zwalniacz;
    if (obiekt) zwalniacz.Dodaj(std::move(obiekt));
}

TZadanie::TZadanie(QWidget* o) : QObject(o), okno_(o) {}

TZadanie::~TZadanie() {
    if (watek_) {
        // The window goes (the program quits): the work is asked to stop and ends before anything
        // it uses does; its end is not delivered.
        przerwij_ = true;
        watek_->wait();
        delete watek_;
    }
    Zwolnij();
}

void TZadanie::PozwolNa(QWidget* w) {
    dozwolone_.emplace_back(w);
}

bool TZadanie::TrwaJakiekolwiek() {
    return trwajace > 0;
}

bool TZadanie::Dozwolony(const QWidget* w) const {
    for (const auto& d : dozwolone_)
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
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && anulowalne_)
        Anuluj();
    return true;
}

void TZadanie::Pokaz(std::function<void()> pokaz) {
    std::lock_guard<std::mutex> l(blokada_);
    oczekujace_ = std::move(pokaz);
    if (wyslane_) return;
    wyslane_ = true;
    QMetaObject::invokeMethod(
        this, [this]() { Dostarcz(); }, Qt::QueuedConnection);
}

void TZadanie::Dostarcz() {
    std::function<void()> f;
    {
        std::lock_guard<std::mutex> l(blokada_);
        f = std::move(oczekujace_);
        oczekujace_ = nullptr;
        wyslane_ = false;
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

void TZadanie::Start(std::function<void()> praca, std::function<void()> koniec,
                     std::function<void(std::exception_ptr)> odmowa) {
    if (trwajace > 0 || watek_ || koniec_) {
        odmowa(std::make_exception_ptr(
            Blad("Nie można rozpocząć operacji", {}, "Trwa inna operacja. Zaczekaj, aż się zakończy.")));
        if (watek_ || koniec_) { // this object's own run goes on; only the second caller hears
            QMetaObject::invokeMethod(this, std::move(koniec), Qt::QueuedConnection);
            return;
        }
        koniec_ = std::move(koniec);
        QMetaObject::invokeMethod(
            this, [this]() { Zakoncz(); }, Qt::QueuedConnection);
        return;
    }
    koniec_ = std::move(koniec);
    trwa_ = true;
    ++trwajace;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    watek_ = QThread::create(std::move(praca));
    connect(watek_, &QThread::finished, this, &TZadanie::Zakoncz, Qt::QueuedConnection);
    watek_->start();
}

void TZadanie::Zwolnij() {
    if (!trwa_) return;
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    --trwajace;
    trwa_ = false;
}

void TZadanie::Zakoncz() {
    if (watek_) {
        watek_->wait();
        delete watek_;
        watek_ = nullptr;
    }
    Dostarcz(); // the last report, which may still be waiting in the queue
    Zwolnij();
    // Deleted after the end has been handled; a window closing from inside the end is fine.
    deleteLater();
    auto koniec = std::move(koniec_);
    koniec_ = nullptr;
    QPointer<TZadanie> zyje(this);
    if (koniec) koniec();
    if (zyje) emit zakonczone();
}

} // namespace woz::gui

#pragma once
// Long core operations (a rebuild, an installation, a folder search) run on a worker thread while the
// window that started them stays painted. The caller hands over the work and what to do once it has
// ended; the end comes back as a queued call on the interface thread, never in a nested event loop,
// so no other handler can run in the middle of the caller's own. Meanwhile the user's input goes
// only to the controls the caller allows (its "Anuluj"); Esc cancels, the window cannot be closed and
// no second operation can be started. Progress and cancelling pass through the core's own callback
// and flag: the core knows nothing of Qt or of this worker (its callback may be called from any
// thread). A core routine may run a thread of its own inside (a rebuild looks for other processes
// holding the archive on one while it copies), always joined before the routine returns.
#include "core/img/Postep.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QThread;
class QWidget;

namespace woz::gui {

// What a worker's run gave: its value, or the exception it threw.
template <class R> class TWynikZadania {
  public:
    bool Udane() const { return !blad_; }
    std::exception_ptr Blad() const { return blad_; }
    // The value; the run's exception is thrown again when it failed.
    R& Wartosc() {
        if (blad_) std::rethrow_exception(blad_);
        return *wartosc_;
    }

    std::optional<R> wartosc_;
    std::exception_ptr blad_;
};

template <> class TWynikZadania<void> {
  public:
    bool Udane() const { return !blad_; }
    std::exception_ptr Blad() const { return blad_; }
    void Wartosc() const {
        if (blad_) std::rethrow_exception(blad_);
    }

    std::exception_ptr blad_;
};

class TZadanie : public QObject {
    Q_OBJECT
  public:
    // `okno`: the window that waits (the busy cursor is shown over the whole program). The object is
    // made with new and belongs to the window; it deletes itself once its end has been delivered. A
    // window destroyed meanwhile (the program quitting) cancels the work and waits for its end.
    explicit TZadanie(QWidget* okno);
    ~TZadanie() override;

    // A control that keeps taking clicks and keys while the operation runs (with its children).
    void PozwolNa(QWidget* w);
    // The core's cancel flag. Anuluj() sets it; so do Esc and an allowed "Anuluj" the caller wires.
    const std::atomic<bool>* Przerwij() const { return &przerwij_; }
    void Anuluj() { przerwij_ = true; }
    bool Anulowano() const { return przerwij_; }
    // Esc cancels only when the operation can stop halfway (default: yes).
    void UstawAnulowalne(bool tak) { anulowalne_ = tak; }

    // Called on the worker thread: `pokaz` runs on the interface thread soon after. Calls that come
    // faster than the window repaints are merged: only the latest waiting one runs. The last one runs
    // before the end is delivered.
    void Pokaz(std::function<void()> pokaz);
    // A core progress callback that shows each report with `pokaz` on the interface thread (its texts
    // copied, since the core's views do not outlive the call).
    TFunkcjaPostepu Postep(std::function<void(const TPostep&)> pokaz);

    // Runs `praca` on a worker thread and returns at once. Once it has ended, `poZakonczeniu` gets a
    // TWynikZadania (its value or its exception) on the interface thread, as a queued call. While
    // another operation runs nothing is started: the end says so (a Blad) at once, also queued.
    // What `praca` uses must outlive it: capture by value, or use what this object owns.
    template <class F, class G> void Uruchom(F praca, G poZakonczeniu) {
        using R = std::invoke_result_t<F&>;
        auto wynik = std::make_shared<TWynikZadania<R>>();
        auto p = std::make_shared<F>(std::move(praca));
        auto g = std::make_shared<G>(std::move(poZakonczeniu));
        Start(
            [wynik, p]() {
                try {
                    if constexpr (std::is_void_v<R>)
                        (*p)();
                    else
                        wynik->wartosc_.emplace((*p)());
                } catch (...) {
                    wynik->blad_ = std::current_exception();
                }
            },
            [wynik, g]() { (*g)(std::move(*wynik)); }, [wynik](std::exception_ptr b) { wynik->blad_ = b; });
    }

    // Whether an operation is running (the program never starts a second one meanwhile).
    bool Trwa() const { return trwa_; }
    static bool TrwaJakiekolwiek();

  signals:
    // The end has been delivered (after poZakonczeniu has returned).
    void zakonczone();

  protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

  private:
    void Start(std::function<void()> praca, std::function<void()> koniec,
               std::function<void(std::exception_ptr)> odmowa);
    void Zakoncz();
    void Zwolnij();
    void Dostarcz();
    bool Dozwolony(const QWidget* w) const;

    QPointer<QWidget> okno_;
    std::vector<QPointer<QWidget>> dozwolone_;
    std::atomic<bool> przerwij_{false};
    bool anulowalne_ = true;
    bool trwa_ = false;
    QThread* watek_ = nullptr;
    std::function<void()> koniec_;

    std::mutex blokada_;
    std::function<void()> oczekujace_;
    bool wyslane_ = false;
};

// Lets go of `obiekt` on a thread kept for that (a replaced archive's disk space takes a while to
// free). The thread belongs to the program and is joined when it ends, so nothing is left half
// released; releases run in the order given.
void ZwolnijWTle(std::shared_ptr<void> obiekt);

} // namespace woz::gui

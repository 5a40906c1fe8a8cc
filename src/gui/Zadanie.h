#pragma once
// Long core operations (a rebuild, an installation, a folder search) run on a worker thread while the
// window that started them stays painted: the caller waits in a local event loop, as it would for a
// modal dialog, so its code reads as if the operation ran in place. Meanwhile the user's input goes
// only to the controls the caller allows (its "Anuluj"); Esc cancels, the window cannot be closed and
// no second operation can be started. Progress and cancelling pass through the core's own callback
// and flag: the core knows nothing of Qt or of this worker (its callback may be called from any
// thread), though an operation may use threads of its own inside (a rebuild looks for other
// processes holding the archive on one while it copies) and joins them before it returns.
#include "core/img/Postep.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QWidget;

namespace woz::gui {

class TZadanie : public QObject {
    Q_OBJECT
  public:
    // `okno`: the window that waits (the busy cursor is shown over the whole program).
    explicit TZadanie(QWidget* okno);
    ~TZadanie() override;

    // A control that keeps taking clicks and keys while the operation runs (with its children).
    void PozwolNa(QWidget* w);
    // The core's cancel flag. Anuluj() sets it; so do Esc and an allowed "Anuluj" the caller wires.
    const std::atomic<bool>* Przerwij() const { return &przerwij; }
    void Anuluj() { przerwij = true; }
    bool Anulowano() const { return przerwij; }
    // Esc cancels only when the operation can stop halfway (default: yes).
    void UstawAnulowalne(bool tak) { anulowalne = tak; }

    // Called on the worker thread: `pokaz` runs on the interface thread soon after. Calls that come
    // faster than the window repaints are merged: only the latest waiting one runs. The last one runs
    // before Wykonaj returns.
    void Pokaz(std::function<void()> pokaz);
    // A core progress callback that shows each report with `pokaz` on the interface thread (its texts
    // copied, since the core's views do not outlive the call).
    TFunkcjaPostepu Postep(std::function<void(const TPostep&)> pokaz);

    // Runs `praca` on a worker thread and returns its result once it has ended, having handled the
    // program's events meanwhile. An exception thrown by `praca` is thrown again here.
    template <class F> std::invoke_result_t<F&> Wykonaj(F&& praca) {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            Uruchom([&] { praca(); });
        } else {
            std::optional<R> wynik;
            Uruchom([&] { wynik.emplace(praca()); });
            return std::move(*wynik);
        }
    }

    // Whether an operation is running (the program never starts a second one meanwhile).
    bool Trwa() const { return trwa; }
    static bool TrwaJakiekolwiek();

  protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

  private:
    void Uruchom(const std::function<void()>& praca);
    void Dostarcz();
    bool Dozwolony(const QWidget* w) const;

    QPointer<QWidget> okno;
    std::vector<QPointer<QWidget>> dozwolone;
    std::atomic<bool> przerwij{false};
    bool anulowalne = true;
    bool trwa = false;

    std::mutex blokada;
    std::function<void()> oczekujace;
    bool wyslane = false;
};

} // namespace woz::gui

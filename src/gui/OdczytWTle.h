#pragma once
// Two start-up reads (a history and a library folder) begun on a worker thread while the windows
// are still being built, and taken by the list once it is filled. Only file reads and what is made
// from them without the windows (the list's items) run there; the second runs after the first on the
// same thread, so it may use what the first left. Each result (or the exception it threw) is taken
// once, and the next read goes to the disk again.
#include "platform/Proces.h"
#include "platform/ProcesorInterfejsu.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace woz::gui {

template <class A, class B> class TOdczytWTle {
  public:
    TOdczytWTle() = default;
    TOdczytWTle(const TOdczytWTle&) = delete;
    TOdczytWTle& operator=(const TOdczytWTle&) = delete;
    ~TOdczytWTle() { Czekaj(); }

    // With `procesor`, the worker keeps off the interface thread's processor until that is released;
    // `wTle`: at low priority, for a read nobody is shown yet (it gives way to the one on screen).
    void Zacznij(std::function<A()> a, std::function<B()> b,
                 std::shared_ptr<TProcesorInterfejsu> procesor = {}, bool wTle = false) {
        Porzuc();
        std::packaged_task<A()> zadanieA(std::move(a));
        std::packaged_task<B()> zadanieB(std::move(b));
        pierwszy = zadanieA.get_future();
        drugi = zadanieB.get_future();
        watek = std::async(std::launch::async, [a = std::move(zadanieA), b = std::move(zadanieB),
                                                procesor = std::move(procesor), wTle]() mutable {
            if (wTle) PracaWTle();
            const TProcesorInterfejsu::TWatek osobno(std::move(procesor));
            a();
            b();
        });
    }
    // Returns once the worker has ended, so nothing of it holds a file open any more.
    void Czekaj() {
        if (watek.valid()) watek.get();
    }
    // True once the worker has ended (or none was started): Czekaj would not wait.
    bool Gotowy() const {
        return !watek.valid() || watek.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Waits, and drops what was not taken.
    void Porzuc() {
        Czekaj();
        pierwszy = {};
        drugi = {};
    }
    bool MaPierwszy() const { return pierwszy.valid(); }
    bool MaDrugi() const { return drugi.valid(); }
    A WezPierwszy() { return pierwszy.get(); }
    B WezDrugi() { return drugi.get(); }

  private:
    std::future<A> pierwszy;
    std::future<B> drugi;
    std::future<void> watek;
};

} // namespace woz::gui

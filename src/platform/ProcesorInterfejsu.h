#pragma once
// Start-up workers kept off the processor the interface thread builds the windows on. On a machine of
// few cores the scheduler often puts a worker that another has just woken beside the thread that woke
// it, so the interface thread waits its turn while another core idles: with the workers kept off its
// processor the windows are up several milliseconds sooner. Released as soon as the windows are built,
// so that the workers use every processor again while the interface thread waits for them (with other
// programs busy, a worker kept to fewer processors would come later). Linux; elsewhere nothing.
#include <memory>

namespace woz {

class TProcesorInterfejsu {
  public:
    // When the workers are kept off: only while the other processors are free (no other thread of the
    // system ready to run when this is made), or always (for tests).
    enum class TKiedy { GdyWolne, Zawsze };
    // Notes the processor the calling thread (the interface thread) runs on.
    explicit TProcesorInterfejsu(TKiedy kiedy = TKiedy::GdyWolne);
    ~TProcesorInterfejsu();
    TProcesorInterfejsu(const TProcesorInterfejsu&) = delete;
    TProcesorInterfejsu& operator=(const TProcesorInterfejsu&) = delete;

    // Every worker may use every processor again; later workers are no longer kept off.
    void Zwolnij();

    // Made on a worker thread: while it lives (and until Zwolnij), that thread keeps off the noted
    // processor. Nothing where the machine has one processor the process may use.
    class TWatek {
      public:
        explicit TWatek(std::shared_ptr<TProcesorInterfejsu> p);
        ~TWatek();
        TWatek(const TWatek&) = delete;
        TWatek& operator=(const TWatek&) = delete;

      private:
        std::shared_ptr<TProcesorInterfejsu> p_;
    };

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace woz

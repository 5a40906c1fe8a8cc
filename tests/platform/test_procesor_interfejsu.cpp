#include "platform/ProcesorInterfejsu.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <condition_variable>
#include <mutex>
#include <sched.h>
#include <thread>
#endif

namespace woz {
namespace {

#ifdef __linux__

cpu_set_t Maska() {
    cpu_set_t s;
    CPU_ZERO(&s);
    EXPECT_EQ(::sched_getaffinity(0, sizeof s, &s), 0);
    return s;
}

// Kept off exactly the noted processor (with more than one to use), and given them all back on release
// and at its end.
TEST(ProcesorInterfejsu, WatekOddajeProcesoryPoZwolnieniuINaKoniec) {
    const cpu_set_t wszystkie = Maska();
    using K = TProcesorInterfejsu::TKiedy;
    auto p = std::make_shared<TProcesorInterfejsu>(K::Zawsze);
    std::mutex m;
    std::condition_variable cv;
    int krok = 0;
    cpu_set_t wTrakcie{}, poZwolnieniu{}, poKoncu{};
    std::thread w([&] {
        {
            const TProcesorInterfejsu::TWatek osobno(p);
            wTrakcie = Maska();
            std::unique_lock l(m);
            krok = 1;
            cv.notify_all();
            cv.wait(l, [&] { return krok == 2; });
            poZwolnieniu = Maska();
        }
        poKoncu = Maska();
    });
    {
        std::unique_lock l(m);
        cv.wait(l, [&] { return krok == 1; });
        p->Zwolnij();
        krok = 2;
        cv.notify_all();
    }
    w.join();
    cpu_set_t wspolne;
    CPU_AND(&wspolne, &wTrakcie, &wszystkie);
    EXPECT_TRUE(CPU_EQUAL(&wspolne, &wTrakcie)); // never a processor it did not have
    EXPECT_EQ(CPU_COUNT(&wTrakcie), CPU_COUNT(&wszystkie) > 1 ? CPU_COUNT(&wszystkie) - 1 : 1);
    EXPECT_TRUE(CPU_EQUAL(&poZwolnieniu, &wszystkie));
    EXPECT_TRUE(CPU_EQUAL(&poKoncu, &wszystkie));

    // Without a release, the thread's end gives them back; after it, nothing is kept off any more.
    auto q = std::make_shared<TProcesorInterfejsu>(K::Zawsze);
    std::thread([&] {
        { const TProcesorInterfejsu::TWatek osobno(q); }
        const cpu_set_t po = Maska();
        EXPECT_TRUE(CPU_EQUAL(&po, &wszystkie));
        q->Zwolnij();
        const TProcesorInterfejsu::TWatek pozniej(q);
        const cpu_set_t teraz = Maska();
        EXPECT_TRUE(CPU_EQUAL(&teraz, &wszystkie));
    }).join();
    // A worker given none is left alone.
    std::thread([&] {
        const TProcesorInterfejsu::TWatek zaden(nullptr);
        const cpu_set_t teraz = Maska();
        EXPECT_TRUE(CPU_EQUAL(&teraz, &wszystkie));
    }).join();
}

#endif

} // namespace
} // namespace woz

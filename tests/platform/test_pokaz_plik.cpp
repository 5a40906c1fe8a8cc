// Showing a file never waits for the file manager: the call returns while D-Bus is still answering,
// and the fallback still runs when D-Bus fails; when nothing can be started, the call says so.
#include "platform/PokazPlik.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <chrono>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

namespace woz {
namespace {

namespace fs = std::filesystem;

void Skrypt(const fs::path& p, const std::string& tresc) {
    test::ZapiszPlik(p, "#!/bin/sh\n" + tresc + "\n");
    chmod(p.c_str(), 0755);
}

TEST(PokazPlik, NieCzekaNaMenedzerIUzywaZapasowego) {
    test::TymczasowyFolder t;
    const fs::path znacznik = t / "otwarto.txt";
    // D-Bus answers slowly and fails; xdg-open then records the folder it was given.
    Skrypt(t / "bin/dbus-send", "sleep 5; exit 1");
    Skrypt(t / "bin/xdg-open", "printf '%s' \"$1\" > '" + znacznik.string() + "'");
    test::ZapiszPlik(t / "mod/sultan.dff", "");
    const char* stara = std::getenv("PATH");
    const std::string staraSciezka = stara ? stara : "";
    // Our two fakes first; the system's tools (sleep) still found after them.
    setenv("PATH", ((t / "bin").string() + ":" + staraSciezka).c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    const bool uruchomiono = PokazPlikWMenedzerze(t / "mod/sultan.dff");
    const auto czas = std::chrono::steady_clock::now() - start;
    setenv("PATH", staraSciezka.c_str(), 1);
    EXPECT_TRUE(uruchomiono);
    // D-Bus takes five seconds to fail: a call that returns well before has not waited for it.
    EXPECT_LT(czas, std::chrono::seconds(4)) << "the call waited for D-Bus";
    for (int i = 0; i < 400 && !fs::exists(znacznik); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(test::CzytajCalyPlik(znacznik), (t / "mod").string());
}

// With neither D-Bus nor xdg-open there, the call says so instead of reporting success.
TEST(PokazPlik, BezZadnegoProgramuZwracaFalsz) {
    test::TymczasowyFolder t;
    test::ZapiszPlik(t / "mod/sultan.dff", "");
    fs::create_directories(t / "pusty");
    const char* stara = std::getenv("PATH");
    const std::string staraSciezka = stara ? stara : "";
    setenv("PATH", (t / "pusty").c_str(), 1);
    const bool uruchomiono = PokazPlikWMenedzerze(t / "mod/sultan.dff");
    setenv("PATH", staraSciezka.c_str(), 1);
    EXPECT_FALSE(uruchomiono);
}

} // namespace
} // namespace woz
#endif

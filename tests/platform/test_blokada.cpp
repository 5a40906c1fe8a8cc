// The lock that keeps two running copies of the program from changing one game or library at once.
#include "common/Blad.h"
#include "platform/Blokada.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;

#ifdef __linux__
// Whether another process can take the lock now (its exit code says).
bool InnyProcesBierze(const fs::path& plik) {
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        try {
            TBlokada b(plik, "test");
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    int stan = 0;
    ::waitpid(dziecko, &stan, 0);
    return WIFEXITED(stan) && WEXITSTATUS(stan) == 0;
}
#endif

TEST(Blokada, DrugaKopiaJestOdrzucanaAJednaKopiaMozeBracWielokrotnie) {
    test::TymczasowyFolder t;
    const fs::path plik = t() / "wozownia.lock";
    {
        TBlokada a(plik, "Nie można zainstalować");
        {
            TBlokada zagniezdzona(plik, "Nie można zainstalować"); // an operation made of others
        }
#ifdef __linux__
        EXPECT_FALSE(InnyProcesBierze(plik)); // still held by the outer one
#endif
    }
    EXPECT_TRUE(fs::exists(plik)); // stays, so two copies always lock the same file
#ifdef __linux__
    EXPECT_TRUE(InnyProcesBierze(plik));
#endif
    // A lock in a folder that is not there is an error, not a silent pass.
    EXPECT_THROW(TBlokada(t() / "brak" / "wozownia.lock", "Nie można zainstalować"), Blad);
}

} // namespace
} // namespace woz

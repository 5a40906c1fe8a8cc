#include "platform/FolderyProgramu.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;

// A portable copy (dane/ beside the executable) and an installed one (PREFIX/bin and
// PREFIX/share/wozownia/dane), in a writable folder or not, with the user's folders set or not.
TEST(FolderyProgramu, PrzenosnaKopiaIInstalacja) {
    TymczasowyFolder t;
    const fs::path przenosna = t / "Wozownia";
    const fs::path bin = t / "usr" / "bin";
    const fs::path share = t / "usr" / "share" / "wozownia";
    fs::create_directories(przenosna / "dane");
    fs::create_directories(bin);
    fs::create_directories(share / "dane");
    const std::string xdg = (t / "xdg").string(), home = (t / "dom").string();
    const fs::path domowa = t / "dom" / ".local" / "share" / "wozownia";
    struct {
        const char* nazwa;
        TWarunkiFolderow w;
        fs::path biblioteka, wspolne;
    } const tabela[] = {
        {"przenosna", {przenosna, true, xdg, home}, przenosna, przenosna},
        {"przenosna tylko do odczytu", {przenosna, false, xdg, home}, t / "xdg" / "wozownia", przenosna},
        {"zainstalowana", {bin, false, xdg, home}, t / "xdg" / "wozownia", share},
        {"zainstalowana, uruchomiona przez roota", {bin, true, xdg, home}, t / "xdg" / "wozownia", share},
        {"bez XDG_DATA_HOME", {bin, false, "", home}, domowa, share},
        {"XDG_DATA_HOME wzgledne", {bin, false, "dane/uzytkownika", home}, domowa, share},
        {"bez HOME", {bin, false, "", ""}, bin, share},
    };
    for (const auto& p : tabela) {
        SCOPED_TRACE(p.nazwa);
        const TFolderyProgramu f = WybierzFoldery(p.w);
        EXPECT_EQ(f.biblioteka, p.biblioteka);
        EXPECT_EQ(f.dane, p.wspolne / "dane");
        EXPECT_EQ(f.pomoc, p.wspolne / "Pomoc");
    }
    EXPECT_TRUE(WybierzFoldery({}).biblioteka.empty());
    // The running program's own conditions: a writable folder keeps the library beside it.
    EXPECT_EQ(FolderyProgramu(przenosna).biblioteka, przenosna);
}

} // namespace
} // namespace woz

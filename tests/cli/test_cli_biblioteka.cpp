/*
 * Runs the command-line program against temporary vehicle libraries and checks its exact output
 * and exit codes for the sorted listing, deleting a vehicle, finishing an interrupted deletion,
 * and the error cases. Dodaj creates the numbered vehicle records the tests then list.
 */
#include "core/install/HistoriaInst.h"
#include "core/library/Biblioteka.h"
#include "core/library/RekordPoj.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::UruchomCli;

// n is the record's position; the listing shows it as a three-digit number one higher, so n 0
// appears as 001.
void Dodaj(const fs::path& lib, int n, const std::string& nazwa, const std::string& gta,
           const std::string& ide = "") {
    TNowyPojazd p;
    p.NazwaModu = nazwa;
    p.NazwaGTA = gta;
    p.WpisIDE = ide;
    UtworzRekordPoj(lib, n, p);
}

TEST(CliBiblioteka, PojazdyPosortowaneZIkonami) {
    test::TymczasowyFolder t;
    Dodaj(t / "lib", 0, "Zeta", "INFERNUS", "411, infernus, infernus, car, INFERNUS");
    Dodaj(t / "lib", 1, "\xAF\xF3\xB3w 2", "BMX", "481, bmx, bmx, bmx, BMX");
    Dodaj(t / "lib", 2, "alfa", "LANDSTAL");
    // An install history entry for Zeta, so Zeta's line carries a non-zero second field.
    test::ZapiszPlik(t / "gra/wozo_backup/inst.dat", BajtyRekorduInst({45000.0, "Zeta", "infernus"}));
    auto w = UruchomCli({"--gra", (t / "gra").string(), "--biblioteka", (t / "lib").string(), "pojazdy"});
    EXPECT_EQ(w.kod, 0) << w.err;
    // Lines are sorted by mod name, not by number and not in byte order: alfa comes before Zeta,
    // and the third mod's name comes last.
    EXPECT_EQ(w.out, "003\t0\t-1\t-1\tLANDSTAL\talfa\n"
                     "001\t2\t0\t-1\tINFERNUS\tZeta\n"
                     "002\t0\t9\t-1\tBMX\tŻółw 2\n");
}

TEST(CliBiblioteka, UsunPojazd) {
    test::TymczasowyFolder t;
    for (int i = 0; i < 3; ++i)
        Dodaj(t / "lib", i, "Mod" + std::to_string(i + 1), "CAR");
    auto w = UruchomCli({"--gra", t().string(), "--biblioteka", (t / "lib").string(), "usun-pojazd", "001"});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "");
    w = UruchomCli({"--gra", t().string(), "--biblioteka", (t / "lib").string(), "pojazdy"});
    // Deleting 001 moves the last record, Mod3, into the freed number, so numbers stay contiguous:
    // 002 is still Mod2 and 001 is now Mod3.
    EXPECT_EQ(w.out, "002\t0\t-1\t-1\tCAR\tMod2\n001\t0\t-1\t-1\tCAR\tMod3\n");
}

// A deletion killed after the last mod's folder was renamed, before its record moved: the listing
// finishes it first, so no mod is shown twice or without its folder.
TEST(CliBiblioteka, PrzerwaneUsuwanieDokonczonePrzedLista) {
    test::TymczasowyFolder t;
    for (int i = 0; i < 3; ++i)
        Dodaj(t / "lib", i, std::string("Mod") + static_cast<char>('A' + i), "CAR"); // 00N_ModX
    // Builds the mid-deletion state by hand: mod A's folder and record are gone, mod C's folder
    // has already been renamed to 001, its record is still at 003, and a journal file describes
    // the move.
    const fs::path pliki = t / "lib/Pliki";
    fs::remove_all(pliki / "001_ModA");
    fs::remove(pliki / "001.dat");
    fs::rename(pliki / "003_ModC", pliki / "001_ModC");
    test::ZapiszPlik(pliki / "usuwanie.woz",
                     "WOZOWNIA USUWANIE 1\r\n3\r\n1\r\n001_ModA\r\n3\r\n003_ModC\r\n001_ModC\r\n");
    auto w = UruchomCli({"--gra", t().string(), "--biblioteka", (t / "lib").string(), "pojazdy"});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "002\t0\t-1\t-1\tCAR\tModB\n001\t0\t-1\t-1\tCAR\tModC\n");
    EXPECT_NE(w.err.find("Dokończono przerwane usuwanie modu 001"), std::string::npos) << w.err;
    EXPECT_FALSE(fs::exists(pliki / "usuwanie.woz"));
    EXPECT_FALSE(fs::exists(pliki / "003.dat"));
    // Once the deletion is finished, the record that was 003 lives at 001 and points at the
    // renamed folder.
    EXPECT_EQ(CzytajRekordPoj(pliki / "001.dat").FolderModu, "001_ModC");
}

TEST(CliBiblioteka, BledyPoPolskuIKodRozny0) {
    test::TymczasowyFolder t;
    // Deleting a number with no record fails with a non-zero code and a message containing Błąd.
    auto w = UruchomCli({"--gra", t().string(), "--biblioteka", t().string(), "usun-pojazd", "007"});
    EXPECT_NE(w.kod, 0);
    EXPECT_NE(w.err.find("Błąd"), std::string::npos);
    // Code 2 means a malformed command, here a number that is not digits; code 1 means a failure
    // such as a missing game.
    w = UruchomCli({"--gra", t().string(), "usun-pojazd", "x"});
    EXPECT_EQ(w.kod, 2);
    w = UruchomCli({"--gra", (t / "nie_ma").string(), "gra"});
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("Nie znaleziono gry"), std::string::npos);
    // The remastered edition's folder is refused with the reason, before any command touches it.
    test::ZapiszPlik(t / "DE/Gameface/Binaries/Win64/SanAndreas.exe", "");
    w = UruchomCli({"--gra", (t / "DE").string(), "gra"});
    EXPECT_EQ(w.kod, 1);
    EXPECT_NE(w.err.find("Definitive Edition"), std::string::npos) << w.err;
    EXPECT_EQ(w.out, "");
    w = UruchomCli({"--gra", t().string(), "gra"});
    EXPECT_EQ(w.kod, 0);
    // An unknown command is also a usage error.
    w = UruchomCli({"nieznane"});
    EXPECT_EQ(w.kod, 2);
}

} // namespace
} // namespace woz

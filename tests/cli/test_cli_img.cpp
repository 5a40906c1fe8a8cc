/*
 * Drives the `img` subcommands through the command line on archives built by the test helpers. It
 * traces one archive through `lista`, `wyciagnij`, `zamien`, `sprawdz` and `przebuduj`, with the
 * exact sector numbers after each step. The second test runs a table of bad inputs and checks each
 * exit code and message. It also checks that no archive changed and no output file was created.
 * Names inside the archive are single-byte, while the terminal text is UTF-8.
 */
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;
using test::UruchomCli;

// Turns a path into a `std::string` from its UTF-8 form. `u8string` returns `char8_t` text, which
// cannot be passed straight as a `std::string` argument.
std::string Sciezka(const fs::path& p) {
    auto u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

TEST(CliImg, ListaWyciagnijZamienSprawdzPrzebuduj) {
    TymczasowyFolder t;
    // "Łódź.txd" in Windows-1250: the terminal gets it in UTF-8.
    test::ZapiszArchiwum(t / "gta3.img", {{"a.dff", "A"}, {"\xA3\xF3\x64\x9F.txd", std::string(3000, 't')}});
    const std::string img = Sciezka(t / "gta3.img");

    auto w = UruchomCli({"img", "lista", img});
    EXPECT_EQ(w.kod, 0) << w.err;
    // Columns are index, offset and size in sectors, and name. The 3000-byte entry starts at 2 and
    // spans 2 sectors.
    EXPECT_EQ(w.out, "0\t1\t1\ta.dff\n1\t2\t2\tŁódź.txd\n");

    // The name is matched without regard to case, including the Polish letters.
    w = UruchomCli({"img", "wyciagnij", img, "łÓDŹ.TXD", Sciezka(t / "wyjete.txd")});
    EXPECT_EQ(w.kod, 0) << w.err;
    // The extracted file has the whole sector space, zero-padded after the 3000 bytes.
    EXPECT_EQ(test::CzytajCalyPlik(t / "wyjete.txd"), test::ZeraDoSektora(std::string(3000, 't')));

    test::ZapiszPlik(t / "mod/A.DFF", std::string(5000, 'n'));
    test::ZapiszPlik(t / "mod/Łódź.txd", "nowe");
    // Files are matched to entries by name without regard to case: `A.DFF` replaces `a.dff`.
    w = UruchomCli({"img", "zamien", img, Sciezka(t / "mod/A.DFF"), Sciezka(t / "mod/Łódź.txd")});
    EXPECT_EQ(w.kod, 0) << w.err;
    const std::string po = test::CzytajCalyPlik(t / "gta3.img");
    EXPECT_TRUE(test::ArchiwumSpojne(po));
    // The new 5000-byte `a.dff` needs 3 sectors, more than its old 1. It is written at sector 4,
    // after the old end of the archive.
    EXPECT_EQ(test::DaneWpisu(po, "a.dff"), test::ZeraDoSektora(std::string(5000, 'n')));
    // `Łódź.txd` shrinks to 1 sector but also moves, to sector 7. The file now ends at sector 8.
    EXPECT_EQ(UruchomCli({"img", "lista", img}).out, "0\t4\t3\ta.dff\n1\t7\t1\tŁódź.txd\n");

    w = UruchomCli({"img", "sprawdz", img});
    EXPECT_EQ(w.kod, 0) << w.err;
    // 8 sectors × 2048 = 16384. Dead space is sectors 1–3 (6144 bytes). A rebuild needs 1
    // directory sector + 3 + 1 = 5 sectors, which is 10240 bytes.
    EXPECT_EQ(w.out,
              "rozmiar: 16384\nwpisy: 2\npoczatek_danych: 2048\nmartwe_miejsce: 6144\nnie_w_kolejnosci: 0\n"
              "poza_plikiem: 0\nrozmiar_po_przebudowie: 10240\nprzebudowa: tak\n");

    w = UruchomCli({"img", "przebuduj", img});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find("rozmiar_po: 10240\n"), std::string::npos) << w.out;
    // After the rebuild the entries are packed again: `a.dff` at 1 for 3 sectors and `Łódź.txd` at
    // 4, so no rebuild is reported as needed.
    EXPECT_EQ(UruchomCli({"img", "lista", img}).out, "0\t1\t3\ta.dff\n1\t4\t1\tŁódź.txd\n");
    EXPECT_NE(UruchomCli({"img", "sprawdz", img}).out.find("przebudowa: nie\n"), std::string::npos);
}

// Each bad input must end with the given exit code and message text, and must leave every file as
// it was.
TEST(CliImg, BledyPoPolskuINiczegoNieZmieniaja) {
    TymczasowyFolder t;
    test::ZapiszArchiwum(t / "gta3.img", {{"a.dff", "A"}});
    // Starts with bytes that are not an archive header. `lista` and `sprawdz` call it not an IMG
    // archive, while `przebuduj` names VER2 in its message.
    test::ZapiszPlik(t / "obcy.img", "MZ to nie archiwum");
    test::ZapiszPlik(t / "b.dff", "b");
    auto uszkodzone = test::ZbudujArchiwum({{"a.dff", "A"}});
    // The entry changed with `UstawWpis` makes the archive one that `przebuduj` reports as
    // pointing past the end of the file, and that `sprawdz` calls damaged.
    test::UstawWpis(uszkodzone, 0, 1, 5);
    test::ZapiszPlik(t / "uszkodzone.img", uszkodzone);
    const std::string img = Sciezka(t / "gta3.img"), przed = test::CzytajCalyPlik(t / "gta3.img");

    struct TPrzypadek {
        std::vector<std::string> args;
        int kod;
        const char* wBledzie;
    };
    const std::vector<TPrzypadek> przypadki = {
        {{"img", "lista", Sciezka(t / "obcy.img")}, 1, "To nie jest archiwum IMG"},
        {{"img", "przebuduj", Sciezka(t / "obcy.img")}, 1, "VER2"},
        {{"img", "sprawdz", Sciezka(t / "obcy.img")}, 1, "To nie jest archiwum IMG"},
        {{"img", "lista", Sciezka(t / "brak.img")}, 1, "Plik nie istnieje"},
        {{"img", "wyciagnij", img, "b.dff", Sciezka(t / "x")}, 1, "Nie znaleziono pliku „b.dff”"},
        {{"img", "zamien", img, Sciezka(t / "b.dff")}, 1, "nie zawiera plików: b.dff"},
        {{"img", "przebuduj", Sciezka(t / "uszkodzone.img")}, 1, "wskazuje poza koniec pliku"},
        {{"img", "sprawdz", Sciezka(t / "uszkodzone.img")}, 1, "uszkodzone"},
        {{"img", "zamien", img}, 2, "Użycie"},
        {{"img"}, 2, "img lista ARCHIWUM"},
    };
    // The failure message names the subcommand (`args[1]`), except for the bare `img` case, whose
    // table row has only one argument.
    for (const auto& p : przypadki) {
        auto w = UruchomCli(p.args);
        EXPECT_EQ(w.kod, p.kod) << p.args[1];
        EXPECT_NE(w.err.find(p.wBledzie), std::string::npos) << p.args[1] << ": " << w.err;
    }
    // Every archive and the foreign file are compared byte for byte, and the output path of the
    // failed extraction does not exist.
    EXPECT_EQ(test::CzytajCalyPlik(t / "gta3.img"), przed);
    EXPECT_EQ(test::CzytajCalyPlik(t / "obcy.img"), "MZ to nie archiwum");
    EXPECT_EQ(test::CzytajCalyPlik(t / "uszkodzone.img"), uszkodzone);
    EXPECT_FALSE(fs::exists(t / "x"));
}

} // namespace
} // namespace woz

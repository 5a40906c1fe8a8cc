/*
 * Tests for the library of other mods and for installing them. Each mod is a numbered 54-byte
 * record beside a folder of its files, and the tests check the record's byte layout, edits that
 * keep unknown bytes, and the type table with its target archives. They also cover deleting with
 * renumbering of the last mod, including runs cut short at every step, and loading while skipping
 * foreign files. The add dialog is covered by its duplicate report, its copying and its cleanup
 * after failure. Finally they cover the mod list's sorting and install lamps, and installing into
 * archives with history kept in mod.dat and undone from it.
 */
#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "core/install/HistoriaMod.h"
#include "core/install/InstalacjaModu.h"
#include "core/install/Odinstalowanie.h"
#include "core/intake/DodajMod.h"
#include "core/library/InnyMod.h"
#include "core/library/ListaModow.h"
#include "core/library/Usuwanie.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::ZapiszPlik;

// A record file and its folder with the given files, as the add dialog leaves them.
TInnyMod ZapiszMod(const fs::path& bib, int numer, const std::string& nazwa, int typ = 0,
                   const std::vector<std::string>& pliki = {"ak47.dff"}) {
    // Builds the record with only name, folder and type set; the counts stay at their defaults.
    TInnyMod r;
    r.NazwaModu = nazwa;
    r.FolderModu = FolderModuDla(numer, nazwa);
    r.TypModu = static_cast<std::uint8_t>(typ);
    const fs::path folder = bib / "PlikiInne" / r.FolderModu;
    fs::create_directories(folder);
    for (const auto& p : pliki)
        ZapiszPlik(folder / p, "dane " + p + " z " + nazwa);
    // The record is written last, after the folder and its files exist.
    ZapiszPlik(bib / "PlikiInne" / (NumerRekordu(numer) + ".dat"), BajtyInnegoModu(r));
    return r;
}

TEST(RekordInnegoModu, BajtyNaSwoichMiejscach) {
    TInnyMod r;
    // Thirty bytes is the name field's full width, so the string is stored with no terminating
    // zero.
    r.NazwaModu = std::string(30, 'n'); // fills its field: no terminator
    r.FolderModu = "005_Pistol";
    r.IloscDFF = 258;
    r.IloscTXD = 3;
    r.IloscZrzutow = 4;
    r.TypModu = 9;
    r.OcenaModu = 7;
    const std::string b = BajtyInnegoModu(r);
    // Layout checked below: "gta_mi" at 0, name 30 bytes at 6, folder 10 bytes at 36, then counts,
    // type and rating, with byte 53 last.
    ASSERT_EQ(b.size(), 54u);
    EXPECT_EQ(b.substr(0, 6), "gta_mi");
    EXPECT_EQ(b.substr(6, 30), std::string(30, 'n'));
    EXPECT_EQ(b.substr(36, 10), "005_Pistol");
    // 258 = 0x0102 is stored low byte first: 2 at 46, 1 at 47.
    EXPECT_EQ(b[46], 2);
    EXPECT_EQ(b[47], 1);
    EXPECT_EQ(b[48], 3);
    EXPECT_EQ(b[50], 4);
    EXPECT_EQ(b[51], 9);
    EXPECT_EQ(b[52], 7);
    EXPECT_EQ(b[53], 0);
    EXPECT_EQ(InnyModZBajtow(b), r);

    r.NazwaModu = std::string(45, 'x');
    // A 45-character name is cut to the 30 bytes of its field on writing.
    EXPECT_EQ(InnyModZBajtow(BajtyInnegoModu(r))->NazwaModu, std::string(30, 'x'));
    // One byte short or a wrong tag makes the read return nothing.
    EXPECT_FALSE(InnyModZBajtow(b.substr(0, 53)));
    EXPECT_FALSE(InnyModZBajtow("gta_mX" + b.substr(6)));
}

TEST(RekordInnegoModu, ZmianyPolaZachowujaBajt53) {
    TymczasowyFolder t;
    ZapiszMod(t(), 1, "Kolt");
    const fs::path plik = t() / "PlikiInne" / "001.dat";
    std::string b = CzytajCalyPlik(plik);
    // Byte 53 and bytes after the record are not produced by BajtyInnegoModu, so the edits must
    // keep what is on disk there.
    b[53] = '\x5a';
    ZapiszPlik(plik, b + "ogon");

    // 35 characters, cut to 30 when stored.
    ZmienNazweModu(t(), 1, std::string(35, 'N'));
    UstawOceneModu(t(), 1, 8);
    ZapiszPlik(t() / "z.bmp", "BM");
    // Adding a screenshot raises the count at byte 50 to 1 and copies the picture as scr_1.bmp
    // into the mod's folder.
    DodajZrzut(PasekInnegoModu(t(), 1), 1, t() / "z.bmp");
    b = CzytajCalyPlik(plik);
    ASSERT_EQ(b.size(), 58u);
    EXPECT_EQ(b.substr(54), "ogon"); // what follows the record stays too
    EXPECT_EQ(b[53], '\x5a');
    EXPECT_EQ(b.substr(6, 30), std::string(30, 'N'));
    EXPECT_EQ(b[52], 8);
    EXPECT_EQ(b[50], 1);
    EXPECT_TRUE(fs::exists(t() / "PlikiInne" / "001_Kolt" / "scr_1.bmp"));
}

TEST(TypyModow, EtykietyIArchiwa) {
    EXPECT_STREQ(TypModu(0)->etykieta, "broń");
    EXPECT_STREQ(TypModu(2)->etykieta, "tatuaże");
    const std::array<bool, 4> gta3{true, false, false, false}, player{false, true, false, false};
    // Types 0, 1 and 6 target gta3 only; types 2, 3, 4 and 7 target player only.
    for (int t : {0, 1, 6})
        EXPECT_EQ(TypModu(t)->archiwa, gta3) << t;
    for (int t : {2, 3, 4, 7})
        EXPECT_EQ(TypModu(t)->archiwa, player) << t;
    // Type 5 alone targets all four archives and has a two-line archive text.
    EXPECT_TRUE(TypModu(5)->wszystkie);
    EXPECT_EQ(TypModu(5)->archiwa, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(std::string(TypModu(5)->tekstArchiwum), "gta3.img, player.img,\ngta_int.img, cutscene.img");
    EXPECT_EQ(TypModu(8)->archiwa, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(TypModu(9)->archiwa, (std::array<bool, 4>{false, false, false, true}));
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(TypModu(t)->wszystkie, t == 5);
    // The table covers types 0 to 9; anything outside gives nullptr.
    EXPECT_EQ(TypModu(10), nullptr);
    EXPECT_EQ(TypModu(-1), nullptr);
}

TEST(UsuwanieInnegoModu, SrodkowyZTrzechOddajeNumerOstatniemu) {
    TymczasowyFolder t;
    ZapiszMod(t(), 1, "Glock");
    ZapiszMod(t(), 2, "Deagle");
    ZapiszMod(t(), 3, "Kolt", 0, {"kolt.dff", "kolt.txd"});
    // Deleting the middle of three: mod 3 takes number 2, and its record and folder move under the
    // new number.
    const auto w = UsunInnyMod(t(), 2);
    EXPECT_TRUE(w.problemy.empty());
    EXPECT_EQ(w.przenumerowany, 3);
    const fs::path pi = t() / "PlikiInne";
    EXPECT_FALSE(fs::exists(pi / "003.dat"));
    EXPECT_FALSE(fs::exists(pi / "003_Kolt"));
    EXPECT_FALSE(fs::exists(pi / "002_Deagle"));
    EXPECT_EQ(CzytajInnyMod(pi / "002.dat").FolderModu, "002_Kolt");
    EXPECT_EQ(CzytajInnyMod(pi / "002.dat").NazwaModu, "Kolt");
    // Files move with the folder, both of them, unchanged.
    EXPECT_EQ(CzytajCalyPlik(pi / "002_Kolt" / "kolt.txd"), "dane kolt.txd z Kolt");
    EXPECT_EQ(CzytajInnyMod(pi / "001.dat").FolderModu, "001_Glock");
}

TEST(UsuwanieInnegoModu, OstatniIJedyny) {
    TymczasowyFolder t;
    ZapiszMod(t(), 1, "Glock");
    ZapiszMod(t(), 2, "Kolt");
    // Deleting the last mod renumbers nothing, which -1 reports.
    EXPECT_EQ(UsunInnyMod(t(), 2).przenumerowany, -1);
    EXPECT_EQ(test::PlikiWFolderze(t() / "PlikiInne"), (std::vector<std::string>{"001.dat", "001_Glock"}));
    UsunInnyMod(t(), 1);
    // Deleting the only remaining mod empties the folder completely.
    EXPECT_TRUE(fs::is_empty(t() / "PlikiInne"));
}

TEST(UsuwanieInnegoModu, NowyFolderNiemozliwyRekordZachowujeNumer) {
    TymczasowyFolder t;
    ZapiszMod(t(), 1, "Glock");
    ZapiszMod(t(), 2, "Kolt");
    // A file already sits where mod 2's renumbered folder would go.
    ZapiszPlik(t() / "PlikiInne" / "001_Kolt", "to nie folder"); // blocks the new folder
    const auto w = UsunInnyMod(t(), 1);
    EXPECT_FALSE(w.problemy.empty());
    // The rename cannot happen, so this is reported as a problem and mod 2 stays whole under its
    // old number.
    EXPECT_EQ(w.przenumerowany, -1);
    EXPECT_EQ(CzytajInnyMod(t() / "PlikiInne" / "002.dat").FolderModu, "002_Kolt");
    EXPECT_EQ(CzytajCalyPlik(t() / "PlikiInne" / "002_Kolt" / "ak47.dff"), "dane ak47.dff z Kolt");
}

// The last mod's folder takes the deleted one's name (both "_Kolt"): a run killed at any step and
// finished by the next one never deletes the renumbered mod's files, nor lists a mod twice.
TEST(UsuwanieInnegoModu, PrzerwaneWKazdymKrokuDokonczoneTenSamFolder) {
    struct TZabity {};
    // Starts at 1 and grows as the hook reports steps, so the loop reaches one run past the last
    // reported step, and that last run finishes uninterrupted.
    int krokow = 1;
    for (int przerwij = 0; przerwij < krokow; ++przerwij) {
        SCOPED_TRACE(przerwij);
        TymczasowyFolder t;
        ZapiszMod(t(), 1, "Kolt", 0, {"stary.dff"});
        ZapiszMod(t(), 2, "Glock");
        ZapiszMod(t(), 3, "Kolt", 0, {"kolt.dff", "kolt.txd"});
        TRodzajRekordow rodzaj = RodzajInnychModow(t());
        rodzaj.poKroku = [&](int k) {
            // Example: if steps 0 to 6 are reported, krokow becomes 8, the loop runs przerwij 0 to
            // 7, and the check below passes.
            krokow = std::max(krokow, k + 2);
            // Throwing here simulates the run being killed right after step k.
            if (k == przerwij) throw TZabity{};
        };
        try {
            UsunRekord(rodzaj, 1);
        } catch (const TZabity&) {
        }
        // Finishing the interrupted delete must give the same result whichever step it stopped at.
        DokonczUsuwanie(t());
        const fs::path pi = t() / "PlikiInne";
        EXPECT_EQ(test::PlikiWFolderze(pi),
                  (std::vector<std::string>{"001.dat", "001_Kolt", "002.dat", "002_Glock"}));
        EXPECT_EQ(test::PlikiWFolderze(pi / "001_Kolt"), (std::vector<std::string>{"kolt.dff", "kolt.txd"}));
        EXPECT_EQ(CzytajInnyMod(pi / "001.dat").FolderModu, "001_Kolt");
        EXPECT_EQ(CzytajInnyMod(pi / "002.dat").FolderModu, "002_Glock");
    }
    // The hook must report at least seven steps (indexes 0 to 6), otherwise the loop tested too
    // few cut points.
    EXPECT_GE(krokow, 8);
}

TEST(RekordInnegoModu, FolderInnegoNumeruOdrzucony) {
    TymczasowyFolder t;
    ZapiszMod(t(), 1, "Glock");
    ZapiszMod(t(), 2, "Kolt");
    const fs::path plik = t() / "PlikiInne" / "001.dat";
    // Record 001 naming its neighbour's folder: every rewrite refuses it and writes nothing.
    ZmienInnyMod(plik, [](TInnyMod& r) { r.FolderModu = "002_Kolt"; });
    const std::string bajty = CzytajCalyPlik(plik);
    ZapiszPlik(t() / "z.bmp", "BM");
    EXPECT_THROW(ZmienNazweModu(t(), 1, "Inna"), Blad);
    EXPECT_THROW(UstawOceneModu(t(), 1, 5), Blad);
    EXPECT_THROW(DodajZrzut(PasekInnegoModu(t(), 1), 1, t() / "z.bmp"), Blad);
    EXPECT_THROW(UsunZrzut(PasekInnegoModu(t(), 1), 1), Blad);
    EXPECT_THROW(UstawPierwszy(PasekInnegoModu(t(), 1), 1), Blad);
    EXPECT_THROW(ZmienNazweModu(t(), 3, "Inna"), Blad); // no such record
    EXPECT_EQ(CzytajCalyPlik(plik), bajty);
    // No screenshot was copied into the neighbour's folder either.
    EXPECT_FALSE(fs::exists(t() / "PlikiInne" / "002_Kolt" / "scr_1.bmp"));
    // The neighbour's own record is still editable.
    EXPECT_EQ(ZmienNazweModu(t(), 2, "Nowa").NazwaModu, "Nowa");
}

TEST(UsuwanieInnegoModu, ObcyFolderNigdyNieJestKasowany) {
    TymczasowyFolder t;
    ZapiszMod(t(), 1, "Glock");
    ZapiszMod(t(), 2, "Kolt");
    // A damaged record of 001 naming 002's folder.
    ZmienInnyMod(t() / "PlikiInne" / "001.dat", [](TInnyMod& r) { r.FolderModu = "002_Kolt"; });
    // Mod 2 is renumbered into slot 1 instead of its folder being deleted as if it were mod 1's.
    const auto w = UsunInnyMod(t(), 1);
    EXPECT_FALSE(w.problemy.empty());
    EXPECT_EQ(CzytajInnyMod(t() / "PlikiInne" / "001.dat").FolderModu, "001_Kolt");
    EXPECT_EQ(CzytajCalyPlik(t() / "PlikiInne" / "001_Kolt" / "ak47.dff"), "dane ak47.dff z Kolt");
    // A number with no record is an error, not a silent no-op.
    EXPECT_THROW(UsunInnyMod(t(), 5), Blad);
}

TEST(WczytywanieInnychModow, ObcePlikiPomijane) {
    TymczasowyFolder t;
    ZapiszMod(t(), 1, "Glock");
    // 54 bytes without the "gta_mi" tag.
    ZapiszPlik(t() / "PlikiInne" / "002.dat", std::string(54, 'x'));
    // An upper-case extension is still examined; at 40 bytes the record is too short, so it is
    // skipped and counted.
    ZapiszPlik(t() / "PlikiInne" / "003.DAT", BajtyInnegoModu(TInnyMod{}).substr(0, 40));
    const auto w = WczytajInneMody(t());
    ASSERT_EQ(w.rekordy.size(), 1u);
    EXPECT_EQ(w.rekordy[0].numer, 1);
    EXPECT_EQ(w.pominiete.size(), 2u);
    // A missing library folder gives an empty result rather than an error.
    EXPECT_TRUE(WczytajInneMody(t() / "brak").rekordy.empty());
}

// The add dialog's folder: a, b and c hold files of the same names in different letter case.
class DodawanieModu : public ::testing::Test {
  protected:
    // Two files share a name across a and b, and three share one across a, b and c; a read-me and
    // one picture of each kind sit at the top.
    void SetUp() override {
        zrodlo = t / "Mody" / "Pistolet Glock";
        ZapiszPlik(zrodlo / "a" / "ak47.dff", "model a");
        ZapiszPlik(zrodlo / "b" / "AK47.DFF", "model b");
        ZapiszPlik(zrodlo / "a" / "tex.txd", "tex a");
        ZapiszPlik(zrodlo / "b" / "Tex.txd", "tex b");
        ZapiszPlik(zrodlo / "c" / "TEX.TXD", "tex c");
        ZapiszPlik(zrodlo / "ReadMe.txt", "czytaj");
        ZapiszPlik(zrodlo / "s1.jpg", "jpg");
        ZapiszPlik(zrodlo / "s2.bmp", "bmp");
    }
    TymczasowyFolder t;
    fs::path zrodlo;
};

TEST_F(DodawanieModu, FolderPierwszyZTejSamejNazwyZaznaczony) {
    // The mod's name comes from the source folder's name.
    const TFolderModu d = WczytajFolderModu(zrodlo);
    EXPECT_EQ(d.NazwaModu, "Pistolet Glock");
    ASSERT_EQ(d.dff.size(), 2u);
    // Of files sharing a name, only the first is ticked.
    EXPECT_TRUE(d.dff[0].zaznaczony);
    EXPECT_EQ(d.dff[0].sciezka.parent_path().filename(), "a");
    EXPECT_FALSE(d.dff[1].zaznaczony);
    ASSERT_EQ(d.txd.size(), 3u);
    EXPECT_FALSE(d.txd[1].zaznaczony);
    EXPECT_FALSE(d.txd[2].zaznaczony);
    EXPECT_EQ(d.readme.filename(), "ReadMe.txt");
    ASSERT_EQ(d.zrzuty.size(), 2u);
    EXPECT_EQ(d.zrzuty[0].sciezka.filename(), "s2.bmp"); // bitmaps first
}

// The duplicate check on lists built in code: which files stay ticked and the report's exact lines
// (each name's group in the order of its first file, that file's name and case heading it).
struct TPowtorzenia {
    // Case name, also used as the test name.
    const char* opis;
    std::vector<std::pair<std::string, bool>> dff, txd; // UTF-8 path, ticked
    std::vector<std::string> raport;                    // UTF-8
    std::vector<bool> dffPo, txdPo;                     // ticked afterwards
};

class SprawdzaniePowtorzen : public ::testing::TestWithParam<TPowtorzenia> {};

// The report is made in Windows-1250 and converted to UTF-8 here to compare with the table.
TEST_P(SprawdzaniePowtorzen, ZaznaczeniaIRaport) {
    const auto& c = GetParam();
#ifdef _WIN32
    // The table's paths are UTF-8 text, which a Windows path made from narrow text does not read as such.
    if (std::string(c.opis) == "polskie_litery_i_obie_listy") GTEST_SKIP() << "UTF-8 paths in the table";
#endif
    auto lista = [](const std::vector<std::pair<std::string, bool>>& l) {
        std::vector<TPlikDoWyboru> w;
        for (const auto& [s, z] : l)
            w.push_back({fs::path(s), z});
        return w;
    };
    auto dff = lista(c.dff), txd = lista(c.txd);
    // The call also unticks duplicates in place; both lists are checked afterwards.
    const auto raport = SprawdzPowtorzenia(dff, txd);
    std::vector<std::string> raportUtf8;
    for (const auto& l : raport)
        raportUtf8.push_back(Utf8Z1250(l));
    EXPECT_EQ(raportUtf8, c.raport);
    auto zaznaczone = [](const std::vector<TPlikDoWyboru>& l) {
        std::vector<bool> w;
        for (const auto& p : l)
            w.push_back(p.zaznaczony);
        return w;
    };
    EXPECT_EQ(zaznaczone(dff), c.dffPo);
    EXPECT_EQ(zaznaczone(txd), c.txdPo);
}

INSTANTIATE_TEST_SUITE_P(
    Intake, SprawdzaniePowtorzen,
    ::testing::Values(
        TPowtorzenia{"bez_powtorzen",
                     {{"m/a.dff", true}, {"m/b.dff", true}},
                     {{"m/a.txd", true}},
                     {},
                     {true, true},
                     {true}},
        TPowtorzenia{"dwa_podfoldery_rozna_wielkosc",
                     {{"mod/x/dup.dff", true}, {"mod/y/DUP.DFF", true}},
                     {},
                     {"dup.dff:", "...\\x\\dup.dff", "...\\y\\dup.dff", ""},
                     {true, false},
                     {}},
        TPowtorzenia{"przeplatane_grupy_w_kolejnosci_pierwszego",
                     {{"p/b.dff", true},
                      {"q/A.dff", true},
                      {"r/B.DFF", true},
                      {"s/c.dff", true},
                      {"t/a.DFF", true},
                      {"u/b.dff", true}},
                     {},
                     {"b.dff:", "...\\p\\b.dff", "...\\r\\b.dff", "...\\u\\b.dff", "",
                      "A.dff:", "...\\q\\a.dff", "...\\t\\a.dff", ""},
                     {true, true, false, true, false, false},
                     {}},
        TPowtorzenia{
            "odznaczone_nie_licza_sie",
            {{"x/a.dff", false}, {"y/A.dff", true}, {"z/a.dff", true}, {"w/b.dff", false}, {"v/B.dff", true}},
            {},
            {"A.dff:", "...\\y\\a.dff", "...\\z\\a.dff", ""},
            {false, true, false, false, true},
            {}},
        TPowtorzenia{"polskie_litery_i_obie_listy",
                     {{"k/\u0141\u00f3d\u017a.dff", true}, {"l/\u0142\u00d3D\u0179.DFF", true}},
                     {{"k/t.txd", true}, {"l/T.TXD", true}, {"m/t.Txd", true}},
                     {"\u0141\u00f3d\u017a.dff:", "...\\k\\\u0142\u00f3d\u017a.dff",
                      "...\\l\\\u0142\u00f3d\u017a.dff", "", "t.txd:", "...\\k\\t.txd", "...\\l\\t.txd",
                      "...\\m\\t.txd", ""},
                     {true, false},
                     {true, false, false}}),
    [](const auto& i) { return std::string(i.param.opis); });

TEST_F(DodawanieModu, RaportPowtorzen) {
    TFolderModu d = WczytajFolderModu(zrodlo);
    for (auto* l : {&d.dff, &d.txd})
        for (auto& p : *l)
            p.zaznaczony = true;
    // With every file ticked, both name groups are reported and all but the first of each are
    // unticked.
    const auto raport = SprawdzPowtorzenia(d.dff, d.txd);
    EXPECT_EQ(raport, (std::vector<std::string>{"ak47.dff:", "...\\a\\ak47.dff", "...\\b\\ak47.dff", "",
                                                "tex.txd:", "...\\a\\tex.txd", "...\\b\\tex.txd",
                                                "...\\c\\tex.txd", ""}));
    EXPECT_FALSE(d.dff[1].zaznaczony);
    EXPECT_FALSE(d.txd[2].zaznaczony);
    // The duplicates are now unticked, so a second check finds nothing.
    EXPECT_TRUE(SprawdzPowtorzenia(d.dff, d.txd).empty()); // a second "Dodaj" goes through

    for (auto& p : d.dff)
        p.zaznaczony = true;
    try {
        // Re-ticking brings the duplicates back, and the add refuses with the report's message
        // before creating the library folder.
        DodajInnyMod(t(), 0, d, 0);
        FAIL();
    } catch (const Blad& b) {
        EXPECT_NE(std::string(b.what()).find("Przynajmniej jeden z plików do dodania się powtarza"),
                  std::string::npos);
    }
    EXPECT_FALSE(fs::exists(t() / "PlikiInne"));
}

// Where names differ only in letter case (Linux, a mod unpacked from an archive), each file is
// still named once, as spelled, when its short path would read like another's.
TEST(RaportPowtorzen, PlikiRozneTylkoWielkosciaLiterNazwaneRaz) {
    TymczasowyFolder t;
    ZapiszPlik(t / "x" / "dup.dff", "a");
    ZapiszPlik(t / "x" / "DUP.DFF", "b");
    // Skips on file systems where the second write landed on the first file.
    if (!fs::exists(t / "x" / "DUP.DFF") || CzytajCalyPlik(t / "x" / "dup.dff") != "a")
        GTEST_SKIP() << "this file system does not tell letter case apart";
    ZapiszPlik(t / "y" / "Dup.dff", "c");
    TFolderModu d = WczytajFolderModu(t());
    for (auto& p : d.dff)
        p.zaznaczony = true;
    const auto raport = SprawdzPowtorzenia(d.dff, d.txd);
    // x/DUP.DFF keeps its case because lower-casing it would read like x/dup.dff; y/Dup.dff has no
    // such twin, so it is lower-cased.
    EXPECT_EQ(raport, (std::vector<std::string>{"DUP.DFF:", "...\\x\\DUP.DFF", "...\\x\\dup.dff",
                                                "...\\y\\dup.dff", ""}));
}

TEST(SkracanieSciezki, RodzicINazwaMalymiLiterami) {
    struct {
        const char *sciezka, *nazwa, *wynik;
    } przypadki[] = {
        {"C:\\Mody\\Bron\\AK\\ak47.dff", "ak47.dff", "...\\ak\\ak47.dff"},
        {"C:\\Mody\\ak47.dff\\x\\AK47.DFF", "AK47.DFF", "...\\mody\\ak47.dff\\x\\ak47.dff"},
        {"ak47.dff", "ak47.dff", "...\\ak47.dff"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(SkrocSciezke(p.sciezka, p.nazwa), p.wynik) << p.sciezka;
}

TEST_F(DodawanieModu, PiatyModDostajeFolderINieOdznaczoneNieSaKopiowane) {
    for (int i = 1; i <= 4; ++i)
        ZapiszMod(t(), i, "Mod " + std::to_string(i));
    TFolderModu d = WczytajFolderModu(zrodlo);
    d.zrzuty[0].zaznaczony = false;
    // The second argument is the number of existing mods and the last is the type; s2.bmp was
    // unticked above.
    const auto w = DodajInnyMod(t(), 4, d, 3);
    EXPECT_TRUE(w.nieskopiowane.empty());
    EXPECT_EQ(w.numer, 5);
    const fs::path pi = t() / "PlikiInne";
    const TInnyMod r = CzytajInnyMod(pi / "005.dat");
    // "005_Pistol" is ten characters, the width of the folder field.
    EXPECT_EQ(r.FolderModu, "005_Pistol");
    EXPECT_EQ(r.NazwaModu, "Pistolet Glock");
    // Only ticked files count: one model, one texture and the one remaining picture, stored as
    // scr_1.jpg.
    EXPECT_EQ(r.IloscDFF, 1);
    EXPECT_EQ(r.IloscTXD, 1);
    EXPECT_EQ(r.IloscZrzutow, 1);
    EXPECT_EQ(r.TypModu, 3);
    EXPECT_EQ(test::PlikiWFolderze(pi / "005_Pistol"),
              (std::vector<std::string>{"ReadMe.txt", "ak47.dff", "scr_1.jpg", "tex.txd"}));
    EXPECT_EQ(CzytajCalyPlik(pi / "005_Pistol" / "ak47.dff"), "model a");
}

TEST_F(DodawanieModu, ZlyPlikDatNieJestNadpisany) {
    ZapiszPlik(t() / "PlikiInne" / "001.dat", "obcy plik");
    TFolderModu d = WczytajFolderModu(zrodlo);
    const auto w = DodajInnyMod(t(), 0, d, 0);
    EXPECT_EQ(w.numer, 1);
    // A 001.dat that is not a record is moved aside unchanged instead of being overwritten.
    EXPECT_EQ(CzytajCalyPlik(w.odlozony), "obcy plik");
    EXPECT_EQ(CzytajInnyMod(t() / "PlikiInne" / "001.dat").FolderModu, "001_Pistol");
}

// A folder left by an add that was cut short is kept aside, not mixed into the new mod.
TEST_F(DodawanieModu, PozostalyFolderOdlozonyNieWmieszany) {
    ZapiszPlik(t() / "PlikiInne" / "001_Pistol" / "stary.dff", "z przerwanego dodawania");
    TFolderModu d = WczytajFolderModu(zrodlo);
    const auto w = DodajInnyMod(t(), 0, d, 0);
    const fs::path pi = t() / "PlikiInne";
    EXPECT_EQ(test::PlikiWFolderze(pi / "001_Pistol"),
              (std::vector<std::string>{"ReadMe.txt", "ak47.dff", "scr_1.bmp", "scr_2.jpg", "tex.txd"}));
    EXPECT_EQ(CzytajCalyPlik(pi / "001_Pistol.bak" / "stary.dff"), "z przerwanego dodawania");
    ASSERT_EQ(w.nieskopiowane.size(), 1u);
    // The moved-aside folder is reported so that its files are not lost silently.
    EXPECT_NE(w.nieskopiowane[0].find("001_Pistol.bak"), std::string::npos);
}

// A model file that cannot be copied fails the add, and nothing of the mod stays (a full disk
// failing a copy or the record's write takes the same way out). A temporary folder that a killed add
// left goes at the next start, or into place when its record was written.
TEST_F(DodawanieModu, NieudaneDodanieNicNieZostawia) {
    TFolderModu d = WczytajFolderModu(zrodlo);
    // A ticked texture whose source does not exist.
    d.txd.push_back({t() / "nie_ma.txd", true});
    try {
        DodajInnyMod(t(), 0, d, 0);
        FAIL();
    } catch (const Blad& b) {
        // The error names the file that could not be copied.
        EXPECT_NE(std::string(b.what()).find("nie_ma.txd"), std::string::npos);
    }
    EXPECT_TRUE(test::PlikiWFolderze(t() / "PlikiInne").empty());

    const fs::path pi = t() / "PlikiInne";
    // A temporary folder from a killed add, with no record.
    ZapiszPlik(pi / ".dodawany_001_Pistol" / "ak47.dff", "ucięty");
    ZapiszMod(t(), 2, "Kolt", 0, {"kolt.dff"});
    // A temporary folder whose record 002.dat was already written.
    fs::rename(pi / "002_Kolt", pi / ".dodawany_002_Kolt");
    // The recordless one is deleted and the recorded one is renamed into place; no problems are
    // returned.
    EXPECT_TRUE(UsunNiedokonczoneDodania(t()).empty());
    EXPECT_EQ(test::PlikiWFolderze(pi), (std::vector<std::string>{"002.dat", "002_Kolt"}));
    EXPECT_EQ(CzytajCalyPlik(pi / "002_Kolt" / "kolt.dff"), "dane kolt.dff z Kolt");
}

// From the program's own unpacked copy of an archive the mod's files are not written a second time;
// from the user's folder they are copied, so a later change there never reaches the library. Either
// way a failed add leaves the source whole, the read-me is rewritten in Windows-1250 in the library
// only, and the mod outlives its source.
TEST_F(DodawanieModu, ZRozpakowanegoArchiwumPlikiNiePisaneDrugiRaz) {
    for (const bool zArchiwum : {false, true}) {
        SCOPED_TRACE(zArchiwum ? "unpacked archive" : "user's folder");
        // Rebuilds the source, which the previous iteration deleted.
        SetUp();
        ZapiszPlik(zrodlo / "ReadMe.txt", "Żółw");
        TymczasowyFolder lib;
        TFolderModu d = WczytajFolderModu(zrodlo);
        // Marks the source as lying inside the program's own unpacked archive.
        if (zArchiwum) d.rozpakowane = zrodlo.parent_path();
        TFolderModu niepelny = d;
        niepelny.txd.push_back({zrodlo / "nie_ma.txd", true});
        // The failed add must leave neither library files nor any change to the source.
        EXPECT_THROW(DodajInnyMod(lib(), 0, niepelny, 0), Blad);
        EXPECT_TRUE(test::PlikiWFolderze(lib() / "PlikiInne").empty());
        EXPECT_EQ(CzytajCalyPlik(zrodlo / "a" / "ak47.dff"), "model a");

        const auto w = DodajInnyMod(lib(), 0, d, 0);
        const fs::path f = lib() / "PlikiInne" / w.rekord.FolderModu;
        // The library's read-me is in Windows-1250 while the source keeps its UTF-8 text.
        EXPECT_EQ(CzytajCalyPlik(f / "ReadMe.txt"), "\xAF\xF3\xB3w");
        EXPECT_EQ(CzytajCalyPlik(zrodlo / "ReadMe.txt"), "Żółw");
#ifndef _WIN32
        // A link count of 2 shows the unpacked file was linked, not copied; a user's file is
        // copied and has a count of 1.
        EXPECT_EQ(fs::hard_link_count(f / "ak47.dff"), zArchiwum ? 2u : 1u);
        EXPECT_EQ(fs::hard_link_count(f / "scr_1.bmp"), zArchiwum ? 2u : 1u);
#endif
        // Changing the user's copy must not reach the library's own copy.
        if (!zArchiwum) ZapiszPlik(zrodlo / "a" / "ak47.dff", "zmieniony przez użytkownika");
        fs::remove_all(zrodlo);
        // After the source is deleted, the library's files still read as they did when added.
        EXPECT_EQ(CzytajCalyPlik(f / "ak47.dff"), "model a");
        EXPECT_EQ(CzytajCalyPlik(f / "tex.txd"), "tex a");
        EXPECT_EQ(CzytajCalyPlik(f / "scr_1.bmp"), "bmp");
    }
}

TEST_F(DodawanieModu, NicNieZapisanoGdyFolderNiemozliwyLubTysiecznyMod) {
    TFolderModu d = WczytajFolderModu(zrodlo);
    // 999 existing mods: a thousandth is refused before the library folder is even created.
    EXPECT_THROW(DodajInnyMod(t(), 999, d, 0), Blad);
    EXPECT_FALSE(fs::exists(t() / "PlikiInne"));
    // A file blocking the folder path is refused before the record is written.
    ZapiszPlik(t() / "PlikiInne" / "001_Pistol", "plik w miejscu folderu");
    EXPECT_THROW(DodajInnyMod(t(), 0, d, 0), Blad);
    EXPECT_FALSE(fs::exists(t() / "PlikiInne" / "001.dat"));
}

TEST(ListaModow, SortowanieITeSameNazwy) {
    // Only "Kolt" is listed, and it is installed.
    TZainstalowaneMody zainst{{"Kolt", true}};
    std::vector<TElementModu> l;
    TInnyMod r;
    const struct {
        const char* nazwa;
        int typ, ocena;
    } mody[] = {{"Kolt", 2, 0}, {"Ak", 5, 3}, {"Kolt", 1, 10}, {"Beretta", 0, 3}};
    for (int i = 0; i < 4; ++i) {
        r.NazwaModu = mody[i].nazwa;
        r.TypModu = static_cast<std::uint8_t>(mody[i].typ);
        r.OcenaModu = static_cast<std::uint8_t>(mody[i].ocena);
        l.push_back(ElementModu(i + 1, r, TIndeksZainstModow(zainst)));
    }
    // Item 3 is a "Kolt" and lights up; "Ak" does not.
    EXPECT_EQ(l[2].ikonaStanu, 1);
    EXPECT_EQ(l[1].ikonaStanu, 0);
    EXPECT_EQ(StanZainstalowania(zainst, "kolt"), 0); // letter case counts
    // A rating of 0 gets no rating icon.
    EXPECT_EQ(l[0].ikonaOceny, -1);
    EXPECT_EQ(l[2].ikonaOceny, 20);
    EXPECT_EQ(l[1].ikonaTypu, 26);
    // Each sort works on the order left by the previous one.
    auto numery = [&]() {
        std::vector<int> n;
        for (const auto& e : l)
            n.push_back(e.numer);
        return n;
    };
    const struct {
        int klucz;
        std::vector<int> kolejnosc;
    } tabela[] = {{0, {2, 4, 1, 3}}, {1, {4, 3, 1, 2}}, {2, {1, 2, 4, 3}},
                  {3, {1, 3, 2, 4}}, {4, {1, 3, 4, 2}}, {6, {3, 2, 4, 1}}};
    for (const auto& w : tabela) {
        SortujMody(l, w.klucz);
        EXPECT_EQ(numery(), w.kolejnosc) << w.klucz;
    }
}

// The index answers as the table scan does, for every table of up to four entries over two names.
TEST(ListaModow, IndeksZgodnyZeStanemZainstalowania) {
    // Each entry takes two bits of kod: the low bit picks "Kolt" over "Ak" and the high bit sets
    // installed; for example kod 6 with two entries gives {Ak, installed}, {Kolt, not installed}.
    for (int wpisy = 0; wpisy <= 4; ++wpisy)
        for (int kod = 0; kod < (1 << (2 * wpisy)); ++kod) {
            TZainstalowaneMody t;
            for (int i = 0; i < wpisy; ++i)
                t.push_back({(kod >> (2 * i)) & 1 ? "Kolt" : "Ak", ((kod >> (2 * i + 1)) & 1) != 0});
            const TIndeksZainstModow indeks(t);
            // "kolt" checks that the index, like the scan, matches letter case exactly.
            for (const char* n : {"Kolt", "kolt", "Ak", "Beretta"})
                ASSERT_EQ(indeks.Stan(n), StanZainstalowania(t, n)) << wpisy << "/" << kod << " " << n;
        }
}

TEST(ListaModow, PrzemianowanyZainstalowanyGasnie) {
    TZainstalowaneMody zainst;
    TInnyMod r;
    r.NazwaModu = "Kolt";
    std::vector<TElementModu> l{ElementModu(1, r, TIndeksZainstModow(zainst))};
    l.push_back(l[0]); // two mods of one name: only the first item follows
    // The item at index 0 is set and its index is returned; the second item of the same name keeps
    // its lamp off.
    EXPECT_EQ(UstawStanModu(l, zainst, 1, "Kolt"), 0);
    EXPECT_EQ(l[0].ikonaStanu, 1);
    EXPECT_EQ(l[1].ikonaStanu, 0);
    r.NazwaModu = "Kolt 2"; // renamed after installing: the lamp goes by name
    // A fresh item built after renaming is looked up by its new name and shows as not installed.
    EXPECT_EQ(ElementModu(1, r, TIndeksZainstModow(zainst)).ikonaStanu, 0);
    // A name with no item gives -1.
    EXPECT_EQ(UstawStanModu(l, zainst, 1, "brak"), -1);
    UstawStanModu(l, zainst, 0, "Kolt");
    EXPECT_EQ(StanZainstalowania(zainst, "Kolt"), 0);
}

class InstalacjaInnegoModu_ : public ::testing::Test {
  protected:
    // Each test gets its own game folder, with archives and a library, from the test support.
    test::GraTestowa gra;
    const fs::path& bib() const { return gra.Biblioteka(); }
};

TEST_F(InstalacjaInnegoModu_, SkinWPlayerImgInstalowanyIOdinstalowany) {
    UtworzModDat(gra.Gra());
    const std::string przed = CzytajCalyPlik(gra.Gra() / "models" / "player.img");
    const std::string gta3 = CzytajCalyPlik(gra.Gta3());
    // Type 2 targets player.img only; nic.dff exists in no archive.
    const TInnyMod r = ZapiszMod(bib(), 1, "Tatuaz", 2, {"torso.dff", "HAT.txd", "nic.dff"});
    TZamianaModu z = InstalacjaInnegoModu(bib(), r);
    EXPECT_FALSE(z.wszystkie);
    EXPECT_EQ(z.archiwa, (std::array<bool, 4>{false, true, false, false}));
    ASSERT_EQ(z.pliki.size(), 3u);
    // The files come out in this order, with nic.dff first and HAT.txd last.
    EXPECT_EQ(z.pliki[0].nazwa, "nic.dff");
    EXPECT_EQ(z.pliki[2].nazwa, "HAT.txd");
    const auto w = WykonajZamianeModu(gra.Gra(), z, 45000.5);
    EXPECT_TRUE(w.zapisanoHistorie);
    EXPECT_EQ(z.pliki[0].stan, TStanPliku::NieZnaleziony);
    EXPECT_EQ(z.pliki[1].stan, TStanPliku::Zamieniony);
    // torso.dff is written into player.img, and gta3.img is left unchanged.
    EXPECT_EQ(gra.WpisArchiwum("torso.dff", "player.img"), test::ZeraDoSektora("dane torso.dff z Tatuaz"));
    EXPECT_EQ(CzytajCalyPlik(gra.Gta3()), gta3);
    const auto h = CzytajModDat(gra.Gra());
    ASSERT_EQ(h.rekordy.size(), 1u);
    EXPECT_EQ(h.rekordy[0].NazwaModu, "Tatuaz");
    EXPECT_EQ(h.rekordy[0].wArchiwum, (std::array<std::uint8_t, 4>{0, 1, 0, 0}));
    // The history keeps only the files actually replaced, with names lower-cased, and marks
    // player.img as written.
    EXPECT_EQ(h.rekordy[0].pliki, (std::vector<std::string>{"torso.dff", "hat.txd"}));
    EXPECT_EQ(WczytajZainstalowaneMody(gra.Gra()).tabela.size(), 1u);

    // Uninstalling by the record's position puts the old entries back and removes the record.
    OdinstalujModZHistorii(gra.Gra(), h.rekordy[0].pozycja);
    const std::string po = CzytajCalyPlik(gra.Gra() / "models" / "player.img");
    for (const char* n : {"torso.dff", "hat.txd"})
        EXPECT_EQ(test::DaneWpisu(po, n), test::DaneWpisu(przed, n)) << n;
    EXPECT_TRUE(CzytajModDat(gra.Gra()).rekordy.empty());
}

TEST_F(InstalacjaInnegoModu_, WszystkieArchiwaIPierwszeWKolejnosci) {
    UtworzModDat(gra.Gra());
    const TInnyMod r = ZapiszMod(bib(), 1, "Wszystko", 5, {"int_a.dff", "cut_a.dff", "torso.dff"});
    TZamianaModu z = InstalacjaInnegoModu(bib(), r);
    EXPECT_TRUE(z.wszystkie);
    const auto w = WykonajZamianeModu(gra.Gra(), z, 1.0);
    // The files are found before gta3 is searched, so gta3 is not written; the history's archive
    // marks follow the same flags.
    EXPECT_EQ(w.wynik.flagi, (std::array<bool, 4>{false, true, true, true}));
    EXPECT_EQ(CzytajModDat(gra.Gra()).rekordy[0].wArchiwum, (std::array<std::uint8_t, 4>{0, 1, 1, 1}));
}

TEST_F(InstalacjaInnegoModu_, NicNieZapisanoGdySprawdzenieZawiedzie) {
    const TInnyMod r = ZapiszMod(bib(), 1, "Tatuaz", 2, {"torso.dff"});
    const std::string przed = CzytajCalyPlik(gra.Gra() / "models" / "player.img");
    // A damaged history: the archive would change with nothing to undo it.
    ZapiszPlik(gra.Kopie() / "mod.dat", "zepsute!!!");
    TZamianaModu z = InstalacjaInnegoModu(bib(), r);
    EXPECT_THROW(WykonajZamianeModu(gra.Gra(), z, 1.0), Blad);
    fs::remove(gra.Kopie() / "mod.dat");
    // A source that cannot be read.
    z = InstalacjaInnegoModu(bib(), r);
    z.pliki[0].zrodlo = bib() / "brak.dff";
    EXPECT_THROW(WykonajZamianeModu(gra.Gra(), z, 1.0), Blad);
    // Cancelled while searching.
    z = InstalacjaInnegoModu(bib(), r);
    // Already set, so the run stops during the search: the file stays Czeka, and no archive,
    // backup or history changes.
    const std::atomic<bool> przerwij{true};
    const auto w = WykonajZamianeModu(gra.Gra(), z, 1.0, {}, &przerwij);
    EXPECT_TRUE(w.przerwano);
    EXPECT_EQ(z.pliki[0].stan, TStanPliku::Czeka);
    EXPECT_EQ(CzytajCalyPlik(gra.Gra() / "models" / "player.img"), przed);
    EXPECT_TRUE(gra.PlikiKopii().empty());
    EXPECT_TRUE(CzytajModDat(gra.Gra()).rekordy.empty());
}

TEST_F(InstalacjaInnegoModu_, PrzerwanaWPolowieZostajeWHistorii) {
    // gta3.img is written first; player.img's source vanishes after the checks, during the search.
    const TInnyMod r = ZapiszMod(bib(), 1, "Brama", 5, {"torso.dff"});
    TZamianaModu z = InstalacjaInnegoModu(bib(), r);
    const fs::path brama = bib() / "brama.dff";
    ZapiszPlik(brama, "nowa brama");
    // A second file, found in gta3.img, which the code comment says is written first.
    z.pliki.emplace_back("landstal.dff", brama);
    const fs::path tors = z.pliki[0].zrodlo;
    EXPECT_THROW(WykonajZamianeModu(gra.Gra(), z, 2.0,
                                    [&](const TPostep& p) {
                                        // Deleting the tors source during the search makes the
                                        // later write into player.img fail.
                                        if (p.etap == TEtap::Szukanie) fs::remove(tors);
                                    }),
                 Blad);
    // Part of the install had already happened before the throw.
    EXPECT_TRUE(CosZamieniono(z.pliki));
    EXPECT_EQ(gra.WpisArchiwum("landstal.dff"), test::ZeraDoSektora("nowa brama"));
    const auto h = CzytajModDat(gra.Gra()).rekordy;
    ASSERT_EQ(h.size(), 1u);
    // The history records just the part that was written, so it can still be undone.
    EXPECT_EQ(h[0].pliki, (std::vector<std::string>{"landstal.dff"}));
    EXPECT_EQ(h[0].wArchiwum, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
}

TEST_F(InstalacjaInnegoModu_, NiczegoNieZnalezionoBezHistorii) {
    const TInnyMod r = ZapiszMod(bib(), 1, "Nic", 0, {"brak.dff"});
    TZamianaModu z = InstalacjaInnegoModu(bib(), r);
    const auto w = WykonajZamianeModu(gra.Gra(), z, 1.0);
    // With nothing replaced, no history record is added.
    EXPECT_FALSE(w.zapisanoHistorie);
    EXPECT_TRUE(CzytajModDat(gra.Gra()).rekordy.empty());
}

TEST_F(InstalacjaInnegoModu_, UcietyModDatCzytanyDoCalychWpisow) {
    UtworzModDat(gra.Gra());
    DopiszModDat(gra.Gra(), "Jeden", {1, 0, 0, 0}, {"a.dff"}, 1.0);
    DopiszModDat(gra.Gra(), "Dwa", {1, 0, 0, 0}, {"b.dff", "c.dff"}, 1.0);
    std::string b = CzytajCalyPlik(gra.Kopie() / "mod.dat");
    // Cutting 10 bytes from the end damages only the second entry.
    ZapiszPlik(gra.Kopie() / "mod.dat", b.substr(0, b.size() - 10));
    const auto w = WczytajZainstalowaneMody(gra.Gra());
    // Whole entries before the cut are kept, and the truncation is reported.
    EXPECT_TRUE(w.niepelny);
    ASSERT_EQ(w.tabela.size(), 1u);
    EXPECT_EQ(w.tabela[0].NazwaModu, "Jeden");
}

} // namespace
} // namespace woz

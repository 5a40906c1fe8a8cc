/*
 * Tests for taking mods into the library: Windows-style file masks and folder searches, finding a
 * vehicle's four data-file lines in texts and data-file fragments, reading a mod folder into what
 * it offers, and adding a vehicle or other mod as a numbered record with its folder. Most tests
 * build a temporary folder with test::ZapiszPlik, read it with WczytajFolderPojazdu or
 * WczytajFolderModu, and either check what was found or pass it to DodajPojazd or DodajInnyMod and
 * check the record and copied files. Paths are compared as UTF-8 text relative to the mod folder,
 * so the expectations stay the same on each platform. The refusal tests also check that the
 * library folder was never created.
 */
#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/intake/DodajMod.h"
#include "core/intake/DodajPojazd.h"
#include "core/intake/SzukajPlikow.h"
#include "core/intake/SzukajWpisow.h"
#include "core/library/RekordPoj.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::U8;
using test::ZapiszPlik;

// Paths below root as UTF-8 text with '/', for comparing lists.
std::vector<std::string> Wzgledne(const std::vector<fs::path>& lista, const fs::path& root) {
    // lexically_relative only compares the path text and does not touch the disk, so
    // /t/mod/sub1/c.dff against root /t/mod gives "sub1/c.dff". generic_u8string gives char8_t, so
    // its bytes are copied into a plain std::string.
    std::vector<std::string> w;
    for (const auto& p : lista) {
        auto u = p.lexically_relative(root).generic_u8string();
        w.emplace_back(u.begin(), u.end());
    }
    return w;
}

std::string Wzgledna(const fs::path& p, const fs::path& root) {
    // An empty path means "nothing found" and maps to "" so it compares with the tables' empty
    // strings. Without this check it would go through lexically_relative.
    return p.empty() ? std::string() : Wzgledne({p}, root).front();
}

// A valid record file numbered n, as an earlier add would have left it.
void ZapiszRekord(const fs::path& biblioteka, int n, const std::string& nazwa = "Mod") {
    // Puts record n on disk directly, without an add, so the library holds numbered records before
    // the test's own add runs.
    TRekordPoj r;
    r.NazwaModu = nazwa;
    r.NazwaGTA = "SULTAN";
    r.FolderModu = FolderModuDla(n, nazwa);
    ZapiszPlik(biblioteka / "Pliki" / (NumerRekordu(n) + ".dat"), BajtyRekorduPoj(r));
}

// Each row is a name, a mask and the expected result. The rows cover case-insensitive matching
// (including Windows-1250 letters), "?" standing for exactly one character, "*.*" and "*readme*.*"
// taking names with no dot, and a literal '*' in the name being matched by the mask's '*'.
TEST(SzukajPlikow, MaskiJakWWindows) {
    struct {
        const char* nazwa;
        const char* maska;
        bool wynik;
    } const tabela[] = {
        {"INFERNUS.DFF", "*.dff", true},
        {"infernus.dff.bak", "*.dff", false},
        {"foto.jpeg", "*.jpg", false},
        {"ReadMe.txt", "*readme*.*", true},
        {"README", "*readme*.*", true}, // ".*" also takes a name without a dot
        {"my_readme_pl.doc", "*readme*.*", true},
        {"read.me", "*readme*.*", false},
        {"noext", "*.*", true},
        {"a.b", "?.?", true},
        {"ab.b", "?.?", false},
        {"\xAF\xF3\xB3w.TXD", "*.txd", true},     // Żółw.TXD
        {"\xAF\xD3\xA3W", "\xBF\xF3\xB3w", true}, // Polish letters without regard to case
        {"a*b.dff", "a*b.dff", true},
    };
    for (const auto& t : tabela) {
        SCOPED_TRACE(std::string(t.nazwa) + " ~ " + t.maska);
        EXPECT_EQ(PasujeDoMaski(t.nazwa, t.maska), t.wynik);
    }
}

TEST(SzukajPlikow, NajpierwPlikiFolderuPotemPodfolderyWglab) {
    TymczasowyFolder t;
    const fs::path f = t / "mod";
    for (const char* p : {"b.dff", "A.DFF", ".ukryty/z.dff", "sub1/c.dff", "sub1/deep/d.dff", "Sub0/e.dff",
                          "katalog.dff/f.dff", "sub1/inny.txd"})
        ZapiszPlik(f / p, "x");
    // The list already holds one path, which shows that the search appends to the list rather than
    // replacing it.
    std::vector<fs::path> lista{t / "wcześniej.dff"};
    // Six .dff files match and one entry was already there, so the returned count is the list's
    // size afterwards: 6 + 1 = 7.
    EXPECT_EQ(SzukajPlikow(f, "*.dff", lista), 7u); // counts what the list held before
    // The earlier entry is dropped so that only the search's own results are compared. The
    // expected order is case-insensitive: the folder's own files first, then each subfolder, with
    // the deeper levels after their parent's files.
    lista.erase(lista.begin());
    // A folder named like a file is searched, never listed; a hidden one is skipped.
    EXPECT_EQ(Wzgledne(lista, f), (std::vector<std::string>{"A.DFF", "b.dff", "katalog.dff/f.dff",
                                                            "Sub0/e.dff", "sub1/c.dff", "sub1/deep/d.dff"}));
    std::vector<fs::path> brak;
    // A folder that does not exist adds nothing and returns 0 instead of throwing.
    EXPECT_EQ(SzukajPlikow(t / "nie ma", "*.dff", brak), 0u);
}

#ifndef _WIN32
// Links (to a file or a folder) and pipes in a mod folder are never taken, followed or opened; the
// search names them. Opening the pipe would hang the test, so reaching the end shows it was not.
TEST(SzukajPlikow, DowiazaniaIPotokiPominieteIZgloszone) {
    TymczasowyFolder t;
    const fs::path f = t / "Landstal";
    ZapiszPlik(f / "Sub/a.txd", "tekstura");
    ZapiszPlik(t / "obcy/ukryty.dff", "spoza folderu");
    ZapiszPlik(t / "haslo", "tajne");
    fs::create_symlink(t / "haslo", f / "landstal.dff");
    fs::create_symlink(t / "haslo", f / "landstal.txd");
    fs::create_symlink(t / "haslo", f / "readme.txt");
    fs::create_directory_symlink(t / "obcy", f / "Link");
    // The pipe is named .dff so it matches the model mask. A search that opened it would block
    // here.
    ASSERT_EQ(mkfifo((f / "Sub/rura.dff").c_str(), 0600), 0);

    // The skipped entries come out in case-insensitive name order, with "Link" between
    // "landstal.txd" and "readme.txt". Each gives its relative name and a reason.
    const std::vector<std::string> pominiete = {"landstal.dff: dowiązanie", "landstal.txd: dowiązanie",
                                                "Link: dowiązanie", "readme.txt: dowiązanie",
                                                "Sub/rura.dff: potok (FIFO)"};
    // generic_string makes "Sub/rura.dff" use '/' on each platform before it is compared.
    auto opis = [](const std::vector<TPominietyWpis>& w) {
        std::vector<std::string> o;
        for (const auto& p : w)
            o.push_back(fs::path(p.nazwa).generic_string() + ": " + p.powod);
        return o;
    };
    const TFolderPojazdu pojazd = WczytajFolderPojazdu(f);
    EXPECT_EQ(opis(pojazd.pominiete), pominiete);
    // The model, the three link targets and the read-me were all links, so none of them is found.
    // Only the real texture in Sub is found.
    EXPECT_TRUE(pojazd.plikDFF.empty());
    EXPECT_EQ(Wzgledna(pojazd.plikTXD, f), "Sub/a.txd");
    EXPECT_TRUE(pojazd.inne.empty());
    EXPECT_TRUE(pojazd.readme.empty());
    const TFolderModu mod = WczytajFolderModu(f);
    EXPECT_EQ(opis(mod.pominiete), pominiete);
    ASSERT_EQ(mod.txd.size(), 1u);
    EXPECT_TRUE(mod.dff.empty());

    // A link handed over anyway (the dialog's list was made before it appeared) is not copied.
    TNowyPojazd n = NowyPojazd(pojazd);
    n.plikDFF = f / "landstal.dff";
    const auto w = DodajPojazd(t / "lib", 0, pojazd);
    TRekordPoj r;
    r.NazwaGTA = n.NazwaGTA;
    std::vector<std::string> problemy;
    fs::create_directories(t / "kopia/Inne");
    // Copying by hand into a separate folder reports the link as one problem instead of following
    // it.
    KopiujPlikiPojazdu(n, t / "kopia", r, problemy);
    ASSERT_EQ(problemy.size(), 1u);
    EXPECT_NE(problemy[0].find("dowiązanie"), std::string::npos);
    // The texture is saved as the GTA name plus ".TXD". Here that name is "A", taken from
    // Sub/a.txd. The direct copy and the full add leave the same files, with no model in either.
    EXPECT_EQ(test::PlikiWFolderze(t / "kopia"), (std::vector<std::string>{"A.TXD", "Inne"}));
    EXPECT_EQ(test::PlikiWFolderze(t / "lib/Pliki" / w.rekord.FolderModu),
              (std::vector<std::string>{"A.TXD", "Inne"}));
}
#endif

// Each row is a colour line before and after tidying. Tidying trims spaces, writes one space
// before each pair of numbers, drops leading zeros ("007,01" becomes "7,1"), cuts a "#" comment
// and drops an unpaired last number ("52,39, 9" becomes "52,39").
TEST(SzukajWpisow, UporzadkujKolory) {
    struct {
        const char* linia;
        const char* wynik;
    } const tabela[] = {
        {"infernus, 12,1,  64 ,1", "infernus, 12,1, 64,1"},
        {"sultan, 52,39, 9", "sultan, 52,39"}, // an unpaired last number is dropped
        {"Sultan,52 ,39,\t9 ,39", "Sultan, 52,39, 9,39"},
        {"bf400, 1,1 # 7", "bf400, 1,1"},
        {"sultan, 007,01", "sultan, 7,1"},
        {"sultan", "sultan"},
    };
    for (const auto& t : tabela) {
        SCOPED_TRACE(t.linia);
        EXPECT_EQ(UporzadkujKolory(t.linia), t.wynik);
    }
}

// The four expected strings are in the order IDE, CFG, CC, CM, as the first row shows. Each row
// gives the lines searched for "SULTAN" and the entries before and after the search.
TEST(SzukajWpisow, RegulyCzterechPlikow) {
    const std::string ide =
        "560, sultan, sultan, car, SULTAN, SULTAN, null, normal, 10, 0, 0, -1, 0.7, 0.7, 2";
    const std::string cfg = "SULTAN 1400.0 3400.0 2.4 0.0 0.1 -0.1 75";
    struct {
        const char* opis;
        std::vector<std::string> linie;
        TWpisyPojazdu przed, po;
    } const tabela[] = {
        {"three lines of the read-me",
         {"Sultan tuning", ide, "sultan, 52,39, 9,39, 17,1", cfg, ide},
         {},
         {ide, cfg, "sultan, 52,39, 9,39, 17,1", ""}},
        {"odd carcols line", {"sultan, 52,39, 9"}, {}, {"", "", "sultan, 52,39", ""}},
        {"carmods line is no carcols line",
         {"sultan, exh_a_s, exh_c_s", "SULTAN, 1,1"},
         {},
         {"", "", "SULTAN, 1,1", "sultan, exh_a_s, exh_c_s"}},
        {"handling with tabs after one space, a comment and a comma line",
         {"; sultan by someone", "SULTAN  1400.0\t3400.0", "sultan 1,2"},
         {},
         {"", "SULTAN  1400.0\t3400.0", "", ""}},
        {"no match keeps what was there", {"sultan is fast"}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"a prose line is no handling line",
         {"Sultan by me", "SULTAN -1.5 2"},
         {},
         {"", "SULTAN -1.5 2", "", ""}},
        {"the first matching line wins",
         {"411, sultan, x", "412, sultan, y", "sultan, 1,1", "sultan, 2,2"},
         {},
         {"411, sultan, x", "", "sultan, 1,1", ""}},
    };
    // A line is classified by its shape. A number and then the name gives an IDE line. The name
    // and then pairs of numbers gives a colour line. The name and then words gives a carmods line.
    // The name, whitespace and numbers gives a handling line. Later matches never replace an
    // earlier one, and a row with no match keeps what it had.
    for (const auto& t : tabela) {
        SCOPED_TRACE(t.opis);
        TWpisyPojazdu w = t.przed;
        SzukajWpisowWLiniach("SULTAN", t.linie, w);
        EXPECT_EQ(w.WpisIDE, t.po.WpisIDE);
        EXPECT_EQ(w.WpisCFG, t.po.WpisCFG);
        EXPECT_EQ(w.WpisCC, t.po.WpisCC);
        EXPECT_EQ(w.WpisCM, t.po.WpisCM);
    }
}

TEST(SzukajWpisow, LinieGryStockZnajdujaSieWszystkie) {
    std::vector<std::string> linie;
    for (const char* plik : {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"})
        for (auto& l : WczytajLinie(test::KatalogStock() / plik))
            linie.push_back(std::move(l));
    TWpisyPojazdu w;
    // The lines of all four stock files are searched together, which checks that each kind is
    // taken only from lines of its own shape.
    SzukajWpisowWLiniach("infernus", linie, w);
    EXPECT_TRUE(w.WpisIDE.starts_with("411, \tinfernus, \tinfernus, \tcar")) << w.WpisIDE;
    EXPECT_TRUE(w.WpisCFG.starts_with("INFERNUS     1400.0    2725.3")) << w.WpisCFG;
    EXPECT_EQ(w.WpisCC, "infernus, 12,1, 64,1, 123,1, 116,1, 112,1, 106,1, 80,1, 75,1");
    EXPECT_EQ(w.WpisCM, "infernus, nto_b_s, nto_b_l, nto_b_tw");
}

TEST(SzukajWpisow, PlikTekstowyCzytanyJakoBajty) {
    TymczasowyFolder t;
    // The text uses a lone "\r", an empty line and "\r\n" as breaks. The IDE line after the bare
    // "\r" is still found, so each of the three ends a line.
    ZapiszPlik(t / "opis.txt", "Sultan \xBF\xF3\xB3ty\r560, sultan, sultan, car\n\nsultan, 1,2, 3,4\r\n");
    TWpisyPojazdu w;
    EXPECT_TRUE(SzukajWpisow("sultan", t / "opis.txt", w));
    EXPECT_EQ(w.WpisIDE, "560, sultan, sultan, car");
    EXPECT_EQ(w.WpisCC, "sultan, 1,2, 3,4");
    // A file that does not exist gives false.
    EXPECT_FALSE(SzukajWpisow("sultan", t / "brak.txt", w));
}

// One folder case: the files to create, the expected GTA name, and the expected model, texture,
// read-me, screenshots and extra files relative to the folder ("" or empty for none).
struct TPrzypadekFolderu {
    const char* opis;
    std::vector<std::string> pliki;
    std::string nazwaGTA, dff, txd, readme;
    std::vector<std::string> zrzuty, inne;
};

TEST(WczytajFolderPojazdu, CoZnajdujeWFolderzeModu) {
    const TPrzypadekFolderu tabela[] = {
        {"Infernus GT",
         {"infernus.dff", "infernus.txd", "Readme.txt", "zdjecia/foto.jpg"},
         "INFERNUS",
         "infernus.dff",
         "infernus.txd",
         "Readme.txt",
         {"zdjecia/foto.jpg"},
         {}},
        {"two model files",
         {"infernus.dff", "infernus_alt.dff", "infernus.txd"},
         "INFERNUS",
         "infernus.dff",
         "infernus.txd",
         "",
         {},
         {"infernus_alt.dff"}},
        {"one model and three textures",
         {"Sultan.dff", "sultan.txd", "sultan_a.txd", "extra/sultan_b.txd"},
         "SULTAN",
         "Sultan.dff",
         "sultan.txd",
         "",
         {},
         {"sultan_a.txd", "extra/sultan_b.txd"}},
        {"only sultan.txd", {"sultan.txd"}, "SULTAN", "", "sultan.txd", "", {}, {}},
        {"model name up to its first dot", {"bf400.v2.dff"}, "BF400", "bf400.v2.dff", "", "", {}, {}},
        {"bitmaps, then JPEG files, then PNG files",
         {"x.dff", "e.png", "b.jpg", "a.bmp", "sub/c.BMP", "sub/d.jpeg", "sub/f.PNG", "g.gif"},
         "X",
         "x.dff",
         "",
         "",
         {"a.bmp", "sub/c.BMP", "b.jpg", "sub/d.jpeg", "e.png", "sub/f.PNG"},
         {}},
        {"no model or texture: only the name", {"readme.txt", "foto.jpg"}, "", "", "", "", {}, {}},
    };
    // In these cases the GTA name is the model's name up to its first dot, upper-cased
    // ("bf400.v2.dff" gives "BF400"), or the texture's when there is no model. The first model and
    // texture in name order are chosen and the rest become extra files. Screenshots are ordered
    // bitmaps, then JPEG, then PNG. A .gif is ignored.
    for (const auto& c : tabela) {
        SCOPED_TRACE(c.opis);
        TymczasowyFolder t;
        const fs::path f = t / c.opis;
        fs::create_directories(f);
        for (const auto& p : c.pliki)
            ZapiszPlik(f / p, p);
        // With the separator kept, the path's filename() would be empty, so the vehicle's name
        // could not come from the folder's name.
        const TFolderPojazdu d = WczytajFolderPojazdu(f / ""); // a trailing separator is dropped
        EXPECT_EQ(d.NazwaPoj, c.opis);
        EXPECT_EQ(d.NazwaGTA, c.nazwaGTA);
        EXPECT_EQ(Wzgledna(d.plikDFF, f), c.dff);
        EXPECT_EQ(Wzgledna(d.plikTXD, f), c.txd);
        EXPECT_EQ(Wzgledna(d.readme, f), c.readme);
        std::vector<fs::path> zrzuty, inne;
        for (const auto& z : d.zrzuty) {
            // Everything found starts ticked, so an add with no changes in the dialog takes all of
            // it.
            EXPECT_TRUE(z.zaznaczony);
            zrzuty.push_back(z.sciezka);
        }
        for (const auto& z : d.inne) {
            EXPECT_TRUE(z.zaznaczony);
            inne.push_back(z.sciezka);
        }
        EXPECT_EQ(Wzgledne(zrzuty, f), c.zrzuty);
        EXPECT_EQ(Wzgledne(inne, f), c.inne);
    }
}

// autor.txt has only prose, so opis.txt is the first text that gives entries. zz.txt's IDE line is
// not used, and the carmods entry that opis.txt lacks stays empty. All entries come from that one
// file.
TEST(WczytajFolderPojazdu, WpisyZPierwszegoPlikuKtoryJeMa) {
    TymczasowyFolder t;
    const fs::path f = t / "Sultan";
    ZapiszPlik(f / "sultan.dff", "m");
    ZapiszPlik(f / "autor.txt", "Sultan by me\r\n");
    ZapiszPlik(f / "opis.txt",
               "560, sultan, sultan, car, SULTAN, SULTAN, null, normal, 10, 0, 0, -1, 0.7, 0.7, 2\r\n"
               "sultan, 52,39, 9,39, 17,1\r\n"
               "SULTAN 1400.0 3400.0 2.4\r\n");
    ZapiszPlik(f / "zz.txt", "561, sultan, inny\r\n");
    const TFolderPojazdu d = WczytajFolderPojazdu(f);
    EXPECT_EQ(d.wpisy.WpisIDE,
              "560, sultan, sultan, car, SULTAN, SULTAN, null, normal, 10, 0, 0, -1, 0.7, 0.7, 2");
    EXPECT_EQ(d.wpisy.WpisCC, "sultan, 52,39, 9,39, 17,1");
    EXPECT_EQ(d.wpisy.WpisCFG, "SULTAN 1400.0 3400.0 2.4");
    EXPECT_EQ(d.wpisy.WpisCM, "");
    EXPECT_EQ(d.plikWpisow, f / "opis.txt");
    // Reading a folder that does not exist throws instead of returning an empty result.
    EXPECT_THROW(WczytajFolderPojazdu(t / "nie ma"), Blad);
}

// The rows show three rules. A file with a read-me name (in either language, any case, .txt or
// .nfo, even in a subfolder) beats any other text. Otherwise the first text is taken, with the
// folder's own texts before its subfolders'. Only .txt and .nfo count as texts. All three readers
// must pick the same file.
TEST(ZnajdzReadme, NazwaCzytajWygrywaInaczejPierwszyTekst) {
    const struct {
        const char* opis;
        std::vector<std::string> pliki;
        std::string readme;
    } tabela[] = {
        {"Polish name wins over an earlier text", {"autor.txt", "Przeczytaj.txt"}, "Przeczytaj.txt"},
        {"capitals, .nfo, in a subfolder", {"info.nfo", "docs/CZYTAJ.NFO"}, "docs/CZYTAJ.NFO"},
        {"English name below a plain text", {"opis.txt", "pl/readme.txt"}, "pl/readme.txt"},
        {"no read-me name: the first text, .nfo too", {"b.txt", "a.nfo"}, "a.nfo"},
        {"the folder's texts before its subfolders'", {"a/a.txt", "z.txt"}, "z.txt"},
        {"only .txt and .nfo are texts", {"readme.doc", "README", "readme.html", "uwagi.TXT"}, "uwagi.TXT"},
        {"no text at all", {"x.dff", "x.jpg"}, ""},
    };
    for (const auto& c : tabela) {
        SCOPED_TRACE(c.opis);
        TymczasowyFolder t;
        ZapiszPlik(t / "x.dff", "m");
        for (const auto& p : c.pliki)
            ZapiszPlik(t / p, "tekst");
        EXPECT_EQ(Wzgledna(ZnajdzReadme(t()), t()), c.readme);
        EXPECT_EQ(Wzgledna(WczytajFolderPojazdu(t()).readme, t()), c.readme);
        EXPECT_EQ(Wzgledna(WczytajFolderModu(t()).readme, t()), c.readme);
    }
}

// The lines of a vehicle whose name has a Polish letter, saved by every editor a modder may use.
TEST(WczytajFolderPojazdu, WpisyZTekstuWKazdymKodowaniu) {
    // The same lines are saved in five encodings, and each must give the same entries in the
    // program's Windows-1250 bytes. The first row leaves out the prose line, so the byte-order
    // mark sits right before the IDE line and must not become part of it.
    const std::u16string tekst = u"Żuk na sterydach\r\n500, żuk, żuk, car\r\nŻUK 1400.0 3000.0 2.0\r\n"
                                 u"żuk, 1,2, 3,4\r\nżuk, nto_b_l\r\n";
    const std::string utf8 = "Żuk na sterydach\r\n500, żuk, żuk, car\r\nŻUK 1400.0 3000.0 2.0\r\n"
                             "żuk, 1,2, 3,4\r\nżuk, nto_b_l\r\n";
    const struct {
        const char* opis;
        const char* plik;
        std::string bajty;
    } tabela[] = {
        {"UTF-8 with a mark, the line first", "opis.txt",
         "\xEF\xBB\xBF"
         "500, żuk, żuk, car\r\nŻUK 1400.0 3000.0 2.0\r\nżuk, 1,2, 3,4\r\nżuk, nto_b_l\r\n"},
        {"UTF-8", "opis.txt", utf8},
        {"UTF-16 LE read-me", "Przeczytaj.txt", test::Utf16(tekst, true)},
        {"UTF-16 BE .nfo", "zuk.nfo", test::Utf16(tekst, false)},
        {"Windows-1250", "opis.txt", Cp1250ZUtf8(utf8)},
    };
    for (const auto& c : tabela) {
        SCOPED_TRACE(c.opis);
        TymczasowyFolder t;
        ZapiszPlik(t() / U8("żuk.dff"), "m");
        ZapiszPlik(t / c.plik, c.bajty);
        const TFolderPojazdu d = WczytajFolderPojazdu(t());
        EXPECT_EQ(d.wpisy.WpisIDE, "500, \xBFuk, \xBFuk, car");
        EXPECT_EQ(d.wpisy.WpisCFG, "\xAFUK 1400.0 3000.0 2.0");
        EXPECT_EQ(d.wpisy.WpisCC, "\xBFuk, 1,2, 3,4");
        EXPECT_EQ(d.wpisy.WpisCM, "\xBFuk, nto_b_l");
        // plikWpisow names the text that gave the entries, whichever of the two file names it has.
        EXPECT_EQ(d.plikWpisow, t / c.plik);
    }
}

// Mods made for a loader bring their lines as fragments of the four data files; each fragment
// gives its own entry only, before any text, and a text fills what the fragments lack.
TEST(WczytajFolderPojazdu, WpisyZFragmentowPlikowDanych) {
    // The read-me has an IDE line and a handling line of its own. Because the fragments come
    // first, those two lines are not used, and the read-me fills only the colour entry.
    TymczasowyFolder t;
    ZapiszPlik(t / "infernus.dff", "m");
    ZapiszPlik(t / "readme.txt", "411, infernus, stary, car\r\ninfernus, 5,6\r\nINFERNUS 1.0\r\n");
    // The folder is named "Data" here and "data" for carmods.dat, so folder-name case does not
    // matter. Each fragment gives only its own kind: the "#" comment and the landstal line are
    // passed over, and the colour-shaped line in vehicles.ide is ignored.
    ZapiszPlik(t / "Data" / "Vehicles.IDE",
               "# infernus\r\n400, landstal, landstal, car\r\n411, infernus, infernus, car, INFERNUS\r\n"
               "infernus, 1,2\r\n");
    ZapiszPlik(t / "Data" / "HANDLING.CFG", "\xEF\xBB\xBFINFERNUS 1400.0 2725.3 1.5\r\n");
    ZapiszPlik(t / "data" / "carmods.dat",
               test::Utf16(u"mods\r\ninfernus, nto_b_s, nto_b_l\r\nend\r\n", true));
    const TFolderPojazdu d = WczytajFolderPojazdu(t());
    EXPECT_EQ(d.wpisy.WpisIDE, "411, infernus, infernus, car, INFERNUS");
    EXPECT_EQ(d.wpisy.WpisCFG, "INFERNUS 1400.0 2725.3 1.5");
    EXPECT_EQ(d.wpisy.WpisCM, "infernus, nto_b_s, nto_b_l");
    EXPECT_EQ(d.wpisy.WpisCC, "infernus, 5,6"); // not the colour line in vehicles.ide
    // The first fragment that gave an entry is named as the source.
    EXPECT_EQ(Wzgledna(d.plikWpisow, t()), "Data/Vehicles.IDE");
}

// lib is only a path inside the temporary folder. No add creates it until the add writes
// something, which lets the refusal tests check that it still does not exist.
class DodajPojazdTest : public ::testing::Test {
  protected:
    TymczasowyFolder t;
    fs::path lib = t / "lib";
    fs::path Pliki(const std::string& u8) const { return lib / "Pliki" / U8(u8); }
};

TEST_F(DodajPojazdTest, InfernusGTJakoDwunastyMod) {
    for (int n = 1; n <= 11; ++n)
        ZapiszRekord(lib, n);
    const fs::path f = t / "Mody" / "Infernus GT";
    for (const char* p : {"infernus.dff", "infernus.txd", "Readme.txt", "zdjecia/foto.jpg"})
        ZapiszPlik(f / p, p);

    // The 11 records already listed are passed in, and the new record is given the next number,
    // 12.
    const TWynikDodania w = DodajPojazd(lib, 11, WczytajFolderPojazdu(f));
    EXPECT_EQ(w.numer, 12);
    EXPECT_TRUE(w.nieskopiowane.empty());
    EXPECT_TRUE(w.odlozony.empty());
    const TRekordPoj r = CzytajRekordPoj(Pliki("012.dat"));
    EXPECT_EQ(r, w.rekord);
    EXPECT_EQ(r.NazwaModu, "Infernus GT");
    EXPECT_EQ(r.NazwaGTA, "INFERNUS");
    // The folder name is the three-digit number, "_", and the first six letters of the mod's name:
    // "Infernus GT" gives "012_Infern".
    EXPECT_EQ(r.FolderModu, "012_Infern");
    EXPECT_EQ(r.JestDFF, 1);
    EXPECT_EQ(r.JestTXD, 1);
    EXPECT_EQ(r.IloscZrzutow, 1);
    EXPECT_EQ(r.OcenaWyglad + r.OcenaJazda + r.Rezerwa, 0);
    // The copied files are renamed: the model and texture to the GTA name, the read-me to
    // ReadMe.txt, and each screenshot to scr_N with its own extension.
    EXPECT_EQ(CzytajCalyPlik(Pliki("012_Infern/INFERNUS.dff")), "infernus.dff");
    EXPECT_EQ(CzytajCalyPlik(Pliki("012_Infern/INFERNUS.TXD")), "infernus.txd");
    EXPECT_EQ(CzytajCalyPlik(Pliki("012_Infern/ReadMe.txt")), "Readme.txt");
    EXPECT_EQ(CzytajCalyPlik(Pliki("012_Infern/scr_1.jpg")), "zdjecia/foto.jpg");
    EXPECT_TRUE(fs::is_directory(Pliki("012_Infern/Inne")));
    EXPECT_TRUE(fs::is_empty(Pliki("012_Infern/Inne")));
}

TEST_F(DodajPojazdTest, WyboryOknaTrafiajaDoRekordu) {
    const fs::path f = t / "Sultan";
    for (const char* p : {"sultan.dff", "sultan.txd", "sultan_a.txd", "x/sultan_b.txd"})
        ZapiszPlik(f / p, p);
    for (int i = 1; i <= 6; ++i) {
        ZapiszPlik(f / ("b" + std::to_string(i) + ".bmp"), "bmp" + std::to_string(i));
        ZapiszPlik(f / ("j" + std::to_string(i) + ".jpg"), "jpg" + std::to_string(i));
    }
    TFolderPojazdu d = WczytajFolderPojazdu(f);
    ASSERT_EQ(d.zrzuty.size(), 12u);
    ASSERT_EQ(d.inne.size(), 2u);
    d.NazwaPoj = "Sultan RS";
    d.wpisy.WpisIDE = "560, sultan, sultan, car, SULTAN, SULTAN, null, normal, 10, 0, 0, -1, 0.7, 0.7, 2";
    d.wpisy.WpisCM = "sultan, exh_a_s";
    // The handling text is made longer than the record field so that the cut to 256 bytes can be
    // checked.
    d.wpisy.WpisCFG = std::string(300, 'h'); // cut to the field's 256 bytes

    TWynikDodania w = DodajPojazd(lib, 0, d);
    ASSERT_EQ(w.numer, 1);
    TRekordPoj r = CzytajRekordPoj(Pliki("001.dat"));
    EXPECT_EQ(r.IloscZrzutow, 12);
    EXPECT_EQ(r.WpisIDE, d.wpisy.WpisIDE);
    EXPECT_EQ(r.WpisCM, "sultan, exh_a_s");
    EXPECT_EQ(r.WpisCFG, std::string(256, 'h'));
    // Bitmaps come before JPEG files, so the six bitmaps are scr_1 to scr_6 and the JPEG files
    // continue at scr_7 to scr_12.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(CzytajCalyPlik(Pliki("001_Sultan/scr_" + std::to_string(i) + ".bmp")),
                  "bmp" + std::to_string(i));
        EXPECT_EQ(CzytajCalyPlik(Pliki("001_Sultan/scr_" + std::to_string(i + 6) + ".jpg")),
                  "jpg" + std::to_string(i));
    }
    // Extra files go into Inne with their position as a prefix and lose their subfolder path.
    EXPECT_EQ(CzytajCalyPlik(Pliki("001_Sultan/Inne/1_sultan_a.txd")), "sultan_a.txd");
    EXPECT_EQ(CzytajCalyPlik(Pliki("001_Sultan/Inne/2_sultan_b.txd")), "x/sultan_b.txd");

    // Unticked screenshots and further files stay behind; the numbering has no gap.
    d.zrzuty[0].zaznaczony = false;
    // Screenshot 7 is the second JPEG file (six bitmaps come first). With b1.bmp and j2.jpg
    // unticked, the five bitmaps b2 to b6 become scr_1 to scr_5, j1 becomes scr_6, j3 becomes
    // scr_7, and the last one is scr_10.
    d.zrzuty[7].zaznaczony = false;
    d.inne[0].zaznaczony = false;
    w = DodajPojazd(lib, 1, d);
    ASSERT_EQ(w.numer, 2);
    EXPECT_EQ(w.rekord.IloscZrzutow, 10);
    EXPECT_EQ(CzytajCalyPlik(Pliki("002_Sultan/scr_1.bmp")), "bmp2");
    EXPECT_EQ(CzytajCalyPlik(Pliki("002_Sultan/scr_6.jpg")), "jpg1");
    EXPECT_EQ(CzytajCalyPlik(Pliki("002_Sultan/scr_7.jpg")), "jpg3");
    EXPECT_FALSE(fs::exists(Pliki("002_Sultan/scr_11.jpg")));
    EXPECT_EQ(CzytajCalyPlik(Pliki("002_Sultan/Inne/1_sultan_b.txd")), "x/sultan_b.txd");
}

TEST_F(DodajPojazdTest, TylkoTeksturaINazwaBezLiterLacinskich) {
    const fs::path f = t / "Żółw 2";
    ZapiszPlik(f / "sultan.txd", "t");
    const TWynikDodania w = DodajPojazd(lib, 0, WczytajFolderPojazdu(f));
    EXPECT_EQ(w.rekord.NazwaModu, "\xAF\xF3\xB3w 2"); // Windows-1250
    // Only the ASCII letters of the name are used. "Żółw 2" keeps just "w", and the space and the
    // digit are dropped as well.
    EXPECT_EQ(w.rekord.FolderModu, "001_w");
    EXPECT_EQ(w.rekord.NazwaGTA, "SULTAN");
    EXPECT_EQ(w.rekord.JestDFF, 0);
    EXPECT_EQ(w.rekord.JestTXD, 1);
    EXPECT_EQ(CzytajCalyPlik(Pliki("001_w/SULTAN.TXD")), "t");
}

TEST_F(DodajPojazdTest, ZajetyNumerNieGinie) {
    const fs::path f = t / "Infernus";
    ZapiszPlik(f / "infernus.dff", "m");
    // An unlisted file under the new number is moved aside, not overwritten.
    ZapiszRekord(lib, 1);
    ZapiszPlik(Pliki("002.dat"), "uszkodzony");
    // With one listed record, the new one is 2. The file already there under that number is not
    // one of the listed records.
    TWynikDodania w = DodajPojazd(lib, 1, WczytajFolderPojazdu(f));
    EXPECT_EQ(w.numer, 2);
    EXPECT_EQ(w.odlozony, Pliki("002.dat.bak"));
    EXPECT_EQ(CzytajCalyPlik(Pliki("002.dat.bak")), "uszkodzony");
    EXPECT_EQ(CzytajRekordPoj(Pliki("002.dat")).NazwaModu, "Infernus");

    // A listed record under N+1 (a gap lower down) keeps its number; the new mod fills the gap.
    ZapiszRekord(lib, 3, "Trzeci");
    fs::remove(Pliki("002.dat"));
    const std::string trzeci = CzytajCalyPlik(Pliki("003.dat"));
    w = DodajPojazd(lib, 2, WczytajFolderPojazdu(f));
    EXPECT_EQ(w.numer, 2);
    EXPECT_TRUE(w.odlozony.empty());
    EXPECT_EQ(CzytajCalyPlik(Pliki("003.dat")), trzeci);
    // With three listed records and 004.dat free, the next number is 4.
    EXPECT_EQ(NumerNowegoRekordu(lib, 3), 4);
}

// Each bad input must throw before anything is written: the record limit, an empty name, a GTA
// name with a '?' or "..", and a vehicle with nothing to install.
TEST_F(DodajPojazdTest, OdmowaPrzedJakimkolwiekZapisem) {
    const fs::path f = t / "Infernus";
    ZapiszPlik(f / "infernus.dff", "m");
    const TFolderPojazdu d = WczytajFolderPojazdu(f);
    try {
        DodajPojazd(lib, 999, d);
        FAIL() << "a 1000th record was accepted";
    } catch (const Blad& b) {
        // The message is checked for the limit's wording, so a different refusal cannot pass for
        // this one.
        EXPECT_NE(b.Powod().find("999 modów"), std::string::npos) << b.Powod();
    }
    TFolderPojazdu bezNazwy = d;
    bezNazwy.NazwaPoj.clear();
    EXPECT_THROW(DodajPojazd(lib, 0, bezNazwy), Blad);
    TFolderPojazdu zlaNazwaPliku = d;
    zlaNazwaPliku.NazwaGTA = "A?B"; // from a file name outside the code page
    EXPECT_THROW(DodajPojazd(lib, 0, zlaNazwaPliku), Blad);
    zlaNazwaPliku.NazwaGTA = "..";
    EXPECT_THROW(DodajPojazd(lib, 0, zlaNazwaPliku), Blad);
    // No model, no texture and only blank data lines: nothing to install.
    TFolderPojazdu nicDoInstalowania = d;
    nicDoInstalowania.plikDFF.clear();
    // These entries hold only whitespace and line breaks, so they count as empty, just as they do
    // in PojazdMaCoInstalowac.
    nicDoInstalowania.wpisy = {" ", "", "\t", "\r\n"};
    EXPECT_THROW(DodajPojazd(lib, 0, nicDoInstalowania), Blad);
    EXPECT_FALSE(fs::exists(lib));
}

TEST(PojazdMaCoInstalowac, ModelTeksturaLubWpis) {
    EXPECT_FALSE(PojazdMaCoInstalowac({}));
    TNowyPojazd n;
    n.WpisIDE = n.WpisCC = " \t";
    n.readme = "ReadMe.txt";
    n.zrzuty = {"scr.jpg"};
    EXPECT_FALSE(PojazdMaCoInstalowac(n)); // a read-me and pictures install nothing
    // Each lambda sets one field on a fresh copy of the empty vehicle, so each of the six fields
    // is shown to be enough alone.
    for (auto ustaw : std::vector<std::function<void(TNowyPojazd&)>>{
             [](TNowyPojazd& p) { p.plikDFF = "a.dff"; }, [](TNowyPojazd& p) { p.plikTXD = "a.txd"; },
             [](TNowyPojazd& p) { p.WpisIDE = "400, a"; }, [](TNowyPojazd& p) { p.WpisCFG = "A 1"; },
             [](TNowyPojazd& p) { p.WpisCC = "a, 1,1"; }, [](TNowyPojazd& p) { p.WpisCM = "a, x"; }}) {
        TNowyPojazd m = n;
        ustaw(m);
        EXPECT_TRUE(PojazdMaCoInstalowac(m));
    }
}

// A model or texture file past the largest archive entry could never be installed: both kinds of
// add refuse it by name before anything is written. The file is sparse: it takes no disk.
TEST_F(DodajPojazdTest, PlikWiekszyNizWpisArchiwumOdrzucony) {
    // This is one byte past the most an archive entry can hold with 2048-byte sectors, so the size
    // check fails by the smallest possible margin.
    const std::uintmax_t zaDuzy = kMaksSektorowWpisu * 2048 + 1;
    for (const char* plik : {"infernus.dff", "infernus.txd"}) {
        SCOPED_TRACE(plik);
        TymczasowyFolder z;
        ZapiszPlik(z / "infernus.dff", "m");
        ZapiszPlik(z / "infernus.txd", "t");
        fs::resize_file(z / plik, zaDuzy);
        const TFolderPojazdu d = WczytajFolderPojazdu(z());
        TFolderModu m = WczytajFolderModu(z());
        // The vehicle add and the other-mod add are run on the same folder. Each must name the
        // oversized file itself in Sciezka, whichever of the two files it is.
        for (int rodzaj = 0; rodzaj < 2; ++rodzaj) {
            try {
                if (rodzaj == 0)
                    DodajPojazd(lib, 0, d);
                else
                    DodajInnyMod(lib, 0, m, 0);
                FAIL() << "a file too large for the archive was taken";
            } catch (const Blad& b) {
                EXPECT_EQ(b.Sciezka(), z / plik);
                EXPECT_NE(b.Powod().find("65535 sektorów"), std::string::npos) << b.Powod();
            }
        }
    }
    EXPECT_FALSE(fs::exists(lib));
}

// A read-me saved in UTF-16 or UTF-8 is kept in the library in the program's code page.
TEST_F(DodajPojazdTest, ReadmeZapisanyWWindows1250) {
    const std::string cp = "Zrzuty w \xBF\xF3\xB3tym kolorze\r\n"; // żółtym
    // The three inputs are UTF-16 LE, UTF-8 with a mark, and bytes already in the code page. All
    // of them must end up as the same code-page bytes.
    for (const auto& bajty : {test::Utf16(u"Zrzuty w żółtym kolorze\r\n", true),
                              std::string("\xEF\xBB\xBFZrzuty w żółtym kolorze\r\n"), cp}) {
        TymczasowyFolder z;
        ZapiszPlik(z / "infernus.dff", "m");
        ZapiszPlik(z / "Przeczytaj.txt", bajty);
        ZapiszPlik(z / "zrzut.png", "png");
        const TWynikDodania w = DodajPojazd(lib, 0, WczytajFolderPojazdu(z()));
        EXPECT_TRUE(w.nieskopiowane.empty());
        const fs::path folder = lib / "Pliki" / U8(w.rekord.FolderModu);
        EXPECT_EQ(CzytajCalyPlik(folder / "ReadMe.txt"), cp);
        EXPECT_EQ(CzytajCalyPlik(folder / "scr_1.png"), "png");
        TFolderModu m = WczytajFolderModu(z());
        // The other-mod add also turns its read-me into the code page, in that kind's own folder.
        const TWynikDodaniaModu wm = DodajInnyMod(lib, 0, m, 0);
        EXPECT_EQ(
            CzytajCalyPlik(SciezkaFolderuModu(lib, TRodzajModow::Inne, wm.rekord.FolderModu) / "ReadMe.txt"),
            cp);
        // The library is removed after each round so the next round again starts from number 1.
        fs::remove_all(lib);
    }
}

TEST_F(DodajPojazdTest, PolskieNazwySpacjeIGlebokieFolderyBezStrat) {
    const fs::path f = t / "Mój Żuk – wersja 2";
    const std::vector<std::pair<std::string, std::string>> pliki = {
        {"modele/żuk.dff", "model żuka"},
        {"modele/tekstury/żuk.txd", "tekstury"},
        {"Przeczytaj README ąę.txt", "czytaj mnie"},
        {"Zdjęcia z gry/ujęcie 1.jpg", "jpg 1"},
        {"Zdjęcia z gry/głęboko/jeszcze głębiej/ujęcie ś 2.BMP", "bmp 2"},
        {"zapas/b c/ą ę/ł/ń/tekstury dodatkowe ść.txd", "dodatkowe"},
        {"zapas/b c/ą ę/ł/ñ inny alfabet.txd", "ñ"}, // outside Windows-1250: the name must survive as is
        {"opis/wpisy ŻUKA.txt", "500, \xBF"
                                "uk, \xBF"
                                "uk, car\r\n\xBF"
                                "uk, 1,2\r\n"}, // Windows-1250
    };
    for (const auto& [p, d] : pliki)
        ZapiszPlik(f / U8(p), d);

    const TFolderPojazdu d = WczytajFolderPojazdu(f);
    EXPECT_EQ(d.NazwaGTA, "\xAF"
                          "UK"); // ŻUK
    EXPECT_EQ(d.wpisy.WpisIDE, "500, \xBF"
                               "uk, \xBF"
                               "uk, car");
    EXPECT_EQ(d.wpisy.WpisCC, "\xBF"
                              "uk, 1,2");
    const TWynikDodania w = DodajPojazd(lib, 0, d);
    // front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(w.nieskopiowane.empty()) << w.nieskopiowane.front();
    EXPECT_EQ(w.rekord.NazwaModu, "M\xF3j \xAFuk \x96 wersja 2");
    // The first six ASCII letters of "Mój Żuk – wersja 2" are M, j, u, k, w, e. The Polish
    // letters, the spaces and the dash are passed over.
    EXPECT_EQ(w.rekord.FolderModu, "001_Mjukwe");
    EXPECT_EQ(w.rekord.IloscZrzutow, 2);
    const fs::path m = Pliki("001_Mjukwe");
    EXPECT_EQ(CzytajCalyPlik(m / U8("ŻUK.dff")), "model żuka");
    EXPECT_EQ(CzytajCalyPlik(m / U8("ŻUK.TXD")), "tekstury");
    EXPECT_EQ(CzytajCalyPlik(m / "ReadMe.txt"), "czytaj mnie");
    // The deep bitmap becomes scr_1 because bitmaps come first. Each copy keeps the case of its
    // extension.
    EXPECT_EQ(CzytajCalyPlik(m / "scr_1.BMP"), "bmp 2");
    EXPECT_EQ(CzytajCalyPlik(m / "scr_2.jpg"), "jpg 1");
    // "ł/ñ inny alfabet.txd" lies directly in ł, while the other file is inside ł/ń, so it is
    // numbered first. Its name, which Windows-1250 cannot hold, keeps every character.
    EXPECT_EQ(CzytajCalyPlik(m / "Inne" / U8("1_ñ inny alfabet.txd")), "ñ");
    EXPECT_EQ(CzytajCalyPlik(m / "Inne" / U8("2_tekstury dodatkowe ść.txd")), "dodatkowe");
    // The add copies rather than moves, so the mod's source folder is left as it was.
    EXPECT_EQ(CzytajCalyPlik(f / U8("modele/żuk.dff")), "model żuka"); // the source stays
}

} // namespace
} // namespace woz

/*
 * Tests the vehicle library on disk. It covers the fixed 1089-byte record and its field limits,
 * mod folder naming, creating a record with copies of the mod's files, and listing that skips
 * foreign files. It also covers deleting a vehicle by moving the last one into its number, and
 * finishing an interrupted deletion from its journal. ZrobBiblioteke builds a library through
 * UtworzRekordPoj, and ListaZPlikami checks that each listed record still matches its folder and
 * files. Each test works in its own TymczasowyFolder and checks the files left afterwards.
 */
#include "common/Blad.h"
#include "core/library/Biblioteka.h"
#include "core/library/RekordPoj.h"
#include "core/library/Usuwanie.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <map>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::ZapiszPlik;

// The folder name 004_Banshe is exactly ten bytes, so the layout test also covers a field filled
// without a terminator.
TRekordPoj PrzykladowyRekord() {
    TRekordPoj r;
    r.NazwaModu = "Banshee GT 2";
    r.NazwaGTA = "BANSHEE";
    r.FolderModu = "004_Banshe";
    r.JestDFF = 1;
    r.JestTXD = 1;
    r.IloscZrzutow = 3;
    r.WpisIDE = "429, banshee, banshee, car, BANSHEE, BANSHEE, null, executive, 10, 0, 0, -1, 0.7, 0.7, -1";
    r.WpisCC = "banshee, 12,1";
    r.OcenaWyglad = 7;
    r.OcenaJazda = 4;
    return r;
}

TEST(RekordPoj, BajtyNaSwoichMiejscach) {
    // The offsets checked are: signature at 0 (5 bytes), NazwaModu at 5, NazwaGTA at 35,
    // FolderModu at 49, the two flags and the screenshot count at 59 to 61, WpisIDE at 62 and
    // WpisCC at 574. Bytes 1087 and 1088 hold the two ratings, 7 and 4.
    const std::string b = BajtyRekorduPoj(PrzykladowyRekord());
    ASSERT_EQ(b.size(), 1089u);
    EXPECT_EQ(b.substr(0, 5), "gta_m");
    EXPECT_EQ(b.substr(5, 13), std::string("Banshee GT 2\0", 13));
    EXPECT_EQ(b.substr(35, 8), std::string("BANSHEE\0", 8));
    EXPECT_EQ(b.substr(49, 10), "004_Banshe"); // fills its field: no terminator
    EXPECT_EQ(b[59], 1);
    EXPECT_EQ(b[60], 1);
    EXPECT_EQ(b[61], 3);
    EXPECT_EQ(b.substr(62, 5), "429, ");
    EXPECT_EQ(b[318], '\0');
    EXPECT_EQ(b.substr(574, 13), "banshee, 12,1");
    EXPECT_EQ(b[830], '\0');
    EXPECT_EQ(b[1086], 0);
    EXPECT_EQ(b[1087], 7);
    EXPECT_EQ(b[1088], 4);
    // Reading the bytes back gives an equal record, so the format loses nothing that the sample
    // sets.
    EXPECT_EQ(RekordPojZBajtow(b), PrzykladowyRekord());
}

// A 40-character name comes back as 30, so NazwaModu takes the 30 bytes from 5 to 35. The
// 14-letter NazwaGTA fills 35 to 49 and is kept whole, and WpisIDE is cut to 256.
TEST(RekordPoj, PolaPelneICiete) {
    TRekordPoj r;
    r.NazwaModu = std::string(40, 'n');
    r.NazwaGTA = "ABCDEFGHIJKLMN";
    r.WpisIDE = std::string(300, 'w');
    auto odczyt = RekordPojZBajtow(BajtyRekorduPoj(r));
    ASSERT_TRUE(odczyt);
    EXPECT_EQ(odczyt->NazwaModu, std::string(30, 'n'));
    EXPECT_EQ(odczyt->NazwaGTA, "ABCDEFGHIJKLMN");
    EXPECT_EQ(odczyt->WpisIDE, std::string(256, 'w'));
}

TEST(RekordPoj, KrotkiLubObcyToNieRekord) {
    std::string b = BajtyRekorduPoj(PrzykladowyRekord());
    // One byte short of 1089 is not a record, and neither is a full-length one whose signature
    // starts with G instead of g.
    EXPECT_FALSE(RekordPojZBajtow(b.substr(0, 1088)));
    b[0] = 'G';
    EXPECT_FALSE(RekordPojZBajtow(b));
}

TEST(RekordPoj, FolderModu) {
    struct P {
        int numer;
        const char* nazwa;
        const char* folder;
    };
    // The cases show the pattern: three digits, an underscore, then the first six letters of the
    // name with spaces and digits left out. So BMW M3 gives BMWM, and 123 456 gives nothing after
    // the underscore.
    for (auto p :
         {P{4, "Banshee GT 2", "004_Banshe"}, P{12, "Infernus GT", "012_Infern"}, P{17, "BMW M3", "017_BMWM"},
          P{20, "123 456", "020_"}, P{3, "\xAF\xF3\xB3w 2", "003_w"}, P{999, "Abcdefgh", "999_Abcdef"}})
        EXPECT_EQ(FolderModuDla(p.numer, p.nazwa), p.folder) << p.nazwa;
    // A file number needs exactly three digits, and the case of the extension does not matter.
    EXPECT_EQ(NumerZNazwyPliku("002.DAT"), 2);
    EXPECT_EQ(NumerZNazwyPliku("02.dat"), -1);
    EXPECT_EQ(NumerZNazwyPliku("abc.dat"), -1);
}

// A library of n records made through the same creation step as the add dialog.
void ZrobBiblioteke(const TymczasowyFolder& t, int n) {
    for (int i = 1; i <= n; ++i) {
        // Names run ModA, ModB and so on, so each record's copies can be told apart by their
        // content.
        const std::string nazwa = "Mod" + std::string(1, static_cast<char>('A' + i - 1));
        const fs::path zrodlo = t / ("zrodla/" + nazwa);
        ZapiszPlik(zrodlo / "car.dff", "dff " + nazwa);
        ZapiszPlik(zrodlo / "car.txd", "txd " + nazwa);
        ZapiszPlik(zrodlo / "a.jpg", "jpg " + nazwa);
        ZapiszPlik(zrodlo / "extra.txt", "inne " + nazwa);
        TNowyPojazd nowy;
        nowy.NazwaModu = nazwa;
        nowy.NazwaGTA = "CAR";
        nowy.plikDFF = zrodlo / "car.dff";
        nowy.plikTXD = zrodlo / "car.txd";
        nowy.zrzuty = {zrodlo / "a.jpg"};
        nowy.inne = {zrodlo / "extra.txt"};
        // Index i-1 produces record i, as the tests show index 0 making 001.dat.
        UtworzRekordPoj(t / "lib", i - 1, nowy);
    }
}

// Each kind's records and mod folders are looked for in its own folder only, in whatever letter case
// the library has them.
TEST(Biblioteka, KazdyRodzajWeWlasnymFolderze) {
    TymczasowyFolder t;
    // The two kinds' folders are spelled in different cases on disk, and the lookups below ask for
    // 007_ab, which matches neither spelling.
    ZapiszPlik(t / "PLIKI/007.DAT", "pojazd");
    ZapiszPlik(t / "PLIKI/007_Ab/car.dff", "");
    ZapiszPlik(t / "plikiinne/007.dat", "inny");
    ZapiszPlik(t / "plikiinne/007_AB/x.dff", "");
    const struct {
        TRodzajModow rodzaj;
        const char* folder;
        const char* zawartosc;
    } przypadki[] = {{TRodzajModow::Pojazdy, "PLIKI", "pojazd"}, {TRodzajModow::Inne, "plikiinne", "inny"}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.folder);
        // The same folder (Windows keeps the name as asked for, Linux as found).
        EXPECT_TRUE(fs::equivalent(FolderPlikow(t(), p.rodzaj), t / p.folder));
        EXPECT_EQ(CzytajCalyPlik(SciezkaRekordu(t(), p.rodzaj, 7)), p.zawartosc);
        EXPECT_TRUE(fs::is_directory(SciezkaFolderuModu(t(), p.rodzaj, "007_ab")));
        EXPECT_TRUE(fs::equivalent(SciezkaFolderuModu(t(), p.rodzaj, "007_ab").parent_path(), t / p.folder));
    }
}

TEST(Biblioteka, TworzenieRekorduIKopii) {
    TymczasowyFolder t;
    ZrobBiblioteke(t, 1);
    // Copies are renamed after NazwaGTA (CAR.dff, CAR.TXD), the screenshot becomes scr_1.jpg, and
    // the other file goes into Inne with a 1_ prefix.
    const fs::path f = t / "lib/Pliki/001_ModA";
    EXPECT_EQ(CzytajCalyPlik(f / "CAR.dff"), "dff ModA");
    EXPECT_EQ(CzytajCalyPlik(f / "CAR.TXD"), "txd ModA");
    EXPECT_EQ(CzytajCalyPlik(f / "scr_1.jpg"), "jpg ModA");
    EXPECT_EQ(CzytajCalyPlik(f / "Inne/1_extra.txt"), "inne ModA");
    auto r = CzytajRekordPoj(t / "lib/Pliki/001.dat");
    EXPECT_EQ(r.FolderModu, "001_ModA");
    EXPECT_EQ(r.IloscZrzutow, 1);
    EXPECT_EQ(fs::file_size(t / "lib/Pliki/001.dat"), 1089u);
}

TEST(Biblioteka, TysiecznyRekordOdrzuconyZanimCokolwiekPowstanie) {
    TymczasowyFolder t;
    TNowyPojazd nowy;
    nowy.NazwaModu = "Za duzo";
    try {
        // Index 999 would be record 1000, beyond the three digits of a file name. It is refused,
        // and not even the Pliki folder is made.
        UtworzRekordPoj(t / "lib", 999, nowy);
        FAIL();
    } catch (const Blad& b) {
        EXPECT_NE(std::string(b.what()).find("999"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(t / "lib/Pliki"));
}

TEST(Biblioteka, ZajetyNumerNieJestTracony) {
    TymczasowyFolder t;
    ZapiszPlik(t / "lib/Pliki/001.dat", "obcy plik");
    TNowyPojazd nowy;
    nowy.NazwaModu = "Nowy";
    // A file already at 001.dat is moved aside rather than overwritten, and its new path is
    // returned in odlozony.
    auto w = UtworzRekordPoj(t / "lib", 0, nowy);
    EXPECT_EQ(CzytajRekordPoj(t / "lib/Pliki/001.dat").NazwaModu, "Nowy");
    EXPECT_EQ(CzytajCalyPlik(w.odlozony), "obcy plik");
}

TEST(Biblioteka, NieudanaKopiaJestZgloszonaARekordZapisany) {
    TymczasowyFolder t;
    TNowyPojazd nowy;
    nowy.NazwaModu = "Brak";
    nowy.NazwaGTA = "CAR";
    nowy.plikDFF = t / "nie_ma.dff";
    // A copy that fails is listed in nieskopiowane, yet the record still says the DFF is there.
    auto w = UtworzRekordPoj(t / "lib", 0, nowy);
    EXPECT_EQ(w.nieskopiowane.size(), 1u);
    EXPECT_EQ(CzytajRekordPoj(t / "lib/Pliki/001.dat").JestDFF, 1);
}

TEST(Biblioteka, BibliotekaNieDoZapisuToBladINicNiePowstaje) {
    TymczasowyFolder t;
    ZapiszPlik(t / "lib", "a file where the library folder should be");
    ZapiszPlik(t / "mod.dff", "dff");
    TNowyPojazd nowy;
    nowy.NazwaModu = "Mod";
    nowy.NazwaGTA = "CAR";
    nowy.plikDFF = t / "mod.dff";
    try {
        UtworzRekordPoj(t / "lib", 0, nowy);
        FAIL();
    } catch (const Blad& b) {
        // With a file where the library folder should be, creation stops with this operation and
        // leaves that file untouched.
        EXPECT_EQ(b.Operacja(), "Nie można utworzyć folderu modu");
    }
    EXPECT_EQ(CzytajCalyPlik(t / "lib"), "a file where the library folder should be");
}

TEST(Biblioteka, ListaPomijaKrotkieIObce) {
    TymczasowyFolder t;
    ZrobBiblioteke(t, 2);
    // 003.dat has the signature but only 105 bytes, and 004.dat is full length without it, so both
    // land in pominiete. The .txt file is not counted at all, and a missing library lists nothing
    // rather than throwing.
    ZapiszPlik(t / "lib/Pliki/003.dat", std::string("gta_m") + std::string(100, '\0'));
    ZapiszPlik(t / "lib/Pliki/004.dat", std::string(1089, 'x'));
    ZapiszPlik(t / "lib/Pliki/notatka.txt", "x");
    auto w = WczytajRekordyPoj(t / "lib");
    EXPECT_EQ(w.rekordy.size(), 2u);
    EXPECT_EQ(w.pominiete.size(), 2u);
    EXPECT_TRUE(WczytajRekordyPoj(t / "brak").rekordy.empty());
}

TEST(Biblioteka, UsuniecieDrugiegoZPieciuPrzenumerowujeOstatni) {
    TymczasowyFolder t;
    ZrobBiblioteke(t, 5);
    // Deleting 2 of 5 moves the last record, 5, into number 2. Its file becomes 002.dat and its
    // folder 002_ModE with all its files, and przenumerowany reports the old number.
    auto w = UsunPojazd(t / "lib", 2);
    EXPECT_TRUE(w.problemy.empty());
    EXPECT_EQ(w.przenumerowany, 5);
    const fs::path pliki = t / "lib/Pliki";
    EXPECT_FALSE(fs::exists(pliki / "002_ModB"));
    EXPECT_FALSE(fs::exists(pliki / "005.dat"));
    EXPECT_FALSE(fs::exists(pliki / "005_ModE"));
    auto r = CzytajRekordPoj(pliki / "002.dat");
    EXPECT_EQ(r.NazwaModu, "ModE");
    EXPECT_EQ(r.FolderModu, "002_ModE");
    EXPECT_EQ(CzytajCalyPlik(pliki / "002_ModE/CAR.dff"), "dff ModE");
    EXPECT_EQ(CzytajCalyPlik(pliki / "002_ModE/Inne/1_extra.txt"), "inne ModE");
    EXPECT_EQ(WczytajRekordyPoj(t / "lib").rekordy.size(), 4u);
}

TEST(Biblioteka, UsuniecieOstatniegoNiczegoNiePrzenumerowuje) {
    TymczasowyFolder t;
    ZrobBiblioteke(t, 3);
    // When the deleted record is the last one, nothing moves and przenumerowany is -1.
    auto w = UsunPojazd(t / "lib", 3);
    EXPECT_EQ(w.przenumerowany, -1);
    EXPECT_TRUE(fs::exists(t / "lib/Pliki/002_ModB/CAR.dff"));
    EXPECT_FALSE(fs::exists(t / "lib/Pliki/003_ModC"));
}

TEST(Biblioteka, LukaWNumeracjiNieGubiPlikow) {
    TymczasowyFolder t;
    ZrobBiblioteke(t, 4);
    fs::remove(t / "lib/Pliki/003.dat"); // a gap: the list counts 3, the last file is 004
    // The record moved is the highest-numbered file, 004, not the one at the list's count.
    auto w = UsunPojazd(t / "lib", 1);
    EXPECT_EQ(w.przenumerowany, 4);
    auto r = CzytajRekordPoj(t / "lib/Pliki/001.dat");
    EXPECT_EQ(r.FolderModu, "001_ModD");
    EXPECT_EQ(CzytajCalyPlik(t / "lib/Pliki/001_ModD/CAR.dff"), "dff ModD");
}

TEST(Biblioteka, NowyFolderNieDoUtworzeniaZostawiaRekordZgodny) {
    TymczasowyFolder t;
    ZrobBiblioteke(t, 3);
    // Deleting 1 would move record 3 into 001_ModC. A file of that name blocks this, so the move
    // is reported as a problem and nothing is renumbered.
    ZapiszPlik(t / "lib/Pliki/001_ModC", "a file where the renumbered folder would go");
    auto w = UsunPojazd(t / "lib", 1);
    EXPECT_EQ(w.przenumerowany, -1);
    EXPECT_FALSE(w.problemy.empty());
    // Record 003 keeps its number, its folder name and all its files.
    auto r = CzytajRekordPoj(t / "lib/Pliki/003.dat");
    EXPECT_EQ(r.FolderModu, "003_ModC");
    EXPECT_EQ(CzytajCalyPlik(t / "lib/Pliki/003_ModC/CAR.dff"), "dff ModC");
    EXPECT_EQ(CzytajCalyPlik(t / "lib/Pliki/003_ModC/Inne/1_extra.txt"), "inne ModC");
}

TEST(Biblioteka, ObcyPlikNieJestUsuwany) {
    TymczasowyFolder t;
    ZapiszPlik(t / "lib/Pliki/001.dat", std::string(1089, 'x'));
    // A 001.dat of the right length but without the signature makes deletion throw and is left in
    // place. Deleting a number that has no file also throws.
    EXPECT_THROW(UsunPojazd(t / "lib", 1), Blad);
    EXPECT_TRUE(fs::exists(t / "lib/Pliki/001.dat"));
    EXPECT_THROW(UsunPojazd(t / "lib", 2), Blad);
}

TEST(Biblioteka, FolderModuSpozaRekorduNieJestUsuwany) {
    TymczasowyFolder t;
    ZrobBiblioteke(t, 2);
    // A damaged record pointing at its neighbour's folder must not take that folder along.
    ZmienRekordPoj(t / "lib/Pliki/001.dat", [](TRekordPoj& r) { r.FolderModu = "002_ModB"; });
    auto w = UsunPojazd(t / "lib", 1);
    EXPECT_FALSE(w.problemy.empty());
    // ModB, the last record, is still moved into number 1, with its files whole.
    EXPECT_EQ(CzytajCalyPlik(t / "lib/Pliki/001_ModB/CAR.dff"), "dff ModB");
}

// The library as listed: number -> name. Every record must name a folder of its number that holds
// its own files.
std::map<int, std::string> ListaZPlikami(const fs::path& lib) {
    std::map<int, std::string> w;
    for (const auto& p : WczytajRekordyPoj(lib).rekordy) {
        const std::string nazwa = p.rekord.NazwaModu;
        // emplace fails when a second record has the same number.
        EXPECT_TRUE(w.emplace(p.numer, nazwa).second) << p.numer;
        // The folder's number must equal the record's number, so a half-done renumbering shows up
        // here.
        EXPECT_EQ(NumerZFolderu(p.rekord.FolderModu), p.numer) << p.rekord.FolderModu;
        const fs::path f = lib / "Pliki" / p.rekord.FolderModu;
        EXPECT_TRUE(fs::exists(f / "CAR.dff") && CzytajCalyPlik(f / "CAR.dff") == "dff " + nazwa) << f;
        EXPECT_TRUE(fs::exists(f / "Inne/1_extra.txt") &&
                    CzytajCalyPlik(f / "Inne/1_extra.txt") == "inne " + nazwa)
            << f;
    }
    return w;
}

// A run cut at every step of a deletion (the hook throws where a kill would stop it), finished by
// the next run: the library lists each surviving mod once with its files, and the deleted one is
// gone with its folder. A run cut right after its journal is written is finished by a run cut at
// each of its own steps in turn, so every phase is shown to bear being repeated.
TEST(Biblioteka, UsuwaniePrzerwaneWKazdymKrokuJestDokonczone) {
    struct TZabity {};
    int krokow = 1; // steps of a whole run, known once a run gets through
    for (int pierwszy = 0; pierwszy < krokow; ++pierwszy) {
        // drugi starts at -1, a step no hook call reaches, so after a later first kill the next
        // run goes through uncut. Only after a kill at step 0 does drugi count up through the
        // resumed run's steps until one gets through.
        for (int drugi = pierwszy == 0 ? 0 : -1;; ++drugi) {
            SCOPED_TRACE(testing::Message() << "kill at " << pierwszy << ", then at " << drugi);
            TymczasowyFolder t;
            ZrobBiblioteke(t, 4);
            TRodzajRekordow rodzaj = RodzajPojazdow(t / "lib");
            auto zabij = [&](int ktory) {
                return [&krokow, ktory](int k) {
                    // After step k, krokow is at least k+2. The outer loop therefore also tries
                    // one index past the last step, which no step reaches, so that pass deletes
                    // without any kill and checks the plain result.
                    krokow = std::max(krokow, k + 2);
                    if (k == ktory) throw TZabity{};
                };
            };
            rodzaj.poKroku = zabij(pierwszy);
            bool zabity = false, zabityZnow = false;
            try {
                // Deleting 2 of 4 moves record 4 (ModD) into number 2.
                EXPECT_EQ(UsunRekord(rodzaj, 2).przenumerowany, 4);
            } catch (const TZabity&) {
                zabity = true;
            }
            if (zabity) {
                rodzaj.poKroku = zabij(drugi);
                try {
                    DokonczUsuwanie(rodzaj);
                } catch (const TZabity&) {
                    zabityZnow = true;
                }
                // A last run without the hook finishes whatever the second run left.
                DokonczUsuwanie(t / "lib");
            }
            EXPECT_EQ(ListaZPlikami(t / "lib"),
                      (std::map<int, std::string>{{1, "ModA"}, {2, "ModD"}, {3, "ModC"}}));
            // Only the three records and their folders may remain in Pliki, with no journal or
            // leftover file.
            EXPECT_EQ(test::PlikiWFolderze(t / "lib/Pliki"),
                      (std::vector<std::string>{"001.dat", "001_ModA", "002.dat", "002_ModD", "003.dat",
                                                "003_ModC"}));
            // Once the deletion is finished, a further resume has nothing to report.
            EXPECT_TRUE(DokonczUsuwanie(t / "lib").empty());
            if (!zabityZnow) break;
        }
    }
    // A whole run must call the hook for at least steps 0 to 6, so the kills above cover more than
    // a trivial deletion.
    EXPECT_GE(krokow, 8);
}

// The states a killed run leaves, built on disk: the journal decides, whatever the listing shows
// before the next run.
TEST(Biblioteka, DziennikUsuwaniaNieznanyOdlozonyNieWykonany) {
    TymczasowyFolder t;
    ZrobBiblioteke(t, 2);
    // The journal is written directly with CRLF line ends, and resuming from it returns one
    // message naming the renamed journal.
    ZapiszPlik(t / "lib/Pliki/usuwanie.woz", "WOZOWNIA USUWANIE 1\r\n0\r\n1\r\n002_ModB\r\n0\r\n\r\n\r\n");
    const auto w = DokonczUsuwanie(t / "lib");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("usuwanie.woz.bak"), std::string::npos);
    EXPECT_EQ(ListaZPlikami(t / "lib"), (std::map<int, std::string>{{1, "ModA"}, {2, "ModB"}}));
    // The journal is kept as usuwanie.woz.bak rather than deleted, and both records stay as they
    // were.
    EXPECT_TRUE(fs::exists(t / "lib/Pliki/usuwanie.woz.bak"));
}

TEST(Biblioteka, PrzeniesPlikiZostawiaFolderyIPlikBezKopii) {
    TymczasowyFolder t;
    ZapiszPlik(t / "z/a.txt", "a");
    ZapiszPlik(t / "z/pod/b.txt", "b");
    fs::create_directories(t / "c");
    // Only files at the top of the source are moved, so the subfolder and the file in it are left.
    auto problemy = PrzeniesPliki(t / "z", t / "c", true);
    EXPECT_TRUE(problemy.empty());
    EXPECT_EQ(CzytajCalyPlik(t / "c/a.txt"), "a");
    EXPECT_TRUE(fs::exists(t / "z/pod/b.txt")); // folders are skipped, so the source stays
    // A copy into a missing folder fails: the source file stays where it was.
    ZapiszPlik(t / "y/d.txt", "d");
    // A copy that fails gives one problem and leaves the source file in place.
    problemy = PrzeniesPliki(t / "y", t / "nie/ma", true);
    EXPECT_EQ(problemy.size(), 1u);
    EXPECT_EQ(CzytajCalyPlik(t / "y/d.txt"), "d");
}

} // namespace
} // namespace woz

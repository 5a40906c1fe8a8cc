/*
 * Tests the screenshot strip of a mod: which buttons are enabled, which scr_N file stands for a
 * number, and how adding, removing and moving a picture to the front rename files while each keeps
 * its extension. Each change reports the new count and shown number as a TStanZrzutow, and the
 * count is stored through a callback; any failure, whether a file move or that write, must leave
 * the folder as it was. The fixture runs the same changes through a vehicle record (PasekPoj).
 * There the count lives in the NNN.dat record, bytes past the record survive, and a record that is
 * damaged or names another folder is refused before any file is touched.
 */
#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "core/library/RekordPoj.h"
#include "core/library/Zrzuty.h"
#include "core/library/ZrzutyPoj.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <map>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TymczasowyFolder;
using test::ZapiszPlik;

// The folder as name -> content ("<dir>" for a folder), to compare whole states.
std::map<std::string, std::string> Stan(const fs::path& f) {
    std::map<std::string, std::string> s;
    for (const auto& e : fs::directory_iterator(f)) {
        // The UTF-8 name is copied byte by byte into a std::string so the keys compare with plain
        // literals in the expectations.
        auto n = e.path().filename().u8string();
        s[std::string(n.begin(), n.end())] = e.is_directory() ? "<dir>" : CzytajCalyPlik(e.path());
    }
    return s;
}

// Screenshots named as given, each holding its own name as content.
void Zrzuty(const fs::path& f, std::initializer_list<const char*> nazwy) {
    // A file's content is its original name, so after renames the content shows which picture
    // ended up under which number.
    for (const char* n : nazwy)
        ZapiszPlik(f / n, n);
}

// Records the count each write would store; fails on demand.
struct TRejestrIlosci {
    // Only successful writes are recorded, because the throw comes before push_back; an empty list
    // means the count was never stored.
    std::vector<int> zapisy;
    bool blad = false;
    TZapisIlosci Zapis() {
        // The callback captures this, so the register must outlive every use of what Zapis
        // returns.
        return [this](int n) {
            if (blad) throw Blad("Nie można zapisać modu", {}, "test");
            zapisy.push_back(n);
        };
    }
};

TEST(PrzyciskiZrzutow, RegulyWlaczania) {
    struct {
        bool zaznaczony;
        int ilosc, pokazany;
        int numery;
        // Columns: selected, count, shown number, how many number buttons are enabled, then the
        // picture, "<<", "+" and "-" states.
        bool obraz, pierwszy, dodaj, usun;
    } const tabela[] = {
        {false, 3, 2, 0, false, false, false, false},
        {true, 0, 1, 0, false, false, true, false}, // nothing to remove: "-" disabled
        {true, 4, 1, 4, true, false, true, true},   // button 1 pressed: "<<" disabled
        {true, 5, 3, 5, true, true, true, true},
        {true, 12, 10, 10, true, true, true, true}, // the strip offers ten
    };
    for (const auto& t : tabela) {
        SCOPED_TRACE(std::to_string(t.ilosc) + "/" + std::to_string(t.pokazany));
        const TPrzyciskiZrzutow s = StanPrzyciskowZrzutow(t.zaznaczony, t.ilosc, t.pokazany);
        // Button k is enabled exactly when k is at most the expected count; for count 4, buttons 1
        // to 4 are on and 5 onwards are off.
        for (int k = 1; k <= kPrzyciskiZrzutow; ++k)
            EXPECT_EQ(s.numery[k - 1], k <= t.numery) << k;
        EXPECT_EQ(s.obraz, t.obraz);
        EXPECT_EQ(s.pierwszy, t.pierwszy);
        EXPECT_EQ(s.dodaj, t.dodaj);
        EXPECT_EQ(s.usun, t.usun);
    }
}

TEST(Zrzuty, KtorePlikiIstnieja) {
    TymczasowyFolder t;
    Zrzuty(t(), {"scr_1.jpg", "scr_1.BMP", "SCR_2.JPG", "scr_2.png", "scr_3.png", "scr_4.gif", "scr_5.JPEG",
                 "scr_10.jpg", "scr_01.jpg", "scr_1x.jpg"});
    // Matching ignores case, and of two files for number 1 the bitmap wins.
    EXPECT_EQ(PlikZrzutu(t(), 1), t() / "scr_1.BMP"); // a bitmap first
    EXPECT_EQ(PlikZrzutu(t(), 2), t() / "SCR_2.JPG"); // JPEG before PNG
    EXPECT_EQ(PlikZrzutu(t(), 3), t() / "scr_3.png");
    EXPECT_EQ(PlikZrzutu(t(), 4), fs::path()); // never shown
    // A GIF is listed among the number's files but is never chosen as the picture to show.
    EXPECT_EQ(PlikiZrzutu(t(), 4), std::vector<fs::path>{t() / "scr_4.gif"});
    // scr_10, scr_01 and scr_1x do not count as number 1, so only its .jpg and .BMP are listed.
    EXPECT_EQ(PlikiZrzutu(t(), 1).size(), 2u);
}

TEST(Zrzuty, DodawanieDoPustegoIDoPelnegoPaska) {
    TymczasowyFolder t;
    const fs::path f = t / "mod";
    ZapiszPlik(t / "nowy.JPG", "nowy");
    fs::create_directories(f);
    TRejestrIlosci r;
    // Adding to an empty strip gives count 1 with number 1 shown, and the record write receives 1.
    EXPECT_EQ(DodajZrzut(f, 0, 1, t / "nowy.JPG", r.Zapis()), (TStanZrzutow{1, 1}));
    EXPECT_EQ(r.zapisy, std::vector<int>{1});
    EXPECT_EQ(CzytajCalyPlik(f / "scr_1.JPG"), "nowy"); // under the picture's own extension
    ZapiszPlik(f / "scr_2.JPG", "stary");               // left beyond the count: overwritten
    // The new picture takes number count+1 and becomes the shown one: count 1 gives {2, 2}.
    EXPECT_EQ(DodajZrzut(f, 1, 1, t / "nowy.JPG", r.Zapis()), (TStanZrzutow{2, 2}));
    EXPECT_EQ(Stan(f), (std::map<std::string, std::string>{{"scr_1.JPG", "nowy"}, {"scr_2.JPG", "nowy"}}));

    // An eleventh picture takes the shown one's place, in its own extension; the count stays.
    fs::remove_all(f);
    fs::create_directories(f);
    for (int k = 1; k <= 10; ++k)
        ZapiszPlik(f / ("scr_" + std::to_string(k) + ".jpg"), std::to_string(k));
    ZapiszPlik(t / "inny.bmp", "bmp");
    r.zapisy.clear();
    // With ten pictures the strip is full, so shown number 4 is replaced and the count is
    // unchanged. No record write happens, and the old scr_4.jpg is removed rather than kept beside
    // scr_4.bmp.
    EXPECT_EQ(DodajZrzut(f, 10, 4, t / "inny.bmp", r.Zapis()), (TStanZrzutow{10, 4}));
    EXPECT_TRUE(r.zapisy.empty());
    auto s = Stan(f);
    EXPECT_EQ(s.size(), 10u);
    EXPECT_EQ(s["scr_4.bmp"], "bmp");
    EXPECT_EQ(s.count("scr_4.jpg"), 0u);
}

TEST(Zrzuty, NieudaneDodanieNiczegoNieZmienia) {
    TymczasowyFolder t;
    const fs::path f = t / "mod";
    Zrzuty(f, {"scr_1.jpg", "scr_2.bmp"});
    ZapiszPlik(t / "nowy.jpg", "nowy");
    const auto przed = Stan(f);
    TRejestrIlosci r;
    // A missing source file fails before anything is copied.
    EXPECT_THROW(DodajZrzut(f, 2, 1, t / "brak.jpg", r.Zapis()), Blad);
    r.blad = true; // the record cannot be written: the copied picture goes again
    EXPECT_THROW(DodajZrzut(f, 2, 1, t / "nowy.jpg", r.Zapis()), Blad);
    EXPECT_EQ(Stan(f), przed);

    // A full strip: the copy fails, or the new picture cannot take the number; the old one stays.
    for (int k = 3; k <= 10; ++k)
        ZapiszPlik(f / ("scr_" + std::to_string(k) + ".jpg"), std::to_string(k));
    // A directory under the new picture's name makes the copy fail, while the old scr_2.bmp must
    // remain.
    fs::create_directories(f / "scr_2.jpg"); // blocks the new picture's name
    const auto pelny = Stan(f);
    EXPECT_THROW(DodajZrzut(f, 10, 2, t / "brak.jpg", r.Zapis()), Blad);
    EXPECT_THROW(DodajZrzut(f, 10, 2, t / "nowy.jpg", r.Zapis()), Blad);
    EXPECT_EQ(Stan(f), pelny);
}

TEST(Zrzuty, UsuwaniePrzesuwaDalszeWDol) {
    TymczasowyFolder t;
    Zrzuty(t(), {"scr_1.bmp", "scr_2.jpg", "scr_3.bmp", "scr_4.jpg", "scr_5.BMP"});
    TRejestrIlosci r;
    // Removing number 2 of 5 moves 3, 4 and 5 down one number each with their own extensions,
    // giving count 4, shown 1 and one write of 4.
    EXPECT_EQ(UsunZrzut(t(), 5, 2, r.Zapis()), (TStanZrzutow{4, 1}));
    EXPECT_EQ(r.zapisy, std::vector<int>{4});
    EXPECT_EQ(Stan(t()), (std::map<std::string, std::string>{{"scr_1.bmp", "scr_1.bmp"},
                                                             {"scr_2.bmp", "scr_3.bmp"},
                                                             {"scr_3.jpg", "scr_4.jpg"},
                                                             {"scr_4.BMP", "scr_5.BMP"}}));
    // The strip buttons follow the new count: button 4 is still enabled, button 5 is not.
    EXPECT_EQ(StanPrzyciskowZrzutow(true, 4, 1).numery[3], true);
    EXPECT_EQ(StanPrzyciskowZrzutow(true, 4, 1).numery[4], false);

    EXPECT_EQ(UsunZrzut(t(), 4, 4, r.Zapis()), (TStanZrzutow{3, 1})); // the last one: nothing moves
    EXPECT_EQ(Stan(t()).size(), 3u);
}

TEST(Zrzuty, UsuwanieGdyNieMaZrzutow) {
    TymczasowyFolder t;
    Zrzuty(t(), {"scr_1.jpg"}); // a stray file the count does not include
    TRejestrIlosci r;
    // With count 0 nothing is removed or written, and the number passed back in stays as the shown
    // one.
    EXPECT_EQ(UsunZrzut(t(), 0, 1, r.Zapis()), (TStanZrzutow{0, 1}));
    EXPECT_TRUE(r.zapisy.empty());
    EXPECT_EQ(Stan(t()).size(), 1u);
}

TEST(Zrzuty, NieudaneUsuniecieNiczegoNieGubi) {
    TymczasowyFolder t;
    Zrzuty(t(), {"scr_1.bmp", "scr_2.jpg", "scr_3.bmp", "scr_4.jpg", "scr_5.bmp"});
    // The moves run in number order. Moving scr_3.bmp to 2 succeeds, then scr_4.jpg cannot become
    // scr_3.jpg, so the earlier move must be undone.
    fs::create_directories(t() / "scr_3.jpg"); // scr_4.jpg cannot move down: the third step fails
    const auto przed = Stan(t());
    TRejestrIlosci r;
    EXPECT_THROW(UsunZrzut(t(), 5, 2, r.Zapis()), Blad);
    EXPECT_EQ(Stan(t()), przed);
    EXPECT_TRUE(r.zapisy.empty());

    fs::remove(t() / "scr_3.jpg");
    // Here every rename succeeds and only the count write throws, so all renames are reversed and
    // the original names return.
    r.blad = true; // every file moved, then the record write fails: all goes back
    EXPECT_THROW(UsunZrzut(t(), 5, 2, r.Zapis()), Blad);
    EXPECT_EQ(Stan(t()).size(), 5u);
    EXPECT_EQ(CzytajCalyPlik(t() / "scr_2.jpg"), "scr_2.jpg");
    EXPECT_EQ(CzytajCalyPlik(t() / "scr_5.bmp"), "scr_5.bmp");
}

TEST(Zrzuty, PrzestawianieZachowujeRozszerzenia) {
    TymczasowyFolder t;
    Zrzuty(t(), {"scr_1.bmp", "scr_2.jpg", "scr_3.jpg"});
    // Moving number 3 to the front swaps it with number 1. Each file keeps its extension, so
    // scr_1.jpg holds the old third and scr_3.bmp holds the old first, while number 2 is
    // untouched.
    EXPECT_EQ(UstawPierwszy(t(), 3, 3), (TStanZrzutow{3, 1}));
    EXPECT_EQ(Stan(t()),
              (std::map<std::string, std::string>{
                  {"scr_1.jpg", "scr_3.jpg"}, {"scr_2.jpg", "scr_2.jpg"}, {"scr_3.bmp", "scr_1.bmp"}}));

    // Moving number 1 to the front changes nothing.
    EXPECT_EQ(UstawPierwszy(t(), 3, 1), (TStanZrzutow{3, 1}));
    EXPECT_EQ(Stan(t()),
              (std::map<std::string, std::string>{
                  {"scr_1.jpg", "scr_3.jpg"}, {"scr_2.jpg", "scr_2.jpg"}, {"scr_3.bmp", "scr_1.bmp"}}));

    // A directory named scr_1.bmp blocks the old third on its way to number 1, and the swap's
    // first half must be undone.
    fs::create_directories(t() / "scr_1.bmp"); // the last step (the old third to number 1) fails
    const auto przed = Stan(t());
    EXPECT_THROW(UstawPierwszy(t(), 3, 3), Blad);
    EXPECT_EQ(Stan(t()), przed);
}

class ZrzutyPojTest : public ::testing::Test {
  protected:
    TymczasowyFolder t;
    // The record 001.dat and its folder 001_Sultan sit side by side in lib/Pliki, and the folder
    // name carries the record's number.
    fs::path lib = t / "lib";
    fs::path folder = lib / "Pliki" / "001_Sultan";
    fs::path rekord = lib / "Pliki" / "001.dat";

    void SetUp() override {
        TRekordPoj r;
        r.NazwaModu = "Sultan";
        r.NazwaGTA = "SULTAN";
        r.FolderModu = "001_Sultan";
        r.IloscZrzutow = 3;
        r.OcenaWyglad = 4;
        ZapiszPlik(rekord, BajtyRekorduPoj(r));
        Zrzuty(folder, {"scr_1.jpg", "scr_2.jpg", "scr_3.bmp"});
        ZapiszPlik(t / "nowy.jpg", "nowy");
    }
    // Reads the count back from the record file, not from any returned state.
    int Ilosc() const { return CzytajRekordPoj(rekord).IloscZrzutow; }
};

TEST_F(ZrzutyPojTest, RekordLiczyPlikiFolderu) {
    EXPECT_EQ(UsunZrzut(PasekPoj(lib, 1), 1), (TStanZrzutow{2, 1}));
    EXPECT_EQ(Ilosc(), 2);
    EXPECT_EQ(CzytajCalyPlik(folder / "scr_1.jpg"), "scr_2.jpg");
    // After the removal, the former third is now scr_2.bmp, so the added picture takes number 3 as
    // scr_3.jpg.
    EXPECT_EQ(DodajZrzut(PasekPoj(lib, 1), 1, t / "nowy.jpg"), (TStanZrzutow{3, 3}));
    EXPECT_EQ(Ilosc(), 3);
    EXPECT_EQ(CzytajCalyPlik(folder / "scr_3.jpg"), "nowy");
    // Swapping 1 and 2 brings the bitmap (the original third) to the front as scr_1.bmp.
    EXPECT_EQ(UstawPierwszy(PasekPoj(lib, 1), 2), (TStanZrzutow{3, 1}));
    EXPECT_EQ(CzytajCalyPlik(folder / "scr_1.bmp"), "scr_3.bmp");
    EXPECT_EQ(CzytajCalyPlik(folder / "scr_3.jpg"), "nowy");
    EXPECT_EQ(Ilosc(), 3);
}

TEST_F(ZrzutyPojTest, BajtyZaRekordemZostajaPrzyKazdejZmianie) {
    // Four extra bytes past kRozmiarRekorduPoj must survive every rewrite of the record below.
    ZapiszPlik(rekord, CzytajCalyPlik(rekord) + "ogon");
    EXPECT_EQ(UsunZrzut(PasekPoj(lib, 1), 1), (TStanZrzutow{2, 1}));
    EXPECT_EQ(DodajZrzut(PasekPoj(lib, 1), 1, t / "nowy.jpg"), (TStanZrzutow{3, 3}));
    UstawOcenyPoj(lib, 1, 5, 6);
    ZmienNazwePoj(lib, 1, "Inna");
    const std::string b = CzytajCalyPlik(rekord);
    ASSERT_EQ(b.size(), kRozmiarRekorduPoj + 4);
    EXPECT_EQ(b.substr(kRozmiarRekorduPoj), "ogon");
    // Offset 61 holds the count, 5 onwards the name padded with a zero byte, and 1087 the
    // appearance rating.
    EXPECT_EQ(b[61], 3); // the count
    EXPECT_EQ(b.substr(5, 5), std::string("Inna\0", 5));
    EXPECT_EQ(b[1087], 5);
}

TEST_F(ZrzutyPojTest, OcenyTrzymaneW0Do10) {
    // A rating of 11 is stored as 10, and the function returns the record as written.
    const TRekordPoj r = UstawOcenyPoj(lib, 1, 7, 11);
    EXPECT_EQ(r.OcenaWyglad, 7);
    EXPECT_EQ(r.OcenaJazda, 10);
    const std::string b = CzytajCalyPlik(rekord);
    ASSERT_EQ(b.size(), kRozmiarRekorduPoj);
    EXPECT_EQ(b[1087], 7);
    // Offset 1088 holds the driving rating.
    EXPECT_EQ(b[1088], 10);
    EXPECT_EQ(CzytajRekordPoj(rekord).IloscZrzutow, 3); // the rest of the record stays
}

TEST_F(ZrzutyPojTest, UszkodzonyRekordNieRuszaPlikow) {
    const auto przed = Stan(folder);
    EXPECT_THROW(UsunZrzut(PasekPoj(lib, 2), 1), Blad);  // no such record
    // The number -1 has no NNN.dat file name, so it is refused before any file is read.
    EXPECT_THROW(UsunZrzut(PasekPoj(lib, -1), 1), Blad); // a list item of no NNN.dat name
    // A record whose folder is no plain name, or names another number (its neighbour's), is refused
    // by every rewrite and never written.
    for (const std::string folderModu : {"001_..", "002_Sultan", "Sultan"}) {
        SCOPED_TRACE(folderModu);
        TRekordPoj r = CzytajRekordPoj(rekord);
        r.FolderModu = folderModu;
        ZapiszPlik(rekord, BajtyRekorduPoj(r));
        const std::string bajty = CzytajCalyPlik(rekord);
        EXPECT_THROW(UsunZrzut(PasekPoj(lib, 1), 1), Blad);
        EXPECT_THROW(DodajZrzut(PasekPoj(lib, 1), 1, t / "nowy.jpg"), Blad);
        EXPECT_THROW(UstawPierwszy(PasekPoj(lib, 1), 2), Blad);
        EXPECT_THROW(UstawOcenyPoj(lib, 1, 1, 1), Blad);
        EXPECT_THROW(ZmienNazwePoj(lib, 1, "Inna"), Blad);
        EXPECT_THROW(UstawWpisPoj(lib, 1, 0, "411, sultan"), Blad);
        EXPECT_EQ(CzytajCalyPlik(rekord), bajty);
    }
    // A record shorter than the record size is refused by the record rewrites as well.
    ZapiszPlik(rekord, "krotki");
    EXPECT_THROW(DodajZrzut(PasekPoj(lib, 1), 1, t / "nowy.jpg"), Blad);
    EXPECT_THROW(UstawOcenyPoj(lib, 1, 1, 1), Blad);
    EXPECT_EQ(Stan(folder), przed);
    EXPECT_EQ(CzytajCalyPlik(rekord), "krotki");
}

TEST_F(ZrzutyPojTest, NazwaIWpisyPoNumerze) {
    // The mod name is cut to 30 characters.
    EXPECT_EQ(ZmienNazwePoj(lib, 1, std::string(35, 'N')).NazwaModu, std::string(30, 'N'));
    // Slot 2 (WpisCC) given only the vehicle's name stores an empty entry.
    EXPECT_EQ(UstawWpisPoj(lib, 1, 2, "sultan").WpisCC, ""); // only the vehicle's name: no entry
    const TRekordPoj r = UstawWpisPoj(lib, 1, 0, "560, sultan");
    // The returned record matches the file, and only the chosen entry changed.
    EXPECT_EQ(CzytajRekordPoj(rekord), r);
    EXPECT_EQ(r.WpisIDE, "560, sultan");
    EXPECT_EQ(r.NazwaModu, std::string(30, 'N'));
    EXPECT_EQ(r.IloscZrzutow, 3);
}

TEST(WpisZPola, PodpowiedzToBrakWpisu) {
    // The hint shown in an empty field means no entry, while a similar text that merely starts
    // like a hint is kept as typed.
    EXPECT_EQ(WpisZPola(Cp1250ZUtf8(kPodpowiedzPustegoWpisu)), "");
    EXPECT_EQ(WpisZPola("sultan, 1,1"), "sultan, 1,1");
    EXPECT_EQ(WpisZPola(Cp1250ZUtf8("kliknij, aby dodać ")), Cp1250ZUtf8("kliknij, aby dodać "));
}

} // namespace
} // namespace woz

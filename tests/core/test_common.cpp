/*
 * Unit tests for the shared helpers: fixed-width fields and little-endian numbers inside a byte
 * string, conversion between Windows-1250 and UTF-8 or UTF-16, line splitting and whole-stream
 * reading, day-count dates, file-name checks, case-insensitive path lookup, and three-form number
 * words. Each test feeds known input to one group of helpers and compares exact bytes or values.
 * Files that are read or written live in a TymczasowyFolder from the test support. Most tests sit
 * in an anonymous namespace inside woz; the last one sits outside it and qualifies its calls.
 */
#include "common/Blad.h"
#include "common/DataCzas.h"
#include "common/Kodowanie.h"
#include "common/Liczebniki.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#include <sstream>

namespace woz {
namespace {

using test::TymczasowyFolder;

// ZapiszPole writes at most the field width, here 5 bytes from offset 2, so "abcdefgh" leaves
// "abcde" and bytes 7 to 11 keep their 'x'. CzytajPole stops at the first zero byte, at the field
// width or at the buffer's end, whichever comes first.
TEST(PolaStale, ZapisTniePoleAOdczytKonczyNaZerze) {
    std::string b(12, 'x');
    ZapiszPole(b, 2, 5, "abcdefgh");
    EXPECT_EQ(b, std::string("xxabcdexxxxx"));
    EXPECT_EQ(CzytajPole(b, 2, 5), "abcde"); // a full field has no terminator
    ZapiszPole(b, 2, 5, "ab");
    // A shorter value is followed by zeros up to the field's end, here bytes 4 to 6. The explicit
    // length of 12 keeps those embedded zeros in the expected string.
    EXPECT_EQ(b, std::string("xxab\0\0\0xxxxx", 12));
    EXPECT_EQ(CzytajPole(b, 2, 5), "ab");
    EXPECT_EQ(CzytajPole(b, 10, 5), "xx"); // a field cut by the end of the buffer
    // An offset past the 12-byte buffer gives empty text rather than an exception.
    EXPECT_EQ(CzytajPole(b, 20, 5), "");
}

TEST(PolaStale, LiczbyLittleEndian) {
    // The buffer starts empty, so each writer must grow it to reach its offset; otherwise the
    // substr calls below would fail.
    std::string b;
    ZapiszU16(b, 0, 0x1234);
    ZapiszI32(b, 2, -2);
    ZapiszDouble(b, 6, 45000.5);
    EXPECT_EQ(b.substr(0, 2), std::string("\x34\x12", 2));
    // -2 is stored as its 32-bit two's complement, lowest byte first.
    EXPECT_EQ(b.substr(2, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(CzytajU16(b, 0), 0x1234);
    EXPECT_EQ(CzytajI32(b, 2), -2);
    // Exact equality holds because the eight bytes are copied unchanged and 45000.5 is exactly
    // representable.
    EXPECT_EQ(CzytajDouble(b, 6), 45000.5);
}

// cp holds the Windows-1250 bytes of the same text that utf holds in UTF-8, so each conversion
// must produce the other. The two case helpers map the Windows-1250 upper-case letters to their
// lower-case bytes and back, and WielkieLitery1250 also upper-cases plain ASCII.
TEST(Kodowanie, PolskieLiteryWObieStrony) {
    const std::string cp = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
    const std::string utf = "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż";
    EXPECT_EQ(Utf8Z1250(cp), utf);
    EXPECT_EQ(Cp1250ZUtf8(utf), cp);
    EXPECT_EQ(MaleLitery1250("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"), "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF");
    EXPECT_EQ(WielkieLitery1250("hustler \xBF\xF3\xB3w"), "HUSTLER \xAF\xD3\xA3W");
}

// Every byte from 1 to 255 must come back unchanged after going to UTF-8 and back. Byte 0 is left
// out of the loop.
TEST(Kodowanie, KazdyBajtPrzechodziTamIZPowrotem) {
    std::string wszystkie;
    for (int i = 1; i < 256; ++i)
        wszystkie += static_cast<char>(i);
    EXPECT_EQ(Cp1250ZUtf8(Utf8Z1250(wszystkie)), wszystkie);
}

// Cp1250ZUtf8 puts one question mark for each character the code page lacks and for each broken
// UTF-8 sequence, and it keeps the ASCII bytes around them.
TEST(Kodowanie, ZnakSpozaStronyKodowejIZlyUtf8DajaPytajnik) {
    EXPECT_EQ(Cp1250ZUtf8("a\xE2\x82\xAC"
                          "b"),
              "a\x80"
              "b");                              // euro exists in 1250
    EXPECT_EQ(Cp1250ZUtf8("\xE6\x97\xA5"), "?"); // a CJK character does not
    EXPECT_EQ(Cp1250ZUtf8("x\xC3"), "x?");       // cut sequence
    // A lone 0xFF can never start a UTF-8 sequence.
    EXPECT_EQ(Cp1250ZUtf8("\xFF"), "?");
}

// A mod's text comes in whatever its author's editor saved; the program keeps it in Windows-1250.
TEST(Kodowanie, TekstModuWKazdymKodowaniuDajeWindows1250) {
    const std::string cp = "Za\xBF\xF3\xB3\xE6 \x8C"
                           "CIGACZ\r\n"; // Zażółć ŚCIGACZ
    // Each row pairs raw file bytes with the encoding RozpoznajKodowanie must report and the text
    // TekstW1250 must return. In the last row, each UTF-16 character outside the code page,
    // including a surrogate pair, becomes a single '?', and the odd trailing byte is dropped: a,
    // ?, ?, b.
    struct {
        const char* opis;
        std::string bajty;
        TKodowanieTekstu kodowanie;
        std::string wynik;
    } const tabela[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBFZażółć ŚCIGACZ\r\n", TKodowanieTekstu::Utf8, cp},
        {"UTF-8 without a mark", "Zażółć ŚCIGACZ\r\n", TKodowanieTekstu::Utf8, cp},
        {"UTF-16 LE", test::Utf16(u"Zażółć ŚCIGACZ\r\n", true), TKodowanieTekstu::Utf16LE, cp},
        {"UTF-16 BE", test::Utf16(u"Zażółć ŚCIGACZ\r\n", false), TKodowanieTekstu::Utf16BE, cp},
        {"Windows-1250 stays as it is", cp, TKodowanieTekstu::Cp1250, cp},
        {"ASCII stays as it is", "560, sultan\r\n", TKodowanieTekstu::Cp1250, "560, sultan\r\n"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", TKodowanieTekstu::Utf8, ""},
        // Two Windows-1250 letters that would start a UTF-8 sequence but are not followed by one.
        {"Windows-1250 that looks like UTF-8 at first", "\xC5\xBC\xC5x", TKodowanieTekstu::Cp1250,
         "\xC5\xBC\xC5x"},
        {"overlong UTF-8 is no UTF-8", "\xC0\xAF\xE0\x80\xAF", TKodowanieTekstu::Cp1250,
         "\xC0\xAF\xE0\x80\xAF"},
        {"UTF-16 beyond the code page and a cut last byte", test::Utf16(u"a\U0001F697\u65E5b", true) + "x",
         TKodowanieTekstu::Utf16LE, "a??b"},
    };
    for (const auto& c : tabela) {
        // Tags any failure with the row's description.
        SCOPED_TRACE(c.opis);
        EXPECT_EQ(RozpoznajKodowanie(c.bajty), c.kodowanie);
        EXPECT_EQ(TekstW1250(c.bajty), c.wynik);
    }
}

// PodzielLinie treats CR LF, a lone LF and a lone CR each as one line end. It keeps an empty line
// between two ends but adds none after a final end, and it passes high bytes through untouched.
// ZlaczLinie ends every line with CR LF, the last one included.
TEST(Linie, KazdyKoniecLiniiIZapisZCrLf) {
    struct Przypadek {
        std::string wejscie;
        std::vector<std::string> linie;
    };
    const Przypadek przypadki[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\r\n", {""}},
        {"x\xB9\xE6\r\n", {"x\xB9\xE6"}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PodzielLinie(p.wejscie), p.linie) << p.wejscie;
    EXPECT_EQ(ZlaczLinie({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// The size expected is only a hint: a stream longer or shorter than it is still read whole.
TEST(Linie, StrumienCalyJakiKolwiekRozmiarOczekiwany) {
    // The pattern takes every byte value, zero included, so a read that stopped at a zero byte or
    // dropped part of the data would not match.
    std::string tresc(40000, '\0');
    for (std::size_t i = 0; i < tresc.size(); ++i)
        tresc[i] = static_cast<char>(i * 7 + i / 251);
    // The hints run from 0 and 1, through values below and equal to the real 40000 bytes, up to 1
    // MiB.
    for (const std::size_t oczekiwany : {std::size_t{0}, std::size_t{1}, std::size_t{16384}, tresc.size(),
                                         tresc.size() + 1, std::size_t{1} << 20}) {
        std::istringstream f(tresc);
        EXPECT_EQ(CzytajStrumien(f, oczekiwany), tresc) << oczekiwany;
        // A read to the end must not leave the stream in a hard error state.
        EXPECT_FALSE(f.bad());
    }
    TymczasowyFolder t;
    test::ZapiszPlik(t / "dane.bin", tresc);
    // CzytajPlik goes through a real file, and an empty file gives empty text.
    EXPECT_EQ(CzytajPlik(t / "dane.bin"), tresc);
    test::ZapiszPlik(t / "pusty.bin", "");
    EXPECT_EQ(CzytajPlik(t / "pusty.bin"), "");
}

// A missing file makes CzytajPlik throw Blad, which carries the path asked for and a message
// containing "nie istnieje".
TEST(Linie, BrakujacyPlikToBladZeSciezka) {
    TymczasowyFolder t;
    try {
        CzytajPlik(t / "nie_ma.txt");
        // Reached only if no exception was thrown.
        FAIL();
    } catch (const Blad& b) {
        EXPECT_EQ(b.Sciezka(), t / "nie_ma.txt");
        EXPECT_NE(std::string(b.what()).find("nie istnieje"), std::string::npos);
    }
}

// A date value counts whole days from the zero point in the first case and holds the time of day
// as a fraction: two days later gives 2.0, and noon adds 0.5.
TEST(DataCzas, DniOd1899) {
    EXPECT_EQ(DataCzasZSkladnikow({1899, 12, 30, 0, 0, 0, 0}), 0.0);
    EXPECT_EQ(DataCzasZSkladnikow({1900, 1, 1, 0, 0, 0, 0}), 2.0);
    EXPECT_EQ(DataCzasZSkladnikow({2024, 3, 1, 12, 0, 0, 0}), 45352.5);
    // A round trip through the parts must keep the 250 milliseconds.
    auto s = SkladnikiZDataCzas(DataCzasZSkladnikow({2026, 12, 15, 23, 59, 58, 250}));
    EXPECT_EQ(s.rok, 2026);
    EXPECT_EQ(s.dzien, 15);
    EXPECT_EQ(s.godzina, 23);
    EXPECT_EQ(s.sekunda, 58);
    EXPECT_EQ(s.milisekunda, 250);
    // 0.75 of a day is 18:00:00, and the text is day.month.year with leading zeros.
    EXPECT_EQ(TekstDataCzas(45352.75), "01.03.2024 18:00:00");
}

// CzystaNazwa accepts one plain file name, including spaces and Windows-1250 letters. It refuses
// an empty name, "." and "..", either slash, a drive colon, control characters, and any double dot
// even inside the name.
TEST(Sciezki, CzystaNazwa) {
    for (const char* dobra : {"landstal.dff", "a b.txd", "\xBF\xF3\xB3w.txt"})
        EXPECT_TRUE(CzystaNazwa(dobra)) << dobra;
    for (const char* zla : {"", ".", "..", "a/b", "a\\b", "..\\x", "c:x", "a\tb", "x..y"})
        EXPECT_FALSE(CzystaNazwa(zla)) << zla;
}

// ZnajdzSciezke matches each existing part of a relative path against the folder entries on disk
// regardless of letter case, and it accepts either kind of slash.
TEST(Sciezki, SkladnikiBezWzgleduNaWielkoscLiter) {
    TymczasowyFolder t;
    test::ZapiszPlik(t / "Models/GTA3.IMG", "x");
    // equivalent is used because the result carries the spelling found on disk, not the spelling
    // asked for.
    EXPECT_TRUE(std::filesystem::equivalent(ZnajdzSciezke(t(), "models\\gta3.img"), t / "Models/GTA3.IMG"));
    // A part that does not exist keeps the given spelling.
    EXPECT_EQ(ZnajdzSciezke(t(), "models/Nowy/plik.dat").filename(), "plik.dat");
    EXPECT_EQ(ZnajdzSciezke(t(), "models/Nowy/plik.dat").parent_path().filename(), "Nowy");
    test::ZapiszPlik(t / "Żółw/ReadMe.txt", "x");
    // Windows-1250 letters in the name asked for are matched regardless of case as well.
    EXPECT_TRUE(
        std::filesystem::equivalent(ZnajdzSciezke(t(), "\xAF\xD3\xA3W\\readme.TXT"), t / "Żółw/ReadMe.txt"));
}

} // namespace
} // namespace woz

// Policz puts the number before one of three forms. The first is used only for 1. The second is
// used when the last digit is 2 to 4 and the last two digits are not 12 to 14, as with 22 and 424.
// The third covers everything else, such as 0, 21, 112 and 1001.
TEST(Liczebniki, TrzyFormyDlaKazdejLiczby) {
    const struct {
        long long n;
        const char* tekst;
    } przypadki[] = {{0, "0 wpisów"},      {1, "1 wpis"},     {2, "2 wpisy"},      {4, "4 wpisy"},
                     {5, "5 wpisów"},      {12, "12 wpisów"}, {14, "14 wpisów"},   {21, "21 wpisów"},
                     {22, "22 wpisy"},     {25, "25 wpisów"}, {112, "112 wpisów"}, {424, "424 wpisy"},
                     {1001, "1001 wpisów"}};
    for (const auto& p : przypadki)
        EXPECT_EQ(woz::Policz(p.n, "wpis", "wpisy", "wpisów"), p.tekst) << p.n;
    EXPECT_STREQ(woz::Odmiana(1, "ma", "mają", "ma"), "ma");
    EXPECT_STREQ(woz::Odmiana(3, "ma", "mają", "ma"), "mają");
    // -2 takes the same form as 2.
    EXPECT_STREQ(woz::Odmiana(-2, "ma", "mają", "ma"), "mają");
}

/*
 * Tests turning a mod source into a folder the add dialog can read: a folder is used as it is,
 * while a zip, 7z or rar archive is unpacked into a temporary folder under a given parent, named
 * with this process's id so that later runs can remove ones whose owner has died. Without
 * libarchive only folders are accepted; with it, PisarzArchiwum writes real archives, and the
 * hand-made zip and rar builders give names with or without Unicode. The tests cover name
 * decoding, entries that escape the target or are links or devices, the size limit and free-space
 * checks, damaged, encrypted and oversized archives, and the command line's add path. Once a
 * TZrodloModu goes out of scope, its temporary folder must be gone.
 */
#include "common/Blad.h"
#include "common/Sciezki.h"
#include "core/intake/DodajPojazd.h"
#include "core/intake/Rozpakuj.h"
#include "core/library/RekordPoj.h"
#include "platform/Proces.h"
#include "support/ArchiwumTestowe.h"
#include "support/Pomoc.h"
#include "support/ZipTestowy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#ifdef WOZ_LIBARCHIVE
#include <archive.h>
#include <archive_entry.h>
#ifndef _WIN32
#include <clocale>
#include <locale.h>
#endif
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::TWpisZip;
using test::TymczasowyFolder;
using test::U8;
using test::ZapiszPlik;
using test::ZipRecznie;

// Files in a folder and below it, as UTF-8 paths with '/', sorted.
[[maybe_unused]] std::vector<std::string> Drzewo(const fs::path& folder) {
    std::vector<std::string> w;
    std::error_code ec;
    // An iterator error ends the walk quietly instead of throwing, so a missing folder gives an
    // empty list.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Paths are relative and in generic form, so entries read as "Żuk/landstal.dff" on every
        // platform.
        auto u = it->path().lexically_relative(folder).generic_u8string();
        w.emplace_back(u.begin(), u.end());
    }
    // Sorting makes the result independent of the order the walk yields entries.
    std::sort(w.begin(), w.end());
    return w;
}

TEST(Rozpakuj, NazwyCp852IRozszerzenia) {
    EXPECT_EQ(Utf8ZCp852("\xBD"
                         "uk \xA5\xA9\x88 \x86\xE4\xA2\x98\xAB\xBE"),
              "Żuk ąęł ćńóśźż");
    EXPECT_EQ(Utf8ZCp852("plain.dff"), "plain.dff");
    // Detection goes by the last extension only and ignores case: .zip, .7z and .rar are taken,
    // while .tar, a bare name and a .zip followed by another extension are not.
    for (const char* n : {"mod.zip", "MOD.ZIP", "a.b.7z", "x.Rar"})
        EXPECT_TRUE(JestArchiwumModu(n)) << n;
    for (const char* n : {"mod.tar", "zip", "mod.zip.txt", "mod"})
        EXPECT_FALSE(JestArchiwumModu(n)) << n;
}

// A killed add leaves its unpacked folder behind: it goes once its owner is gone, never while the
// owner runs (this process, or any other live one), and nothing else in the folder is touched.
TEST(Rozpakuj, PorzuconeRozpakowaniaUsuwaneZywychNieRuszane) {
    TymczasowyFolder t;
#ifdef _WIN32
    const std::uint32_t zywy = IdProcesu(); // (Wine has no process 4, "System")
#else
    const std::uint32_t zywy = 1; // init
#endif
    const std::uint32_t martwy = 2147483644; // above any process id the system hands out
    const auto folder = [](std::uint32_t pid, const char* numer) {
        return "wozownia-" + std::to_string(pid) + "-" + numer;
    };
    // Each folder holds a file, so removal has to be recursive; three of the names do not fit
    // wozownia-<pid>-<number> and must be kept whatever their owner.
    for (const auto& n : {folder(IdProcesu(), "1"), folder(zywy, "2"), folder(martwy, "3"),
                          std::string("wozownia-12345678"), std::string("wozownia-x-1"), std::string("inny")})
        ZapiszPlik(t / "tmp" / n / "mod/landstal.dff", "model");
    // A plain file named like a dead owner's unpacking is kept: only folders count as abandoned
    // unpackings.
    ZapiszPlik(t / "tmp" / folder(martwy, "4"), "a file, not an unpacked folder");
    // Of everything written, only the dead owner's folder numbered 3 is expected to go, as the
    // list below shows.
    EXPECT_TRUE(UsunPorzuconeRozpakowania(t / "tmp").empty());
    std::vector<std::string> zostaja{
        "inny",        folder(zywy, "2"), folder(IdProcesu(), "1"), folder(martwy, "4"), "wozownia-12345678",
        "wozownia-x-1"};
    std::sort(zostaja.begin(), zostaja.end());
    EXPECT_EQ(test::PlikiWFolderze(t / "tmp"), zostaja);
    // The owner is read only from a name of exactly the form wozownia-<digits>-<digits>, lower
    // case included; any other shape gives no owner.
    EXPECT_EQ(WlascicielRozpakowania("wozownia-77-1"), 77u);
    for (const char* zla : {"wozownia-77", "wozownia--1", "wozownia-77-", "wozownia-77-1a", "Wozownia-77-1"})
        EXPECT_FALSE(WlascicielRozpakowania(zla)) << zla;
}

// A folder is used where it is: nothing is unpacked and the temporary parent is not even created.
TEST(Rozpakuj, FolderIdzieBezZmian) {
    TymczasowyFolder t;
    fs::create_directories(t / "mod");
    TZrodloModu f(t / "mod", t / "tmp");
    EXPECT_EQ(f.Folder(), t / "mod");
    EXPECT_FALSE(f.ZArchiwum());
    EXPECT_FALSE(fs::exists(t / "tmp"));
}

#ifndef WOZ_LIBARCHIVE

// Without libarchive an archive throws the no-archive-support message and nothing is written into
// the temporary parent.
TEST(Rozpakuj, BezLibarchivePrzyjmujeTylkoFoldery) {
    TymczasowyFolder t;
    ZapiszPlik(t / "Żuk.zip", ZipRecznie({{"landstal.dff", "m"}}));
    fs::create_directories(t / "tmp");
    EXPECT_FALSE(ObslugaArchiwow());
    try {
        TZrodloModu f(t / "Żuk.zip", t / "tmp");
        FAIL() << "an archive was taken";
    } catch (const Blad& b) {
        EXPECT_EQ(b.Powod(), KomunikatBrakArchiwow());
    }
    EXPECT_TRUE(fs::is_empty(t / "tmp"));
}

#else

// libarchive writes zips and 7z in the thread's character set: UTF-8 here (on Windows, zip names
// are written as UTF-8 with the flag).
class PisarzArchiwum {
  public:
    // On systems other than Windows the thread switches to a C.UTF-8 locale for the writer's
    // lifetime, so libarchive writes names as UTF-8.
    PisarzArchiwum(const fs::path& p, const char* format, const char* haslo = nullptr)
#ifndef _WIN32
        : lokal_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr)))
#endif
    {
#ifndef _WIN32
        // The previous thread locale is kept so the destructor can restore it.
        poprzedni_ = uselocale(lokal_);
#endif
        a_ = archive_write_new();
        archive_write_set_format_by_name(a_, format);
#ifdef _WIN32
        if (std::string_view(format) == "zip") {
            EXPECT_EQ(archive_write_set_options(a_, "zip:hdrcharset=UTF-8"), ARCHIVE_OK)
                << archive_error_string(a_);
        }
#endif
        // A password turns on traditional zip encryption, used to check that encrypted archives
        // are refused.
        if (haslo) {
            EXPECT_EQ(archive_write_set_options(a_, "zip:encryption=zipcrypt"), ARCHIVE_OK)
                << archive_error_string(a_);
            archive_write_set_passphrase(a_, haslo);
        }
#ifdef _WIN32
        // The wide-character open keeps Polish letters in the archive's own path on Windows.
        EXPECT_EQ(archive_write_open_filename_w(a_, p.c_str()), ARCHIVE_OK);
#else
        EXPECT_EQ(archive_write_open_filename(a_, p.c_str()), ARCHIVE_OK);
#endif
    }
    void Plik(const std::string& nazwa, const std::string& dane) {
        Wpis(nazwa, AE_IFREG, dane);
    }
    void Dowiazanie(const std::string& nazwa, const std::string& cel) {
        Wpis(nazwa, AE_IFLNK, cel);
    }
    void Urzadzenie(const std::string& nazwa) {
        Wpis(nazwa, AE_IFCHR, "");
    }
    // Closing writes the archive's final data, so the file is complete only once the writer is
    // destroyed; tests close it in a block before reading the file.
    ~PisarzArchiwum() {
        archive_write_close(a_);
        archive_write_free(a_);
#ifndef _WIN32
        // The previous locale is put back before the one made in the constructor is freed, so the
        // freed locale is never in use.
        uselocale(poprzedni_);
        freelocale(lokal_);
#endif
    }

  private:
    void Wpis(const std::string& nazwa, unsigned typ, const std::string& dane) {
        archive_entry* e = archive_entry_new();
#ifdef _WIN32
        // libarchive's writers there want the wide name: the narrow one is in the ANSI code page.
        archive_entry_copy_pathname_w(e, U8(nazwa).wstring().c_str());
#else
        archive_entry_set_pathname_utf8(e, nazwa.c_str());
#endif
        archive_entry_set_filetype(e, typ);
        archive_entry_set_perm(e, 0644);
        if (typ == AE_IFLNK) archive_entry_set_symlink_utf8(e, dane.c_str());
        // Only regular files carry data; a link stores its target as the symlink text, and a link
        // or device gets size zero.
        archive_entry_set_size(e, typ == AE_IFREG ? static_cast<la_int64_t>(dane.size()) : 0);
        EXPECT_EQ(archive_write_header(a_, e), ARCHIVE_OK) << archive_error_string(a_);
        // For empty data only the header is written.
        if (typ == AE_IFREG && !dane.empty()) {
            EXPECT_EQ(archive_write_data(a_, dane.data(), dane.size()), static_cast<la_ssize_t>(dane.size()));
        }
        archive_entry_free(e);
    }
#ifndef _WIN32
    locale_t lokal_;
    locale_t poprzedni_;
#endif
    archive* a_;
};

// Three files under a folder with a Polish letter; every archive case packs these, and the test
// expects them back under Żuk.
const std::vector<std::pair<std::string, std::string>> kPlikiModu = {
    {"Żuk/landstal.dff", "model"}, {"Żuk/landstal.txd", "tekstury"}, {"Żuk/Czytaj mnie.txt", "opis"}};

// One test case: a name for the test, the archive's file name, and a function that writes the
// archive at a given path.
struct TPrzypadek {
    const char* nazwa;
    const char* plik;
    std::function<void(const fs::path&)> zrob;
};

class RozpakujFixture : public ::testing::TestWithParam<TPrzypadek> {};

// Each kind of archive ends up as the same folder, which the add dialog's search reads as it reads
// a user's folder.
TEST_P(RozpakujFixture, RozpakowujeDoFolderuDlaOknaDodawania) {
    TymczasowyFolder t;
    const fs::path archiwum = t / GetParam().plik;
    GetParam().zrob(archiwum);
    fs::create_directories(t / "tmp");
    fs::path tymczasowy;
    {
        // The source is scoped so its destructor runs before the checks below that its temporary
        // folder was removed.
        TZrodloModu f(archiwum, t / "tmp");
        ASSERT_TRUE(f.ZArchiwum());
        tymczasowy = f.Tymczasowy();
        // Its owner is named, so that a later run can tell it from a live one's.
        EXPECT_EQ(WlascicielRozpakowania(NazwaW1250(tymczasowy)), IdProcesu());
        // Cleanup run while the unpacking's owner is alive must leave it in place.
        EXPECT_TRUE(UsunPorzuconeRozpakowania(t / "tmp").empty());
        EXPECT_TRUE(fs::exists(f.Folder()));
        // The unpacked folder takes the archive's name without its extension, e.g. "Mod" for
        // Mod.zip.
        EXPECT_EQ(f.Folder().filename(), fs::path(archiwum).stem());
        EXPECT_TRUE(f.Rozpakowanie().pominiete.empty());
        EXPECT_EQ(Drzewo(f.Folder()), (std::vector<std::string>{"Żuk", "Żuk/Czytaj mnie.txt",
                                                                "Żuk/landstal.dff", "Żuk/landstal.txd"}));
        // The unpacked tree is read as a user's folder would be, and the dff and txd are found one
        // level down, under Żuk.
        const TFolderPojazdu d = WczytajFolderPojazdu(f.Folder());
        EXPECT_EQ(d.NazwaGTA, "LANDSTAL");
        EXPECT_EQ(CzytajCalyPlik(d.plikDFF), "model");
        EXPECT_EQ(CzytajCalyPlik(d.plikTXD), "tekstury");
        EXPECT_EQ(d.plikDFF.parent_path().filename(), U8("Żuk"));
    }
    EXPECT_FALSE(fs::exists(tymczasowy));
    EXPECT_TRUE(fs::is_empty(t / "tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Rozpakuj, RozpakujFixture,
    ::testing::Values(TPrzypadek{"zip", "Mod.zip",
                                 [](const fs::path& p) {
                                     PisarzArchiwum a(p, "zip");
                                     for (const auto& [n, d] : kPlikiModu)
                                         a.Plik(n, d);
                                 }},
                      TPrzypadek{"siedemzip", "Mod.7z",
                                 [](const fs::path& p) {
                                     PisarzArchiwum a(p, "7zip");
                                     for (const auto& [n, d] : kPlikiModu)
                                         a.Plik(n, d);
                                 }},
                      // Made on Polish Windows: names in code page 852, no UTF-8 flag.
                      TPrzypadek{"zipCp852", "Mod.ZIP",
                                 [](const fs::path& p) {
                                     ZapiszPlik(p, ZipRecznie({{"\xBDuk/landstal.dff", "model"},
                                                               {"\xBDuk/landstal.txd", "tekstury"},
                                                               {"\xBDuk/Czytaj mnie.txt", "opis"}}));
                                 }},
                      TPrzypadek{"rarCp852", "Mod.rar",
                                 [](const fs::path& p) {
                                     // The rar entries use backslashes as separators, and they
                                     // must still come out as the same folder tree as the other
                                     // cases.
                                     ZapiszPlik(p, test::RarRecznie({{"\xBDuk\\landstal.dff", "model"},
                                                                     {"\xBDuk\\landstal.txd", "tekstury"},
                                                                     {"\xBDuk\\Czytaj mnie.txt", "opis"}}));
                                 }},
                      TPrzypadek{"zipUtf8", "Mod.zip",
                                 [](const fs::path& p) {
                                     std::vector<TWpisZip> w;
                                     for (const auto& [n, d] : kPlikiModu)
                                         w.push_back({n, d, true});
                                     ZapiszPlik(p, ZipRecznie(w));
                                 }}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// A name reads the same whatever the system's code pages (Windows' ANSI and OEM pages included):
// Unicode names as they are, even those whose every letter lies in code page 852's range (ó);
// names stored without Unicode as UTF-8 when their bytes are valid UTF-8, else as code page 852.
TEST(Rozpakuj, NazwyWpisowNiezalezneOdStronKodowychSystemu) {
    TymczasowyFolder t;
    // Two entries are flagged as Unicode and two are not; all four must come out as the UTF-8
    // names listed below.
    ZapiszPlik(t / "nazwy.zip", ZipRecznie({{"W\xC3\xB3z.txt", "1", true},
                                            {"\xC5\x81\xC3\xB3"
                                             "d\xC5\xBA \xC4\x85.txt",
                                             "2", true},
                                            {"\x9D\xA2"
                                             "d\xAB \xA5\xBE.txt",
                                             "3", false},
                                            {"\xC5\xBB\xC3\xB3\xC5\x82w.txt", "4", false}}));
    // The temporary writer is destroyed at the end of this statement, which closes the 7z file
    // before it is unpacked.
    PisarzArchiwum(t / "nazwy.7z", "7zip").Plik("Wóz/Łódź.txt", "5");
    fs::create_directories(t / "tmp");
    {
        TZrodloModu f(t / "nazwy.zip", t / "tmp");
        EXPECT_EQ(Drzewo(f.Folder()),
                  (std::vector<std::string>{"Wóz.txt", "Łódź ą.txt", "Łódź ąż.txt", "Żółw.txt"}));
    }
    {
        TZrodloModu f(t / "nazwy.7z", t / "tmp");
        EXPECT_EQ(Drzewo(f.Folder()), (std::vector<std::string>{"Wóz", "Wóz/Łódź.txt"}));
    }
}

// Nothing outside the target folder, whatever the entry's path says; links and devices are left
// out too, and each is reported.
TEST(Rozpakuj, NiebezpieczneWpisyPominieteIZgloszone) {
    TymczasowyFolder t;
    // Nine of the ten entries must be skipped: parent references, absolute Unix and Windows paths,
    // a drive-relative name, traversal with either separator, a control character, a name over 255
    // bytes and a 256-character folder; only mod/landstal.dff is written.
    ZapiszPlik(t / "zly.zip", ZipRecznie({{"../x", "1"},
                                          {"/tmp/wozownia-bezwzgledna", "2"},
                                          {"C:/Windows/x.dll", "3"},
                                          {"c:x", "4"},
                                          {"mod/../../x", "5"},
                                          {"mod\\..\\..\\x", "6"},
                                          {"mod/a\x01.txt", "7"},
                                          {"mod/" + std::string(300, 'n') + ".txt", "8"},
                                          {std::string(256, 'f') + "/landstal.dff", "9"},
                                          {"mod/landstal.dff", "ok"}}));
    {
        PisarzArchiwum a(t / "linki.zip", "zip");
        a.Dowiazanie("mod/link", "/etc/passwd");
        a.Dowiazanie("mod/w-gore", "../../x");
        a.Plik("mod/landstal.dff", "ok");
    }
    {
        PisarzArchiwum a(t / "urzadzenie.7z", "7zip");
        a.Urzadzenie("mod/tty");
        a.Plik("mod/landstal.dff", "ok");
    }
    struct {
        const char* archiwum;
        std::size_t pominiete;
    } const tabela[] = {{"zly.zip", 9}, {"linki.zip", 2}, {"urzadzenie.7z", 1}};
    for (const auto& p : tabela) {
        SCOPED_TRACE(p.archiwum);
        // Each archive unpacks into a fresh target that is removed at the end of the loop, so the
        // tree check sees only what that archive wrote.
        const fs::path cel = t / "tmp" / "cel";
        fs::create_directories(cel);
        const TWynikRozpakowania w = Rozpakuj(t / p.archiwum, cel);
        EXPECT_EQ(w.pominiete.size(), p.pominiete);
        for (const auto& s : w.pominiete)
            EXPECT_FALSE(s.powod.empty()) << s.nazwa;
        // A name too long for the file system is one skipped entry, named, not a failed unpacking.
        const auto dluga = std::find_if(w.pominiete.begin(), w.pominiete.end(),
                                        [](const TPominietyWpis& s) { return s.nazwa.size() > 300; });
        if (p.pominiete == 9) {
            ASSERT_NE(dluga, w.pominiete.end());
            EXPECT_EQ(dluga->nazwa, "mod/" + std::string(300, 'n') + ".txt");
            // The reason given for the long name must mention the 255 limit.
            EXPECT_NE(dluga->powod.find("255"), std::string::npos) << dluga->powod;
        }
        EXPECT_EQ(Drzewo(t / "tmp"), (std::vector<std::string>{"cel", "cel/mod", "cel/mod/landstal.dff"}));
        EXPECT_EQ(CzytajCalyPlik(cel / "mod" / "landstal.dff"), "ok");
        fs::remove_all(t / "tmp");
    }
    // Neither escaping entry may have landed beside the temporary folder or at the absolute path.
    EXPECT_FALSE(fs::exists(t / "x"));
    EXPECT_FALSE(fs::exists("/tmp/wozownia-bezwzgledna"));
    // Only the three archives are beside the target.
    EXPECT_EQ(Drzewo(t()), (std::vector<std::string>{"linki.zip", "urzadzenie.7z", "zly.zip"}));
}

// A zip bomb: a few kilobytes that would unpack to 64 MiB. The limit stops it from what the archive
// declares, before a byte is written; a disk with too little room stops it the same way, and one
// that fills up while writing stops it there.
TEST(Rozpakuj, LimitIWolneMiejsce) {
    TymczasowyFolder t;
    const fs::path bomba = t / "bomba.zip";
    {
        PisarzArchiwum a(bomba, "zip");
        // 64 MiB of zero bytes compresses to well under 1 MiB, which the next check relies on.
        a.Plik("mod/zera.dff", std::string(std::size_t{64} << 20, '\0'));
    }
    ASSERT_LT(fs::file_size(bomba), 1u << 20); // a ratio above 64:1
    fs::create_directories(t / "tmp");

    // Three option sets, each enough alone to stop this archive: a 16 MiB limit against 64 MiB
    // declared, a disk that reports 1 MiB free, and one that reports 1 TiB on the first query and
    // 1 MiB on every later one, so the first check passes and a check while writing fails.
    TOpcjeRozpakowania maly;
    maly.limit = std::uint64_t{16} << 20;
    TOpcjeRozpakowania ciasno;
    ciasno.wolneMiejsce = [](const fs::path&) { return std::uint64_t{1} << 20; };
    int wywolania = 0;
    TOpcjeRozpakowania kurczy;
    kurczy.wolneMiejsce = [&wywolania](const fs::path&) {
        return ++wywolania <= 1 ? std::uint64_t{1} << 40 : std::uint64_t{1} << 20;
    };
    struct {
        const char* nazwa;
        const TOpcjeRozpakowania& opcje;
        const char* tekst;
    } const tabela[] = {{"limit", maly, "ponad 16 MB"},
                        {"malo miejsca", ciasno, "Za mało miejsca na dysku"},
                        {"miejsce sie konczy", kurczy, "zabrakło miejsca"}};
    for (const auto& p : tabela) {
        SCOPED_TRACE(p.nazwa);
        try {
            TZrodloModu f(bomba, t / "tmp", p.opcje);
            ADD_FAILURE() << "unpacked";
        } catch (const Blad& b) {
            EXPECT_NE(b.Powod().find(p.tekst), std::string::npos) << b.Powod();
        }
        // Each failure leaves the temporary parent empty, so a partly written folder is removed as
        // well.
        EXPECT_TRUE(fs::is_empty(t / "tmp"));
    }
    // At least two free-space queries show the space is checked again while writing, not only
    // before.
    EXPECT_GE(wywolania, 2);
}

TEST(Rozpakuj, ZaszyfrowaneIUszkodzonePoPolsku) {
    TymczasowyFolder t;
    {
        PisarzArchiwum a(t / "haslo.zip", "zip", "tajne");
        a.Plik("mod/landstal.dff", "model");
    }
    {
        PisarzArchiwum a(t / "dobre.7z", "7zip");
        a.Plik("mod/landstal.dff", std::string(5000, 'm'));
    }
    const std::string dobre = CzytajCalyPlik(t / "dobre.7z");
    // Half of a valid 7z stands for a cut download; plain text named .rar and an empty zip must be
    // reported as damaged too.
    ZapiszPlik(t / "uciete.7z", dobre.substr(0, dobre.size() / 2));
    ZapiszPlik(t / "smieci.rar", "To nie jest archiwum, tylko tekst.");
    ZapiszPlik(t / "pusty.zip", "");
    // Good archives stretched to 2 GiB (sparse: no disk space taken): too large, whatever they hold.
    {
        PisarzArchiwum a(t / "duze.zip", "zip");
        a.Plik("mod/landstal.dff", "model");
    }
    fs::copy_file(t / "dobre.7z", t / "duze.7z");
    // The zip is stretched to exactly kGranicaArchiwumModu and the 7z to one byte more; both are
    // refused, so a size equal to the limit already counts as too large.
    fs::resize_file(t / "duze.zip", kGranicaArchiwumModu);
    fs::resize_file(t / "duze.7z", kGranicaArchiwumModu + 1);
    fs::create_directories(t / "tmp");
    struct {
        const char* plik;
        const char* tekst;
    } const tabela[] = {{"haslo.zip", "zaszyfrowane"}, {"uciete.7z", "uszkodzone"},
                        {"smieci.rar", "uszkodzone"},  {"pusty.zip", "uszkodzone"},
                        {"duze.zip", "za duże"},       {"duze.7z", "za duże"}};
    for (const auto& p : tabela) {
        SCOPED_TRACE(p.plik);
        try {
            TZrodloModu f(t / p.plik, t / "tmp");
            ADD_FAILURE() << "unpacked";
        } catch (const Blad& b) {
            // Every failure has the same operation text and differs only in its reason, which the
            // table matches as a substring.
            EXPECT_EQ(b.Operacja(), "Nie można rozpakować archiwum");
            EXPECT_NE(b.Powod().find(p.tekst), std::string::npos) << b.Powod();
        }
        EXPECT_TRUE(fs::is_empty(t / "tmp"));
    }
    // A file that is no archive by its name is refused without being opened.
    ZapiszPlik(t / "mod.txt", "x");
    EXPECT_THROW(TZrodloModu(t / "mod.txt", t / "tmp"), Blad);
}

// Runs the command line's add-vehicle on an archive: the link inside is skipped and named on
// stderr, yet the add succeeds and prints the new record's number.
TEST(Rozpakuj, DodajPojazdZArchiwumWCli) {
    TymczasowyFolder t;
    {
        PisarzArchiwum a(t / "Żuk Tuning.7z", "7zip");
        for (const auto& [n, d] : kPlikiModu)
            a.Plik(n, d);
        a.Dowiazanie("Żuk/link", "/etc/passwd");
    }
    const auto w =
        test::UruchomCli({"--gra", SciezkaTekst(t / "brak gry"), "--biblioteka", SciezkaTekst(t / "lib"),
                          "dodaj-pojazd", SciezkaTekst(t / "Żuk Tuning.7z")});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "001\n");
    EXPECT_NE(w.err.find("Żuk/link"), std::string::npos) << w.err;
    // The record is saved under lib/Pliki with the printed number; its mod name is the archive's
    // file name without the extension.
    const TRekordPoj r = CzytajRekordPoj(t / "lib" / "Pliki" / "001.dat");
    EXPECT_EQ(r.NazwaModu, "\xAFuk Tuning");
    EXPECT_EQ(r.NazwaGTA, "LANDSTAL");
}

#endif

} // namespace
} // namespace woz

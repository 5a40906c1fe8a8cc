#include "core/intake/Rozpakuj.h"

#include "common/Blad.h"
#include "common/Sciezki.h"
#include "platform/Proces.h"
#include "platform/WpisyFolderu.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <unordered_set>

#ifdef WOZ_LIBARCHIVE
#include <archive.h>
#include <archive_entry.h>
#ifndef _WIN32
#include <clocale>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#endif

namespace woz {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOperacja = "Nie można rozpakować archiwum";

// Code points of the bytes 0x80..0xFF in code page 852.
constexpr std::array<char16_t, 128> kCp852 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE,
    0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, 0x015B, 0x00D6,
    0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D,
    0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C,
    0x2588, 0x2584, 0x0162, 0x016E, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0};

[[maybe_unused]] bool PoprawneUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (c >= 0xC2 && c <= 0xDF)
            n = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 3;
        else if (c >= 0x80)
            return false;
        for (std::size_t k = 1; k <= n; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

[[maybe_unused]] std::string Mb(std::uint64_t bajty) {
    return std::to_string((bajty + (1u << 20) - 1) >> 20) + " MB";
}

// The longest name of one file or folder the file systems take: 255 bytes on Linux, 255 UTF-16
// units on Windows.
constexpr std::size_t kMaksNazwy = 255;

// A name's length (UTF-8) in the units its system counts.
[[maybe_unused]] std::size_t DlugoscNazwy(std::string_view utf8) {
#ifdef _WIN32
    std::size_t n = 0;
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) ++n; // a character's first byte
        if (b >= 0xF0) ++n;          // beyond the first plane: two units
    }
    return n;
#else
    return utf8.size();
#endif
}

// Why an entry's path may not be written under the target folder; nothing when it may. The path's
// components (without empty ones and ".") go to skladniki.
[[maybe_unused]] std::optional<std::string> PowodOdrzucenia(const std::string& nazwa,
                                                            std::vector<std::string>& skladniki) {
    skladniki.clear();
    if (nazwa.empty()) return "pusta nazwa";
    if (nazwa[0] == '/' || nazwa[0] == '\\') return "ścieżka bezwzględna";
    if (nazwa.size() >= 2 && nazwa[1] == ':' && ((nazwa[0] | 0x20) >= 'a' && (nazwa[0] | 0x20) <= 'z'))
        return "ścieżka z literą dysku";
    std::string s;
    auto zamknij = [&]() -> std::optional<std::string> {
        if (s == "..") return "ścieżka wychodzi poza folder („..”)";
        if (DlugoscNazwy(s) > kMaksNazwy)
            return "nazwa dłuższa niż " + std::to_string(kMaksNazwy) + " znaków (" +
                   std::to_string(DlugoscNazwy(s)) + "); system plików jej nie przyjmie";
        if (!s.empty() && s != ".") skladniki.push_back(s);
        s.clear();
        return std::nullopt;
    };
    for (char c : nazwa) {
        if (c == '/' || c == '\\') {
            if (auto p = zamknij()) return p;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return "znak sterujący w nazwie";
        if (c == ':') return "dwukropek w nazwie (litera dysku lub strumień pliku)";
        s += c;
    }
    if (auto p = zamknij()) return p;
    if (skladniki.empty()) return "pusta nazwa";
    return std::nullopt;
}

[[maybe_unused]] fs::path SciezkaUtf8(const std::string& s) {
    return fs::path(std::u8string(s.begin(), s.end()));
}

[[maybe_unused]] std::uint64_t WolneNaDysku(const fs::path& p) {
    std::error_code ec;
    const auto s = fs::space(p, ec);
    return ec ? UINT64_MAX : s.available;
}

} // namespace

std::string Utf8ZCp852(std::string_view cp852) {
    std::string w;
    w.reserve(cp852.size() * 2);
    for (char c : cp852) {
        const auto b = static_cast<unsigned char>(c);
        const char32_t u = b < 0x80 ? b : kCp852[b - 0x80];
        if (u < 0x80) {
            w += static_cast<char>(u);
        } else if (u < 0x800) {
            w += static_cast<char>(0xC0 | (u >> 6));
            w += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            w += static_cast<char>(0xE0 | (u >> 12));
            w += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            w += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return w;
}

bool JestArchiwumModu(const fs::path& plik) {
    std::string r = plik.extension().string();
    std::transform(r.begin(), r.end(), r.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r == ".zip" || r == ".7z" || r == ".rar";
}

std::string KomunikatBrakArchiwow() {
    return "Ta wersja Wozowni nie rozpakowuje archiwów .zip, .7z ani .rar; przyjmuje tylko foldery. Rozpakuj "
           "archiwum i wskaż folder z modem.";
}

#ifdef WOZ_LIBARCHIVE

bool ObslugaArchiwow() {
    return true;
}

namespace {

// libarchive turns names into the calling thread's character set: for the time of one unpacking
// this thread speaks UTF-8, whatever locale the program runs in, so names come out the same in the
// command-line tool and in the windows.
class LokalUtf8 {
  public:
#ifndef _WIN32
    LokalUtf8() : lokal_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {
        if (lokal_) poprzedni_ = uselocale(lokal_);
    }
    ~LokalUtf8() {
        if (lokal_) {
            uselocale(poprzedni_);
            freelocale(lokal_);
        }
    }

  private:
    locale_t lokal_;
    locale_t poprzedni_ = nullptr;
#endif
};

struct ZwolnijArchiwum {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Archiwum = std::unique_ptr<archive, ZwolnijArchiwum>;

// otwarte: whether a format was recognised (libarchive may only be asked about encryption then).
[[noreturn]] void Uszkodzone(archive* a, const fs::path& plik, bool otwarte = true) {
    if (otwarte && archive_read_has_encrypted_entries(a) > 0)
        throw Blad(kOperacja, plik,
                   "Archiwum jest zaszyfrowane (chronione hasłem). Wozownia nie rozpakowuje takich archiwów: "
                   "rozpakuj je samodzielnie i wskaż folder z modem.");
    const char* e = archive_error_string(a);
    throw Blad(kOperacja, plik,
               std::string("Archiwum jest uszkodzone albo nie jest archiwum zip, 7z ani rar") +
                   (e ? std::string(" (") + e + ")" : "") + ".");
}

Archiwum Otworz(const fs::path& plik) {
    Archiwum a(archive_read_new());
    if (!a) throw Blad(kOperacja, plik, "Brak pamięci.");
    archive_read_support_format_zip(a.get());
    archive_read_support_format_7zip(a.get());
    archive_read_support_format_rar(a.get());
    archive_read_support_format_rar5(a.get());
#ifdef _WIN32
    // Names stored without Unicode are decoded from code page 852 (see NazwaWpisu), not from the
    // system's OEM code page.
    archive_read_set_format_option(a.get(), "zip", "hdrcharset", "CP852");
    archive_read_set_format_option(a.get(), "rar", "hdrcharset", "CP852");
    const int r = archive_read_open_filename_w(a.get(), plik.c_str(), 1 << 16);
#else
    const int r = archive_read_open_filename(a.get(), plik.c_str(), 1 << 16);
#endif
    if (r != ARCHIVE_OK) Uszkodzone(a.get(), plik, false);
    return a;
}

void SprawdzSzyfrowanie(archive* a, archive_entry* e, const fs::path& plik) {
    if (archive_entry_is_encrypted(e) || archive_read_has_encrypted_entries(a) > 0)
        throw Blad(kOperacja, plik,
                   "Archiwum jest zaszyfrowane (chronione hasłem). Wozownia nie rozpakowuje takich archiwów: "
                   "rozpakuj je samodzielnie i wskaż folder z modem.");
}

#ifdef _WIN32
std::string Utf8ZUtf16(std::wstring_view w) {
    std::string s;
    for (std::size_t i = 0; i < w.size(); ++i) {
        char32_t u = static_cast<char16_t>(w[i]);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF)
            u = 0x10000 + ((u - 0xD800) << 10) + (static_cast<char16_t>(w[++i]) - 0xDC00);
        else if (u >= 0xD800 && u <= 0xDFFF)
            u = 0xFFFD;
        if (u < 0x80) {
            s += static_cast<char>(u);
        } else if (u < 0x800) {
            s += static_cast<char>(0xC0 | (u >> 6));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            s += static_cast<char>(0xE0 | (u >> 12));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (u >> 18));
            s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return s;
}

// The bytes a name decoded from code page 852 was stored as; nothing when it holds a character
// that page lacks (so it came as Unicode).
std::optional<std::string> BajtyCp852(std::wstring_view w) {
    std::string b;
    for (wchar_t c : w) {
        if (c < 0x80) {
            b += static_cast<char>(c);
            continue;
        }
        const auto it = std::find(kCp852.begin(), kCp852.end(), static_cast<char16_t>(c));
        if (it == kCp852.end()) return std::nullopt;
        b += static_cast<char>(0x80 + (it - kCp852.begin()));
    }
    return b;
}

// On Windows libarchive's narrow names are in the ANSI code page (a Polish letter outside it is
// lost) and its UTF-8 ones are made from those, so names are taken as UTF-16. Zip and rar names
// stored without Unicode are read as code page 852 (Otworz), whatever the system's code pages;
// bytes that are valid UTF-8 are taken as UTF-8, as on Linux.
std::string NazwaWpisu(archive* a, archive_entry* e) {
    const wchar_t* w = archive_entry_pathname_w(e);
    if (!w) return {};
    const int format = archive_format(a) & ARCHIVE_FORMAT_BASE_MASK;
    if (format == ARCHIVE_FORMAT_ZIP || format == ARCHIVE_FORMAT_RAR) {
        if (auto b = BajtyCp852(w); b && PoprawneUtf8(*b)) return *b;
    }
    return Utf8ZUtf16(w);
}
#else
// The name as UTF-8: libarchive gives it so for 7z, rar and zips with the UTF-8 flag; a zip name
// without the flag comes as the stored bytes, which Polish Windows writes in code page 852.
std::string NazwaWpisu(archive*, archive_entry* e) {
    if (const char* u = archive_entry_pathname_utf8(e)) return u;
    const char* r = archive_entry_pathname(e);
    if (!r) return {};
    std::string s = r;
    return PoprawneUtf8(s) ? s : Utf8ZCp852(s);
}
#endif

// One unpacked file, written where libarchive says each block lies (a sparse entry leaves holes).
// It is never flushed: a temporary copy, gone once the mod's own copy is in the library.
class TPlikRozpakowany {
  public:
    explicit TPlikRozpakowany(const fs::path& p) : sciezka_(p) {
#ifdef _WIN32
        errno = 0;
        out_.open(p, std::ios::binary | std::ios::trunc);
        // The stream keeps no reason of its own; the failed open left it in errno.
        if (!out_) Nieudany(errno ? errno : EIO);
#else
        fd_ = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) Nieudany(errno);
#endif
    }
    ~TPlikRozpakowany() {
#ifndef _WIN32
        if (fd_ >= 0) ::close(fd_); // only after an error, which is what gets reported
#endif
    }
    TPlikRozpakowany(const TPlikRozpakowany&) = delete;
    TPlikRozpakowany& operator=(const TPlikRozpakowany&) = delete;

    void Pisz(std::uint64_t off, const char* dane, std::size_t n) {
#ifdef _WIN32
        out_.seekp(static_cast<std::streamoff>(off));
        out_.write(dane, static_cast<std::streamsize>(n));
        if (!out_) BrakMiejsca();
#else
        while (n > 0) {
            const ssize_t r = ::pwrite(fd_, dane, n, static_cast<off_t>(off));
            if (r < 0) {
                if (errno == EINTR) continue;
                Nieudany(errno);
            }
            dane += r;
            n -= static_cast<std::size_t>(r);
            off += static_cast<std::uint64_t>(r);
        }
#endif
    }

    // Closes the file at its full length (a hole at its end included).
    void Zamknij(std::uint64_t dlugosc) {
#ifdef _WIN32
        out_.close();
        if (!out_) BrakMiejsca();
        std::error_code ec;
        const std::uintmax_t teraz = fs::file_size(sciezka_, ec);
        if (!ec && teraz < dlugosc) fs::resize_file(sciezka_, dlugosc, ec);
        if (ec) throw BladSystemu("Nie można zapisać pliku z archiwum", sciezka_, ec);
#else
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || (static_cast<std::uint64_t>(st.st_size) < dlugosc &&
                                       ::ftruncate(fd_, static_cast<off_t>(dlugosc)) != 0))
            Nieudany(errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) Nieudany(errno);
#endif
    }

  private:
    [[noreturn]] void Nieudany(int blad) const {
        throw BladSystemu("Nie można zapisać pliku z archiwum", sciezka_,
                          std::error_code(blad, std::generic_category()));
    }
    [[noreturn]] void BrakMiejsca() const {
        throw Blad("Nie można zapisać pliku z archiwum", sciezka_, "Błąd zapisu (brak miejsca?).");
    }

    fs::path sciezka_;
#ifdef _WIN32
    std::ofstream out_;
#else
    int fd_ = -1;
#endif
};

bool Pominiety(archive_entry* e, std::string& powod) {
    const auto typ = archive_entry_filetype(e);
#ifdef _WIN32
    // The narrow forms are empty there for a target outside the ANSI code page.
    const bool link = archive_entry_hardlink_w(e) || archive_entry_symlink_w(e);
#else
    const bool link = archive_entry_hardlink(e) || archive_entry_symlink(e);
#endif
    if (link || typ == AE_IFLNK) {
        powod = "dowiązanie";
        return true;
    }
    if (typ != AE_IFREG && typ != AE_IFDIR && typ != 0) {
        powod = "plik urządzenia lub inny plik specjalny";
        return true;
    }
    return false;
}

} // namespace

TWynikRozpakowania Rozpakuj(const fs::path& archiwum, const fs::path& cel, const TOpcjeRozpakowania& opcje) {
    [[maybe_unused]] LokalUtf8 lokal; // holds nothing on Windows
    const auto wolne = [&]() { return opcje.wolneMiejsce ? opcje.wolneMiejsce(cel) : WolneNaDysku(cel); };

    // Refused for its size before it is read: libarchive would only call such a file damaged.
    std::error_code ecRozmiaru;
    const std::uintmax_t rozmiarArchiwum = fs::file_size(archiwum, ecRozmiaru);
    if (!ecRozmiaru && rozmiarArchiwum >= kGranicaArchiwumModu)
        throw Blad(kOperacja, archiwum,
                   "Archiwum jest za duże: ma " + Mb(rozmiarArchiwum) +
                       ", a Wozownia przyjmuje archiwa modów mniejsze niż 2 GB. Rozpakuj je samodzielnie i "
                       "wskaż folder z modem.");

    // First pass: what the archive says it holds, before a single byte is written.
    std::uint64_t zapowiedziane = 0;
    {
        Archiwum a = Otworz(archiwum);
        archive_entry* e = nullptr;
        int r;
        while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
            SprawdzSzyfrowanie(a.get(), e, archiwum);
            std::string powod;
            if (archive_entry_filetype(e) == AE_IFREG && !Pominiety(e, powod) &&
                archive_entry_size_is_set(e) && archive_entry_size(e) > 0)
                zapowiedziane += static_cast<std::uint64_t>(archive_entry_size(e));
            if (zapowiedziane > opcje.limit)
                throw Blad(kOperacja, archiwum,
                           "Po rozpakowaniu archiwum zajęłoby ponad " + Mb(opcje.limit) +
                               "; to więcej, niż mod może mieć.");
        }
        if (r != ARCHIVE_EOF) Uszkodzone(a.get(), archiwum);
    }
    if (zapowiedziane > wolne())
        throw Blad(kOperacja, archiwum,
                   "Za mało miejsca na dysku: archiwum potrzebuje " + Mb(zapowiedziane) + ", a wolne jest " +
                       Mb(wolne()) + ".");

    // Second pass: write, counting what really comes out.
    constexpr std::uint64_t kCoIleSprawdzac = std::uint64_t{8} << 20;
    constexpr std::uint64_t kRezerwa = std::uint64_t{64} << 20;
    TWynikRozpakowania wynik;
    Archiwum a = Otworz(archiwum);
    archive_entry* e = nullptr;
    std::vector<std::string> skladniki;
    // The files written so far, to find a second entry of the same path without walking the list:
    // every path is built the same way from its parts, so equal paths have equal text.
    std::unordered_set<fs::path::string_type> zapisane;
    std::uint64_t nastepneSprawdzenie = kCoIleSprawdzac;
    int r;
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        SprawdzSzyfrowanie(a.get(), e, archiwum);
        const std::string nazwa = NazwaWpisu(a.get(), e);
        std::string powod;
        if (nazwa.empty()) {
            wynik.pominiete.push_back({"?", "nieczytelna nazwa"});
            continue;
        }
        if (Pominiety(e, powod)) {
            wynik.pominiete.push_back({nazwa, powod});
            continue;
        }
        if (auto p = PowodOdrzucenia(nazwa, skladniki)) {
            wynik.pominiete.push_back({nazwa, *p});
            continue;
        }
        fs::path wzgledna;
        for (const auto& s : skladniki)
            wzgledna /= SciezkaUtf8(s);
        const fs::path sciezka = cel / wzgledna;
        std::error_code ec;
        if (archive_entry_filetype(e) == AE_IFDIR) {
            fs::create_directories(sciezka, ec);
            if (ec || !fs::is_directory(sciezka, ec))
                wynik.pominiete.push_back({nazwa, "koliduje z plikiem"});
            continue;
        }
        fs::create_directories(sciezka.parent_path(), ec);
        if (ec || !fs::is_directory(sciezka.parent_path(), ec) ||
            fs::exists(fs::symlink_status(sciezka, ec)) || zapisane.count(wzgledna.native()) > 0) {
            wynik.pominiete.push_back({nazwa, "koliduje z wcześniejszym wpisem"});
            continue;
        }
        TPlikRozpakowany out(sciezka);
        wynik.pliki.push_back(wzgledna);
        zapisane.insert(wzgledna.native());
        // The blocks are written straight from libarchive's buffer, never copied into one of ours.
        const std::uint64_t przedPlikiem = wynik.bajty;
        std::uint64_t dlugosc = 0;
        for (;;) {
            const void* blok = nullptr;
            std::size_t n = 0;
            la_int64_t off = 0;
            const int rb = archive_read_data_block(a.get(), &blok, &n, &off);
            if (rb != ARCHIVE_OK && rb != ARCHIVE_WARN && rb != ARCHIVE_EOF) Uszkodzone(a.get(), archiwum);
            if (off < 0) Uszkodzone(a.get(), archiwum);
            dlugosc = std::max(dlugosc, static_cast<std::uint64_t>(off) + n);
            // A file's length counts, holes included: that is what it takes on a disk without them.
            wynik.bajty = przedPlikiem + dlugosc;
            if (wynik.bajty > opcje.limit)
                throw Blad(kOperacja, archiwum,
                           "Po rozpakowaniu archiwum zajęłoby ponad " + Mb(opcje.limit) +
                               "; to więcej, niż mod może mieć.");
            if (wynik.bajty >= nastepneSprawdzenie) {
                nastepneSprawdzenie = wynik.bajty + kCoIleSprawdzac;
                if (wolne() < kRezerwa)
                    throw Blad(kOperacja, archiwum, "Podczas rozpakowywania zabrakło miejsca na dysku.");
            }
            if (rb == ARCHIVE_EOF) break;
            out.Pisz(static_cast<std::uint64_t>(off), static_cast<const char*>(blok), n);
        }
        out.Zamknij(dlugosc);
    }
    if (r != ARCHIVE_EOF) Uszkodzone(a.get(), archiwum);
    return wynik;
}

#else

bool ObslugaArchiwow() {
    return false;
}

TWynikRozpakowania Rozpakuj(const fs::path& archiwum, const fs::path&, const TOpcjeRozpakowania&) {
    throw Blad(kOperacja, archiwum, KomunikatBrakArchiwow());
}

#endif

TZrodloModu::TZrodloModu(const fs::path& zrodlo, const fs::path& tymczasowy,
                         const TOpcjeRozpakowania& opcje) {
    std::error_code ec;
    // A folder, or a path that is nothing, goes on as it is: the caller's folder search says what is wrong.
    if (!fs::is_regular_file(zrodlo, ec)) {
        folder_ = zrodlo;
        return;
    }
    if (!JestArchiwumModu(zrodlo))
        throw Blad("Nie można otworzyć modu", zrodlo,
                   "Wskaż folder z modem albo archiwum .zip, .7z lub .rar.");
    if (!ObslugaArchiwow()) throw Blad("Nie można otworzyć modu", zrodlo, KomunikatBrakArchiwow());

    std::random_device los;
    for (int proba = 0; proba < 100 && tymczasowy_.empty(); ++proba) {
        // The owner's id in the name: a folder whose owner was killed is removed by a later run.
        const fs::path p = tymczasowy / (std::string(kPrefiksRozpakowania) + std::to_string(IdProcesu()) +
                                         "-" + std::to_string(los() % 100000000u));
        if (fs::create_directory(p, ec)) tymczasowy_ = p;
        if (ec) throw BladSystemu("Nie można utworzyć folderu tymczasowego", p, ec);
    }
    if (tymczasowy_.empty())
        throw Blad("Nie można utworzyć folderu tymczasowego", tymczasowy,
                   "Wszystkie próbowane nazwy są zajęte.");
    // The folder's name is what the add dialog offers as the mod's name.
    fs::path nazwa = zrodlo.stem();
    if (nazwa.empty() || nazwa == "." || nazwa == "..") nazwa = "mod";
    folder_ = tymczasowy_ / nazwa;
    try {
        fs::create_directory(folder_);
        wynik_ = Rozpakuj(zrodlo, folder_, opcje);
    } catch (...) {
        fs::remove_all(tymczasowy_, ec); // what stays carries our id and goes once we have ended
        throw;
    }
}

TZrodloModu::~TZrodloModu() {
    if (tymczasowy_.empty()) return;
    std::error_code ec;
    // Should this fail, UsunPorzuconeRozpakowania removes the folder once this process is gone.
    fs::remove_all(tymczasowy_, ec);
}

std::optional<std::uint32_t> WlascicielRozpakowania(std::string_view nazwa) {
    if (nazwa.substr(0, kPrefiksRozpakowania.size()) != kPrefiksRozpakowania) return std::nullopt;
    nazwa.remove_prefix(kPrefiksRozpakowania.size());
    const auto myslnik = nazwa.find('-');
    if (myslnik == 0 || myslnik == std::string_view::npos || myslnik > 10 || myslnik + 1 == nazwa.size())
        return std::nullopt;
    std::uint64_t pid = 0;
    for (std::size_t i = 0; i < nazwa.size(); ++i) {
        if (i == myslnik) continue;
        if (nazwa[i] < '0' || nazwa[i] > '9') return std::nullopt;
        if (i < myslnik) pid = pid * 10 + static_cast<unsigned>(nazwa[i] - '0');
    }
    if (pid > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(pid);
}

std::vector<std::string> UsunPorzuconeRozpakowania(const fs::path& tymczasowy) {
    std::vector<std::string> w;
    std::error_code ec;
    if (tymczasowy.empty() || !fs::is_directory(tymczasowy, ec)) return w;
    std::vector<fs::path> porzucone;
    // The name first: the system's temporary folder may hold thousands of other programs' files.
    PrzejrzyjFolder(tymczasowy, [&](const TWpisFolderu& wpis) {
        if (wpis.rodzaj != TRodzajWpisu::Folder || !NazwaZaczynaSieOd(wpis.nazwa, kPrefiksRozpakowania))
            return;
        const auto pid = WlascicielRozpakowania(NazwaSystemowaW1250(wpis.nazwa));
        if (pid && *pid != IdProcesu() && !ProcesIstnieje(*pid))
            porzucone.push_back(tymczasowy / fs::path(wpis.nazwa));
    });
    for (const auto& p : porzucone) {
        std::error_code e;
        fs::remove_all(p, e);
        if (e)
            w.push_back("Nie usunięto pozostałości rozpakowania " + SciezkaTekst(p) + " (" + e.message() +
                        ")");
    }
    return w;
}

} // namespace woz

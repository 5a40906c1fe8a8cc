#pragma once
// The game's IMG version 2 archives: the magic "VER2", a signed 32-bit entry count, a directory of
// 32-byte entries (offset and size in 2048-byte sectors, a 24-byte name) and the data area. The
// program never adds, removes or renames an entry; it only moves an entry's data.
#include "core/img/Postep.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

class TPlikWylaczny;

inline constexpr std::uint64_t kSektor = 2048;
inline constexpr std::uint64_t kNaglowekImg = 8;
inline constexpr std::uint64_t kRozmiarWpisuImg = 32;
inline constexpr std::size_t kDlugoscNazwyImg = 24;
// Positions in an archive are signed 32-bit numbers of bytes: archives must stay below 2 GiB.
inline constexpr std::uint64_t kGranicaArchiwum = 2147483648ull;
// The game reads an entry's size as a 16-bit number of sectors.
inline constexpr std::uint64_t kMaksSektorowWpisu = 65535;

// The size field as the game reads it: two 16-bit halves, the streaming size and the size in the
// archive, the second used instead of the first whenever it is not zero. The program writes the
// size in the first half and zero in the second.
std::uint32_t RozmiarWpisuJakGra(std::uint32_t pole);

// A directory entry as stored.
struct TWpisImg {
    std::int32_t indeks = 0;
    std::uint32_t offset = 0;  // in sectors
    std::uint32_t rozmiar = 0; // in sectors, as the game reads it (RozmiarWpisuJakGra)
    std::string nazwa;         // Windows-1250, up to the first zero byte (all 24 bytes when none)

    std::uint64_t PozycjaWpisu() const {
        return kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(indeks);
    }
    std::uint64_t PoczatekDanych() const { return std::uint64_t{offset} * kSektor; }
    std::uint64_t DlugoscDanych() const { return std::uint64_t{rozmiar} * kSektor; }
    std::uint64_t KoniecDanych() const { return PoczatekDanych() + DlugoscDanych(); }
};

// A file found inside an archive.
struct TPlikWImg {
    std::string Nazwa;             // the entry's name as stored (its letter case kept)
    std::string Archiwum;          // the archive's file name, such as "gta3.img"
    std::int32_t IndeksListy = -1; // the caller's own tag (the replacement run: the file's index in its list)
    std::int32_t PozycjaWpisu = 0; // byte position of the entry's 32 bytes (8 + 32 * index)
    std::int32_t PozycjaDanych = 0; // byte position of the data (offset * 2048)
    std::int32_t RozmiarDanych = 0; // length of the data in bytes (size * 2048)
};

// One entry of a batch and the file whose whole content becomes its data.
struct TZamiana {
    TPlikWImg wpis;
    std::filesystem::path zrodlo;
};

std::uint64_t ZaokraglijDoSektora(std::uint64_t n);
// Where the data area starts: the first sector boundary at or after the directory's end.
std::uint64_t PoczatekObszaruDanych(std::int32_t liczbaWpisow);
TWpisImg WpisZBajtow(std::string_view wpis32, std::int32_t indeks);
// 32 bytes: offset, size and the name zero-filled to 24 bytes.
std::string BajtyWpisu(std::uint32_t offset, std::uint32_t rozmiar, std::string_view nazwa);

// An open archive, held exclusively (TPlikWylaczny) until destroyed, so that neither the game nor a
// second copy of the program can touch it during one operation.
class TArchiwumImg {
  public:
    // OdczytDoZastapienia: read, then replaced whole by a new file while still held (a rebuild).
    enum class Tryb { Odczyt, OdczytZapis, OdczytDoZastapienia };

    // Opens and checks the archive. A file without the "VER2" magic opens with Ver2() false and may
    // not be used further. Throws Blad when the file is missing or in use, and for an archive of
    // 2 GiB or more or a damaged one (negative entry count, a directory or an entry that runs past
    // the end of the file): such an archive is refused before anything is written to it. The
    // directory is read in blocks, never held whole.
    TArchiwumImg(const std::filesystem::path& sciezka, Tryb tryb);
    ~TArchiwumImg();
    TArchiwumImg(const TArchiwumImg&) = delete;
    TArchiwumImg& operator=(const TArchiwumImg&) = delete;

    bool Ver2() const { return ver2_; }
    // Throws the "not an IMG archive" error when Ver2() is false.
    void WymagajVer2() const;
    std::int32_t LiczbaWpisow() const { return liczba_; }
    std::uint64_t Rozmiar() const;
    const std::filesystem::path& Sciezka() const { return sciezka_; }
    // The archive's file name in Windows-1250, as TPlikWImg::Archiwum carries it.
    const std::string& NazwaArchiwum() const { return nazwaArchiwum_; }
    const TPlikWylaczny& Plik() const { return *plik_; }
    TPlikWylaczny& Plik() { return *plik_; }

    // Visits the entries in directory order, entry 0 first; the visitor returns false to stop.
    void Przejdz(const std::function<bool(const TWpisImg&)>& odwiedz) const;
    TWpisImg Wpis(std::int32_t indeks) const;
    // The directory's raw bytes of entries [od, od + ile).
    std::string SurowyKatalog(std::int32_t od, std::int32_t ile) const;
    // The first entry whose name equals nazwa ignoring case; later entries of that name never count.
    std::optional<TPlikWImg> Znajdz(std::string_view nazwa) const;
    // Znajdz for many names in one walk of the directory: result i is what Znajdz(nazwy[i]) gives.
    // The walk stops once every name is found.
    std::vector<std::optional<TPlikWImg>> ZnajdzWiele(const std::vector<std::string>& nazwy) const;
    TPlikWImg PlikWImg(const TWpisImg& wpis) const;

    // Copies the entry's data (whole sectors, exactly as stored) to a new file at plik, unless a file
    // of that name (in any letter case) is there already: the first backup is never overwritten.
    // Written through a temporary file, so no half backup can ever stand under the name. Returns
    // whether the backup was made.
    bool ZapiszKopie(const TPlikWImg& wpis, const std::filesystem::path& plik) const;
    // Writes the entry's data (whole sectors) to plik, replacing it.
    void Wyciagnij(const TPlikWImg& wpis, const std::filesystem::path& plik) const;

    // Replaces one entry's data with the content of zrodlo: pads the archive to whole sectors,
    // appends the data, flushes it to disk, and only then writes the new offset and size into the
    // entry (name untouched). Refuses, before writing, a file of 65,536 sectors or more and a result
    // of 2 GiB or more. Returns the bytes appended.
    std::uint64_t Zamien(const TPlikWImg& wpis, const std::filesystem::path& zrodlo);
    // The same for several entries at once: every file's data is appended and flushed, then the
    // changed entries are rewritten in full (offset, size, the stored name zero-filled) in one write
    // of the stretch of directory they span, and flushed, so a crash leaves all of them old or all
    // new. The callback is called after each file's data is written.
    std::uint64_t ZamienWiele(const std::vector<TZamiana>& zamiany, const TFunkcjaPostepu& postep = {});

  private:
    std::int32_t IndeksWpisu(const TPlikWImg& wpis) const;
    void SprawdzNazwe(const TPlikWImg& wpis, const TWpisImg& teraz) const;
    TWpisImg SprawdzWpis(const TPlikWImg& wpis) const;
    void KopiujDane(const TWpisImg& wpis, const std::function<void(const char*, std::size_t)>& pisz) const;
    std::uint64_t Dopisz(const std::vector<TZamiana>& zamiany, bool calyWpis, const TFunkcjaPostepu& postep);

    std::filesystem::path sciezka_;
    std::string nazwaArchiwum_;
    std::unique_ptr<TPlikWylaczny> plik_;
    bool ver2_ = false;
    std::int32_t liczba_ = 0;
};

// The path of an entry's backup in the game's backup folder (wozo_backup, any case), or nothing
// when the stored name is not a plain file name and so may not become part of a path.
std::optional<std::filesystem::path> SciezkaKopii(const std::filesystem::path& gra, std::string_view nazwa);

} // namespace woz

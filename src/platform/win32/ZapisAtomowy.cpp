/*
 * Writes files on Windows, either in place from an offset or atomically through a new temporary
 * file that is flushed and then renamed over the target. TZapisTymczasowy holds the temporary
 * file's handle from construction onward: Pisz appends, Zatwierdz flushes, closes and renames, and
 * the destructor deletes the temporary file unless Zatwierdz finished. ZapiszAtomowo runs that
 * sequence for a single buffer.
 */
#include "platform/ZapisAtomowy.h"

#include "platform/PlikWylaczny.h"
#include "platform/win32/BladWin.h"

#include <algorithm>
#include <string>

namespace woz {

namespace fs = std::filesystem;

struct TZapisTymczasowy::Impl {
    fs::path cel;
    fs::path tymczasowy;
    HANDLE h = INVALID_HANDLE_VALUE;
    bool zatwierdzony = false;
};

// MoveFileExW with MOVEFILE_WRITE_THROUGH returns once the rename is on disk: the scope only keeps
// the same shape as on POSIX.
TWspolneUtrwalenie::~TWspolneUtrwalenie() {
    if (aktywne_) Zakoncz();
}

void TWspolneUtrwalenie::Utrwal() {
    Zakoncz();
    foldery_.clear();
}

void ZapiszOdPozycji(const fs::path& plik, std::uint64_t pozycja, std::string_view dane, bool utrwal) {
    HANDLE h = CreateFileW(plik.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw BladWin("Nie można zapisać pliku", plik, GetLastError());
    // Reads GetLastError before closing the handle, so the reported error belongs to the failing
    // call, and h is closed on every throwing path.
    auto blad = [&](const char* operacja) {
        const DWORD e = GetLastError();
        CloseHandle(h);
        return BladWin(operacja, plik, e);
    };
    LARGE_INTEGER poz;
    poz.QuadPart = static_cast<LONGLONG>(pozycja);
    // A position past the end is accepted; the write there lengthens the file.
    if (!SetFilePointerEx(h, poz, nullptr, FILE_BEGIN)) throw blad("Nie można zapisać pliku");
    for (std::size_t n = 0; n < dane.size();) {
        DWORD zapisane = 0;
        // WriteFile takes a DWORD count, so data is written in pieces of at most 1 GiB; 3 GiB
        // takes three calls.
        const DWORD kawalek = static_cast<DWORD>(std::min<std::size_t>(dane.size() - n, 1u << 30));
        if (!WriteFile(h, dane.data() + n, kawalek, &zapisane, nullptr))
            throw blad("Nie można zapisać pliku");
        n += zapisane;
    }
    // Cuts the file at the end of the new data, dropping anything that lay beyond it; with pozycja
    // 100 and 20 bytes the file ends at 120.
    if (!SetEndOfFile(h)) throw blad("Nie można zapisać pliku");
    if (utrwal && !FlushFileBuffers(h)) throw blad("Nie można zapisać pliku na dysk");
    CloseHandle(h);
}

TZapisTymczasowy::TZapisTymczasowy(const fs::path& cel) : impl_(std::make_unique<Impl>()) {
    impl_->cel = cel;
    // The callback returns false when the name is already taken, so another one can be tried. It
    // returns true once the file exists and throws on any other failure. The temporary file is
    // shared with nobody.
    impl_->tymczasowy = UtworzPlikTymczasowy(cel, [&](const fs::path& t) {
        impl_->h =
            CreateFileW(t.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (impl_->h != INVALID_HANDLE_VALUE) return true;
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS) return false;
        throw BladWin("Nie można utworzyć pliku tymczasowego", cel, e);
    });
}

TZapisTymczasowy::~TZapisTymczasowy() {
    if (impl_->h != INVALID_HANDLE_VALUE) CloseHandle(impl_->h);
    // Without a finished Zatwierdz the temporary file is deleted and the target is never renamed
    // over.
    if (!impl_->zatwierdzony && !impl_->tymczasowy.empty()) DeleteFileW(impl_->tymczasowy.c_str());
}

void TZapisTymczasowy::Pisz(const void* dane, std::size_t n) {
    const char* p = static_cast<const char*>(dane);
    // WriteFile may write fewer bytes than asked, so the loop moves on by the count it reports.
    while (n > 0) {
        DWORD kawalek = static_cast<DWORD>(n > (1u << 30) ? (1u << 30) : n);
        DWORD zapisane = 0;
        if (!WriteFile(impl_->h, p, kawalek, &zapisane, nullptr))
            throw BladWin("Nie można zapisać pliku", impl_->cel, GetLastError());
        p += zapisane;
        n -= zapisane;
    }
}

void TZapisTymczasowy::Zatwierdz() {
    if (!FlushFileBuffers(impl_->h))
        throw BladWin("Nie można zapisać pliku na dysk", impl_->cel, GetLastError());
    // The handle is closed before the rename because a file held without sharing cannot be moved.
    CloseHandle(impl_->h);
    impl_->h = INVALID_HANDLE_VALUE;
    // A file another program has open (the game) is not replaced under it, even where its sharing
    // would let the rename through.
    WymagajNieuzywanego(impl_->cel);
    // The target is replaced if it exists; a sharing or lock refusal is reported as
    // BladPlikUzywany rather than as a system error.
    if (!MoveFileExW(impl_->tymczasowy.c_str(), impl_->cel.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD e = GetLastError();
        if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION) throw BladPlikUzywany(impl_->cel);
        throw BladWin("Nie można zastąpić pliku", impl_->cel, e);
    }
    // Set only after the rename succeeds, so a throw above still lets the destructor remove the
    // temporary file.
    impl_->zatwierdzony = true;
}

const fs::path& TZapisTymczasowy::Tymczasowy() const {
    return impl_->tymczasowy;
}

void ZapiszAtomowo(const fs::path& cel, std::string_view dane) {
    TZapisTymczasowy z(cel);
    z.Pisz(dane);
    z.Zatwierdz();
}

} // namespace woz

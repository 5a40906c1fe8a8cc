#include "platform/PlikWylaczny.h"

#include "platform/ZapisAtomowy.h"
#include "platform/win32/BladWin.h"

#include <cstring>
#include <string>
#include <vector>

namespace woz {

namespace fs = std::filesystem;

struct TPlikWylaczny::Impl {
    HANDLE h = INVALID_HANDLE_VALUE;
};

namespace {

// FILE_INFO_BY_HANDLE_CLASS FileRenameInfoEx and its flags (Windows 10 1607 and later); spelt out
// because the headers show them only for that target version.
constexpr int kFileRenameInfoEx = 22;
constexpr DWORD kZastapJesliJest = 0x1;
constexpr DWORD kSemantykaPosix = 0x2;

struct TZmianaNazwy {
    DWORD flagi;
    HANDLE folder;
    DWORD dlugoscNazwy;
    WCHAR nazwa[1];
};

std::size_t CzytajW(HANDLE h, std::uint64_t off, void* dane, std::size_t n, const fs::path& sciezka) {
    char* p = static_cast<char*>(dane);
    std::size_t razem = 0;
    while (razem < n) {
        OVERLAPPED ov{};
        std::uint64_t poz = off + razem;
        ov.Offset = static_cast<DWORD>(poz & 0xFFFFFFFFu);
        ov.OffsetHigh = static_cast<DWORD>(poz >> 32);
        DWORD kawalek = static_cast<DWORD>(n - razem > (1u << 30) ? (1u << 30) : n - razem);
        DWORD przeczytane = 0;
        if (!ReadFile(h, p + razem, kawalek, &przeczytane, &ov)) {
            DWORD e = GetLastError();
            if (e == ERROR_HANDLE_EOF) break;
            throw BladWin("Nie można odczytać pliku", sciezka, e);
        }
        if (przeczytane == 0) break;
        razem += przeczytane;
    }
    return razem;
}

void PiszW(HANDLE h, std::uint64_t off, const void* dane, std::size_t n, const fs::path& sciezka) {
    const char* p = static_cast<const char*>(dane);
    std::size_t razem = 0;
    while (razem < n) {
        OVERLAPPED ov{};
        std::uint64_t poz = off + razem;
        ov.Offset = static_cast<DWORD>(poz & 0xFFFFFFFFu);
        ov.OffsetHigh = static_cast<DWORD>(poz >> 32);
        DWORD kawalek = static_cast<DWORD>(n - razem > (1u << 30) ? (1u << 30) : n - razem);
        DWORD zapisane = 0;
        if (!WriteFile(h, p + razem, kawalek, &zapisane, &ov))
            throw BladWin("Nie można zapisać pliku", sciezka, GetLastError());
        razem += zapisane;
    }
}

} // namespace

bool OtwartyPrzezInnyProces(const fs::path& sciezka) {
    // An open sharing nothing is refused while anyone else has the file open for reading, writing
    // or deleting; it is let go at once.
    HANDLE h =
        CreateFileW(sciezka.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return false;
    }
    const DWORD e = GetLastError();
    // Any other refusal (no such file, no rights) says nothing about other holders.
    return e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION;
}

TPlikWylaczny::TPlikWylaczny(const fs::path& sciezka, Tryb tryb)
    : sciezka_(sciezka), impl_(std::make_unique<Impl>()) {
    DWORD dostep = tryb == Tryb::OdczytZapis ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // No sharing: while we hold the archive nobody else may read or write it, and an archive the
    // game holds open cannot be opened here. A file to be replaced while held shares only deletion,
    // which lets a rename put the new file in its place.
    DWORD dzielenie = tryb == Tryb::OdczytDoZastapienia ? FILE_SHARE_DELETE : 0;
    impl_->h = CreateFileW(sciezka.c_str(), dostep, dzielenie, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (impl_->h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION) throw BladPlikUzywany(sciezka);
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND)
            throw Blad("Nie można otworzyć pliku", sciezka, "Plik nie istnieje.");
        throw BladWin("Nie można otworzyć pliku", sciezka, e);
    }
}

bool TPlikWylaczny::OtwartyPrzezInnyProces() const {
    return false; // held without sharing: nobody else can have it open
}

TPlikWylaczny::~TPlikWylaczny() {
    if (impl_ && impl_->h != INVALID_HANDLE_VALUE) CloseHandle(impl_->h);
}

std::uint64_t TPlikWylaczny::Rozmiar() const {
    LARGE_INTEGER r{};
    if (!GetFileSizeEx(impl_->h, &r))
        throw BladWin("Nie można odczytać rozmiaru pliku", sciezka_, GetLastError());
    return static_cast<std::uint64_t>(r.QuadPart);
}

std::size_t TPlikWylaczny::CzytajDo(std::uint64_t off, void* dane, std::size_t n) const {
    return CzytajW(impl_->h, off, dane, n, sciezka_);
}

void TPlikWylaczny::Czytaj(std::uint64_t off, void* dane, std::size_t n) const {
    if (CzytajDo(off, dane, n) != n)
        throw Blad("Nie można odczytać pliku", sciezka_, "Plik kończy się wcześniej, niż powinien.");
}

void TPlikWylaczny::Pisz(std::uint64_t off, const void* dane, std::size_t n) {
    PiszW(impl_->h, off, dane, n, sciezka_);
}

void TPlikWylaczny::Synchronizuj() {
    if (!FlushFileBuffers(impl_->h))
        throw BladWin("Nie można zapisać pliku na dysk", sciezka_, GetLastError());
}

struct TPlikZastepczy::Impl {
    HANDLE h = INVALID_HANDLE_VALUE;
};

TPlikZastepczy::TPlikZastepczy(const fs::path& cel) : cel_(cel), impl_(std::make_unique<Impl>()) {
    tymczasowy_ = UtworzPlikTymczasowy(cel, [&](const fs::path& t) {
        // DELETE access: the handle itself renames the file over the target.
        impl_->h = CreateFileW(t.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (impl_->h != INVALID_HANDLE_VALUE) return true;
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS) return false;
        throw BladWin("Nie można utworzyć pliku tymczasowego", cel, e);
    });
}

TPlikZastepczy::~TPlikZastepczy() {
    if (impl_->h != INVALID_HANDLE_VALUE) CloseHandle(impl_->h);
    if (!zastapil_ && !tymczasowy_.empty()) DeleteFileW(tymczasowy_.c_str());
}

void TPlikZastepczy::Pisz(std::uint64_t off, const void* dane, std::size_t n) {
    PiszW(impl_->h, off, dane, n, cel_);
}

bool TPlikZastepczy::KopiujZ(const TPlikWylaczny&, std::uint64_t, std::uint64_t, std::uint64_t) {
    return false;
}

bool TPlikZastepczy::KopiujKawalkiZ(const TPlikWylaczny&, std::span<const TKawalekKopii>, std::uint64_t,
                                    std::size_t) {
    return false;
}

void TPlikZastepczy::ZacznijZapis(std::uint64_t, std::uint64_t) {}

void TPlikZastepczy::Synchronizuj() {
    if (!FlushFileBuffers(impl_->h)) throw BladWin("Nie można zapisać pliku na dysk", cel_, GetLastError());
}

bool TPlikZastepczy::ZastapTrzymany(TPlikWylaczny&) {
    Synchronizuj();
    const std::wstring cel = fs::absolute(cel_).wstring();
    std::vector<char> bufor(sizeof(TZmianaNazwy) + cel.size() * sizeof(WCHAR));
    auto* z = reinterpret_cast<TZmianaNazwy*>(bufor.data());
    z->flagi = kZastapJesliJest | kSemantykaPosix;
    z->folder = nullptr;
    z->dlugoscNazwy = static_cast<DWORD>(cel.size() * sizeof(WCHAR));
    std::memcpy(z->nazwa, cel.c_str(), cel.size() * sizeof(WCHAR));
    if (!SetFileInformationByHandle(impl_->h, static_cast<FILE_INFO_BY_HANDLE_CLASS>(kFileRenameInfoEx), z,
                                    static_cast<DWORD>(bufor.size())))
        return false; // an older system or a file system without POSIX renames
    zastapil_ = true;
    CloseHandle(impl_->h);
    impl_->h = INVALID_HANDLE_VALUE;
    return true;
}

void TPlikZastepczy::ZastapZachowujac(const fs::path& stary) {
    Synchronizuj();
    CloseHandle(impl_->h);
    impl_->h = INVALID_HANDLE_VALUE;
    DeleteFileW(stary.c_str());
    if (!ReplaceFileW(cel_.c_str(), tymczasowy_.c_str(), stary.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                      nullptr, nullptr)) {
        const DWORD e = GetLastError();
        // The target was opened by someone else in the meantime: it is left as it was.
        if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION || e == ERROR_UNABLE_TO_REMOVE_REPLACED)
            throw BladPlikUzywany(cel_);
        throw BladWin("Nie można zastąpić pliku", cel_, e);
    }
    zastapil_ = true;
}

} // namespace woz

#include "platform/PlikWylaczny.h"

#include "platform/win32/BladWin.h"

namespace woz {

struct TPlikWylaczny::Impl {
    HANDLE h = INVALID_HANDLE_VALUE;
};

TPlikWylaczny::TPlikWylaczny(const std::filesystem::path& sciezka, Tryb tryb)
    : sciezka_(sciezka), impl_(std::make_unique<Impl>()) {
    DWORD dostep = tryb == Tryb::Odczyt ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    // No sharing: while we hold the archive nobody else may read or write it, and an archive the
    // game holds open cannot be opened here.
    impl_->h =
        CreateFileW(sciezka.c_str(), dostep, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (impl_->h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION)
            throw Blad("Plik jest używany", sciezka,
                       "Plik jest otwarty przez inny program (na przykład grę lub drugą kopię Wozowni). "
                       "Zamknij go i spróbuj ponownie.");
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND)
            throw Blad("Nie można otworzyć pliku", sciezka, "Plik nie istnieje.");
        throw BladWin("Nie można otworzyć pliku", sciezka, e);
    }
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
    char* p = static_cast<char*>(dane);
    std::size_t razem = 0;
    while (razem < n) {
        OVERLAPPED ov{};
        std::uint64_t poz = off + razem;
        ov.Offset = static_cast<DWORD>(poz & 0xFFFFFFFFu);
        ov.OffsetHigh = static_cast<DWORD>(poz >> 32);
        DWORD kawalek = static_cast<DWORD>(n - razem > (1u << 30) ? (1u << 30) : n - razem);
        DWORD przeczytane = 0;
        if (!ReadFile(impl_->h, p + razem, kawalek, &przeczytane, &ov)) {
            DWORD e = GetLastError();
            if (e == ERROR_HANDLE_EOF) break;
            throw BladWin("Nie można odczytać pliku", sciezka_, e);
        }
        if (przeczytane == 0) break;
        razem += przeczytane;
    }
    return razem;
}

void TPlikWylaczny::Czytaj(std::uint64_t off, void* dane, std::size_t n) const {
    if (CzytajDo(off, dane, n) != n)
        throw Blad("Nie można odczytać pliku", sciezka_, "Plik kończy się wcześniej, niż powinien.");
}

void TPlikWylaczny::Pisz(std::uint64_t off, const void* dane, std::size_t n) {
    const char* p = static_cast<const char*>(dane);
    std::size_t razem = 0;
    while (razem < n) {
        OVERLAPPED ov{};
        std::uint64_t poz = off + razem;
        ov.Offset = static_cast<DWORD>(poz & 0xFFFFFFFFu);
        ov.OffsetHigh = static_cast<DWORD>(poz >> 32);
        DWORD kawalek = static_cast<DWORD>(n - razem > (1u << 30) ? (1u << 30) : n - razem);
        DWORD zapisane = 0;
        if (!WriteFile(impl_->h, p + razem, kawalek, &zapisane, &ov))
            throw BladWin("Nie można zapisać pliku", sciezka_, GetLastError());
        razem += zapisane;
    }
}

void TPlikWylaczny::Synchronizuj() {
    if (!FlushFileBuffers(impl_->h))
        throw BladWin("Nie można zapisać pliku na dysk", sciezka_, GetLastError());
}

} // namespace woz

/*
 * Reads, writes and numbers the fixed 1089-byte vehicle mod records. KazdePole holds the one field
 * layout, and both RekordPojZBajtow and BajtyRekorduPoj walk it, so the two always agree.
 * CzytajRekordPoj and ZapiszRekordPoj wrap that with file access and errors, and ZmienRekordPoj
 * chains read, change and write. ZapiszZOgonem keeps any bytes a file holds past the record.
 */
#include "core/library/RekordPoj.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Liczebniki.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "core/library/Biblioteka.h"
#include "platform/ZapisAtomowy.h"

#include <system_error>
#include <type_traits>

namespace woz {

namespace fs = std::filesystem;

namespace {

// Every field after the signature with its offset and width, in file order, so reading and writing
// walk one layout.
template <class R, class F> void KazdePole(R& r, F&& f) {
    f(5, 30, r.NazwaModu);
    f(35, 14, r.NazwaGTA);
    f(49, 10, r.FolderModu);
    f(59, 1, r.JestDFF);
    f(60, 1, r.JestTXD);
    f(61, 1, r.IloscZrzutow);
    // The four 256-byte entries follow each other, so their offsets are 62, 318, 574 and 830; the
    // last ends at 1086.
    decltype(&r.WpisIDE) wpisy[] = {&r.WpisIDE, &r.WpisCFG, &r.WpisCC, &r.WpisCM};
    for (std::size_t i = 0; i < 4; ++i)
        f(62 + 256 * i, 256, *wpisy[i]);
    f(1086, 1, r.Rezerwa);
    f(1087, 1, r.OcenaWyglad);
    f(1088, 1, r.OcenaJazda);
}

// The field arrives as a reference, const when writing, so cvref is stripped before comparing;
// otherwise no text field would match.
template <class T> constexpr bool kTekst = std::is_same_v<std::remove_cvref_t<T>, std::string>;

} // namespace

std::optional<TRekordPoj> RekordPojZBajtow(std::string_view b) {
    // Bytes past the first 1089 are accepted and ignored.
    if (b.size() < kRozmiarRekorduPoj || b.substr(0, 5) != kSygnaturaPoj) return std::nullopt;
    TRekordPoj r;
    KazdePole(r, [b](std::size_t o, std::size_t szer, auto& pole) {
        if constexpr (kTekst<decltype(pole)>)
            pole = CzytajPole(b, o, szer);
        else
            pole = static_cast<std::uint8_t>(b[o]);
    });
    return r;
}

std::string BajtyRekorduPoj(const TRekordPoj& r) {
    // Starts as 1089 zero bytes, so every offset written below lies inside the buffer.
    std::string b(kRozmiarRekorduPoj, '\0');
    b.replace(0, 5, kSygnaturaPoj);
    KazdePole(r, [&b](std::size_t o, std::size_t szer, const auto& pole) {
        if constexpr (kTekst<decltype(pole)>)
            ZapiszPole(b, o, szer, pole);
        else
            b[o] = static_cast<char>(pole);
    });
    return b;
}

// A number of four or more digits keeps them all: 1234 gives "1234".
std::string NumerRekordu(int numer) {
    std::string s = std::to_string(numer);
    while (s.size() < 3)
        s.insert(s.begin(), '0');
    return s;
}

int NumerZNazwyPliku(std::string_view n) {
    // Exactly three digits plus ".dat": "042.DAT" gives 42, and "42.dat" gives -1.
    if (n.size() != 7) return -1;
    for (int i = 0; i < 3; ++i)
        if (n[i] < '0' || n[i] > '9') return -1;
    if (!RowneBezWielkosciAscii(n.substr(3), ".dat")) return -1;
    return (n[0] - '0') * 100 + (n[1] - '0') * 10 + (n[2] - '0');
}

int NumerZFolderu(std::string_view f) {
    // Only the first three characters are checked, so "012_Abc" and "012" both give 12.
    if (f.size() < 3) return -1;
    for (int i = 0; i < 3; ++i)
        if (f[i] < '0' || f[i] > '9') return -1;
    return (f[0] - '0') * 100 + (f[1] - '0') * 10 + (f[2] - '0');
}

std::string FolderModuDla(int numer, std::string_view nazwa) {
    std::string litery;
    for (char c : nazwa) {
        // Non-letters are skipped rather than ending the scan: 5 and "Fiat 126p" give "005_Fiatp".
        // With at most six letters the result fits the 10-byte field.
        if (litery.size() == 6) break;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) litery += c;
    }
    return NumerRekordu(numer) + "_" + litery;
}

TRekordPoj CzytajRekordPoj(const fs::path& plik) {
    std::string b = CzytajPlik(plik);
    auto r = RekordPojZBajtow(b);
    if (!r) {
        // A short file and a full-length file without the signature get different messages.
        if (b.size() < kRozmiarRekorduPoj)
            throw Blad("Uszkodzony plik modu", plik,
                       "Plik ma " + Policz(static_cast<std::int64_t>(b.size()), "bajt", "bajty", "bajtów") +
                           ", a powinien mieć 1089.");
        throw Blad("Nieznany plik modu", plik, "Plik nie jest plikiem modu pojazdu Wozowni.");
    }
    return *r;
}

// Any other k, including 3 for WpisCM, changes nothing.
void UstawWpisRekordu(TRekordPoj& r, int k, const std::string& tekst) {
    if (k == 0)
        r.WpisIDE = tekst;
    else if (k == 1)
        r.WpisCFG = tekst;
    else if (k == 2)
        r.WpisCC = RowneBezWielkosci(tekst, r.NazwaGTA) ? std::string() : tekst;
}

std::string WpisZPola(std::string tekst) {
    // The prompt is UTF-8 and the box text is Windows-1250, so the prompt is converted before
    // comparing.
    if (tekst == Cp1250ZUtf8(kPodpowiedzPustegoWpisu)) return {};
    return tekst;
}

TRekordPoj ZmienRekordPoj(const fs::path& plik, const std::function<void(TRekordPoj&)>& zmiana) {
    TRekordPoj r = CzytajRekordPoj(plik);
    zmiana(r);
    ZapiszRekordPoj(plik, r);
    // The round trip always parses, because BajtyRekorduPoj writes the signature and the full
    // size.
    return *RekordPojZBajtow(BajtyRekorduPoj(r)); // as stored: texts cut to their fields
}

void ZapiszRekordPoj(const fs::path& plik, const TRekordPoj& r) {
    ZapiszZOgonem(plik, BajtyRekorduPoj(r), kRozmiarRekorduPoj);
}

void ZapiszZOgonem(const fs::path& plik, std::string dane, std::size_t rozmiar) {
    std::error_code ec;
    if (fs::exists(plik, ec)) {
        const std::string stare = CzytajPlik(plik);
        // A missing file, or one no longer than rozmiar, gets only dane.
        if (stare.size() > rozmiar) dane += stare.substr(rozmiar);
    }
    ZapiszAtomowo(plik, dane);
}

fs::path PlikNumeru(const fs::path& folderPlikow, int numer) {
    // The range is checked before any path is built.
    if (numer < 1 || numer > kMaksRekordow)
        throw Blad("Nie można otworzyć modu", folderPlikow,
                   "Niepoprawny numer modu: " + std::to_string(numer) + ".");
    return PlikRekordu(folderPlikow, numer);
}

fs::path FolderNumeru(const fs::path& folderPlikow, const fs::path& plik, const std::string& folderModu,
                      int numer) {
    WymagajFolderuNumeru("Nie można otworzyć modu", plik, folderModu, numer);
    return ZnajdzSciezke(folderPlikow, folderModu);
}

} // namespace woz

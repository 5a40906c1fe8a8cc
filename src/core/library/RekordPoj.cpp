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

namespace woz {

namespace fs = std::filesystem;

namespace {
enum : std::size_t {
    oSygnatura = 0,
    oNazwaModu = 5,
    oNazwaGTA = 35,
    oFolderModu = 49,
    oJestDFF = 59,
    oJestTXD = 60,
    oIloscZrzutow = 61,
    oWpisIDE = 62,
    oWpisCFG = 318,
    oWpisCC = 574,
    oWpisCM = 830,
    oRezerwa = 1086,
    oOcenaWyglad = 1087,
    oOcenaJazda = 1088
};
} // namespace

std::optional<TRekordPoj> RekordPojZBajtow(std::string_view b) {
    if (b.size() < kRozmiarRekorduPoj || b.substr(0, 5) != kSygnaturaPoj) return std::nullopt;
    TRekordPoj r;
    r.NazwaModu = CzytajPole(b, oNazwaModu, 30);
    r.NazwaGTA = CzytajPole(b, oNazwaGTA, 14);
    r.FolderModu = CzytajPole(b, oFolderModu, 10);
    r.JestDFF = static_cast<std::uint8_t>(b[oJestDFF]);
    r.JestTXD = static_cast<std::uint8_t>(b[oJestTXD]);
    r.IloscZrzutow = static_cast<std::uint8_t>(b[oIloscZrzutow]);
    r.WpisIDE = CzytajPole(b, oWpisIDE, 256);
    r.WpisCFG = CzytajPole(b, oWpisCFG, 256);
    r.WpisCC = CzytajPole(b, oWpisCC, 256);
    r.WpisCM = CzytajPole(b, oWpisCM, 256);
    r.Rezerwa = static_cast<std::uint8_t>(b[oRezerwa]);
    r.OcenaWyglad = static_cast<std::uint8_t>(b[oOcenaWyglad]);
    r.OcenaJazda = static_cast<std::uint8_t>(b[oOcenaJazda]);
    return r;
}

std::string BajtyRekorduPoj(const TRekordPoj& r) {
    std::string b(kRozmiarRekorduPoj, '\0');
    b.replace(0, 5, kSygnaturaPoj);
    ZapiszPole(b, oNazwaModu, 30, r.NazwaModu);
    ZapiszPole(b, oNazwaGTA, 14, r.NazwaGTA);
    ZapiszPole(b, oFolderModu, 10, r.FolderModu);
    b[oJestDFF] = static_cast<char>(r.JestDFF);
    b[oJestTXD] = static_cast<char>(r.JestTXD);
    b[oIloscZrzutow] = static_cast<char>(r.IloscZrzutow);
    ZapiszPole(b, oWpisIDE, 256, r.WpisIDE);
    ZapiszPole(b, oWpisCFG, 256, r.WpisCFG);
    ZapiszPole(b, oWpisCC, 256, r.WpisCC);
    ZapiszPole(b, oWpisCM, 256, r.WpisCM);
    b[oRezerwa] = static_cast<char>(r.Rezerwa);
    b[oOcenaWyglad] = static_cast<char>(r.OcenaWyglad);
    b[oOcenaJazda] = static_cast<char>(r.OcenaJazda);
    return b;
}

std::string NumerRekordu(int numer) {
    std::string s = std::to_string(numer);
    while (s.size() < 3)
        s.insert(s.begin(), '0');
    return s;
}

int NumerZNazwyPliku(std::string_view n) {
    if (n.size() != 7) return -1;
    for (int i = 0; i < 3; ++i)
        if (n[i] < '0' || n[i] > '9') return -1;
    if (!RowneBezWielkosciAscii(n.substr(3), ".dat")) return -1;
    return (n[0] - '0') * 100 + (n[1] - '0') * 10 + (n[2] - '0');
}

int NumerZFolderu(std::string_view f) {
    if (f.size() < 3) return -1;
    for (int i = 0; i < 3; ++i)
        if (f[i] < '0' || f[i] > '9') return -1;
    return (f[0] - '0') * 100 + (f[1] - '0') * 10 + (f[2] - '0');
}

std::string FolderModuDla(int numer, std::string_view nazwa) {
    std::string litery;
    for (char c : nazwa) {
        if (litery.size() == 6) break;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) litery += c;
    }
    return NumerRekordu(numer) + "_" + litery;
}

fs::path FolderPliki(const fs::path& biblioteka) {
    return ZnajdzSciezke(biblioteka, "Pliki");
}

fs::path SciezkaRekorduPoj(const fs::path& biblioteka, int numer) {
    return PlikRekordu(FolderPliki(biblioteka), numer);
}

fs::path FolderPojazdu(const fs::path& biblioteka, std::string_view folderModu) {
    return ZnajdzSciezke(FolderPliki(biblioteka), folderModu);
}

TRekordPoj CzytajRekordPoj(const fs::path& plik) {
    std::string b = CzytajPlik(plik);
    auto r = RekordPojZBajtow(b);
    if (!r) {
        if (b.size() < kRozmiarRekorduPoj)
            throw Blad("Uszkodzony plik modu", plik,
                       "Plik ma " + Policz(static_cast<std::int64_t>(b.size()), "bajt", "bajty", "bajtów") +
                           ", a powinien mieć 1089.");
        throw Blad("Nieznany plik modu", plik, "Plik nie jest plikiem modu pojazdu Wozowni.");
    }
    return *r;
}

void UstawWpisRekordu(TRekordPoj& r, int k, const std::string& tekst) {
    if (k == 0)
        r.WpisIDE = tekst;
    else if (k == 1)
        r.WpisCFG = tekst;
    else if (k == 2)
        r.WpisCC = RowneBezWielkosci(tekst, r.NazwaGTA) ? std::string() : tekst;
}

std::string WpisZPola(std::string tekst) {
    if (tekst == Cp1250ZUtf8(kPodpowiedzPustegoWpisu)) return {};
    return tekst;
}

TRekordPoj ZmienRekordPoj(const fs::path& plik, const std::function<void(TRekordPoj&)>& zmiana) {
    TRekordPoj r = CzytajRekordPoj(plik);
    zmiana(r);
    ZapiszRekordPoj(plik, r);
    return *RekordPojZBajtow(BajtyRekorduPoj(r)); // as stored: texts cut to their fields
}

void ZapiszRekordPoj(const fs::path& plik, const TRekordPoj& r) {
    std::string dane = BajtyRekorduPoj(r);
    std::error_code ec;
    if (fs::exists(plik, ec)) {
        std::string stare = CzytajPlik(plik);
        if (stare.size() > kRozmiarRekorduPoj) dane += stare.substr(kRozmiarRekorduPoj);
    }
    ZapiszAtomowo(plik, dane);
}

} // namespace woz

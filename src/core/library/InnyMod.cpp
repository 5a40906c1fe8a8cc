#include "core/library/InnyMod.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "core/library/Biblioteka.h"
#include "core/library/RekordPoj.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

constexpr TTypModu kTypy[kLiczbaTypowModow] = {
    {"broń", {true, false, false, false}, false, "gta3.img"},
    {"budynki", {true, false, false, false}, false, "gta3.img"},
    {"tatuaże", {false, true, false, false}, false, "player.img"},
    {"ubrania", {false, true, false, false}, false, "player.img"},
    {"skin", {false, true, false, false}, false, "player.img"},
    {"wszystkie (arch. gta3.img, player.img, cutscene.img, gta_int.img)",
     {true, true, true, true},
     true,
     "gta3.img, player.img,\ngta_int.img, cutscene.img"},
    {"inne (arch. gta3.img)", {true, false, false, false}, false, "gta3.img"},
    {"inne (arch. player.img)", {false, true, false, false}, false, "player.img"},
    {"inne (arch. gta_int.img)", {false, false, true, false}, false, "gta_int.img"},
    {"inne (arch. cutscene.img)", {false, false, false, true}, false, "cutscene.img"},
};

std::optional<TInnyMod> CzytajJesliRekord(const fs::path& p) {
    const auto b = CzytajPoczatek(p, kRozmiarInnegoModu);
    return b ? InnyModZBajtow(*b) : std::nullopt;
}

void ZapiszZOgonem(const fs::path& plik, const TInnyMod& r) {
    std::string dane = BajtyInnegoModu(r);
    std::error_code ec;
    if (fs::exists(plik, ec)) {
        const std::string stare = CzytajPlik(plik);
        if (stare.size() > kRozmiarInnegoModu) dane += stare.substr(kRozmiarInnegoModu);
    }
    ZapiszAtomowo(plik, dane);
}

// Record `numer`, checked to name a plain folder of its own number: a record that names another
// folder is never written through.
struct TOtwartyMod {
    fs::path plik, folder;
    TInnyMod rekord;
};
TOtwartyMod Otworz(const fs::path& biblioteka, int numer) {
    if (numer < 1 || numer > kMaksInnychModow)
        throw Blad("Nie można otworzyć modu", FolderPlikiInne(biblioteka),
                   "Niepoprawny numer modu: " + std::to_string(numer) + ".");
    TOtwartyMod m;
    m.plik = SciezkaRekorduModu(biblioteka, numer);
    m.rekord = CzytajInnyMod(m.plik);
    const std::string& f = m.rekord.FolderModu;
    if (!CzystaNazwa(f) || NumerZFolderu(f) != numer)
        throw Blad("Nie można otworzyć modu", m.plik,
                   "Folder modu „" + Utf8Z1250(f) + "” nie pasuje do numeru " + NumerRekordu(numer) + ".");
    m.folder = FolderInnegoModu(biblioteka, f);
    return m;
}

TZapisIlosci ZapisIlosci(TOtwartyMod& m) {
    return [&m](int ilosc) {
        m.rekord = ZmienInnyMod(m.plik, [&](TInnyMod& r) {
            r.IloscZrzutow = static_cast<std::uint8_t>(std::clamp(ilosc, 0, 255));
        });
    };
}

} // namespace

std::optional<TInnyMod> InnyModZBajtow(std::string_view b) {
    if (b.size() < kRozmiarInnegoModu || b.substr(0, 6) != kSygnaturaInnegoModu) return std::nullopt;
    TInnyMod r;
    r.NazwaModu = CzytajPole(b, 6, 30);
    r.FolderModu = CzytajPole(b, 36, 10);
    r.IloscDFF = CzytajU16(b, 46);
    r.IloscTXD = CzytajU16(b, 48);
    r.IloscZrzutow = static_cast<std::uint8_t>(b[50]);
    r.TypModu = static_cast<std::uint8_t>(b[51]);
    r.OcenaModu = static_cast<std::uint8_t>(b[52]);
    r.Rezerwa = static_cast<std::uint8_t>(b[53]);
    return r;
}

std::string BajtyInnegoModu(const TInnyMod& r) {
    std::string b(kRozmiarInnegoModu, '\0');
    b.replace(0, 6, kSygnaturaInnegoModu);
    ZapiszPole(b, 6, 30, r.NazwaModu);
    ZapiszPole(b, 36, 10, r.FolderModu);
    ZapiszU16(b, 46, r.IloscDFF);
    ZapiszU16(b, 48, r.IloscTXD);
    b[50] = static_cast<char>(r.IloscZrzutow);
    b[51] = static_cast<char>(r.TypModu);
    b[52] = static_cast<char>(r.OcenaModu);
    b[53] = static_cast<char>(r.Rezerwa);
    return b;
}

const TTypModu* TypModu(int typ) {
    return typ >= 0 && typ < kLiczbaTypowModow ? &kTypy[typ] : nullptr;
}

fs::path FolderPlikiInne(const fs::path& biblioteka) {
    return ZnajdzSciezke(biblioteka, "PlikiInne");
}

fs::path SciezkaRekorduModu(const fs::path& biblioteka, int numer) {
    return ZnajdzSciezke(FolderPlikiInne(biblioteka), NumerRekordu(numer) + ".dat");
}

fs::path FolderInnegoModu(const fs::path& biblioteka, std::string_view folderModu) {
    return ZnajdzSciezke(FolderPlikiInne(biblioteka), folderModu);
}

TInnyMod CzytajInnyMod(const fs::path& plik) {
    std::error_code ec;
    if (!fs::is_regular_file(plik, ec))
        throw Blad("Nie można odczytać modu", plik, "Plik modu nie istnieje.");
    const std::string b = CzytajPlik(plik);
    auto r = InnyModZBajtow(b);
    if (!r)
        throw Blad("Uszkodzony plik modu", plik,
                   b.size() < kRozmiarInnegoModu ? "Plik jest krótszy niż 54 bajty."
                                                 : "Plik nie jest plikiem modu Wozowni (zła sygnatura).");
    return *r;
}

TInnyMod ZmienInnyMod(const fs::path& plik, const std::function<void(TInnyMod&)>& zmiana) {
    TInnyMod r = CzytajInnyMod(plik);
    zmiana(r);
    ZapiszZOgonem(plik, r);
    return r;
}

TOdczytInnychModow WczytajInneMody(const fs::path& biblioteka) {
    TOdczytInnychModow w;
    const fs::path folder = FolderPlikiInne(biblioteka);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return w;
    for (fs::directory_iterator it(folder, ec), k; !ec && it != k; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2) || !KoncowkaDat(it->path())) continue;
        if (auto r = CzytajJesliRekord(it->path()))
            w.rekordy.push_back({NumerZNazwyPliku(NazwaW1250(it->path())), it->path(), *r});
        else
            w.pominiete.push_back(it->path());
    }
    return w;
}

int NumerNowegoModu(const fs::path& biblioteka, int liczbaModow) {
    if (liczbaModow >= kMaksInnychModow)
        throw Blad("Nie można dodać modu", FolderPlikiInne(biblioteka),
                   "Biblioteka ma już 999 innych modów, a więcej się nie zmieści. Usuń któryś mod, aby dodać "
                   "nowy.");
    std::vector<bool> zajety(kMaksInnychModow + 1, false);
    for (const auto& r : WczytajInneMody(biblioteka).rekordy)
        if (r.numer >= 1 && r.numer <= kMaksInnychModow) zajety[static_cast<std::size_t>(r.numer)] = true;
    const int nastepny = std::max(liczbaModow, 0) + 1;
    if (!zajety[static_cast<std::size_t>(nastepny)]) return nastepny;
    for (int n = 1; n <= kMaksInnychModow; ++n)
        if (!zajety[static_cast<std::size_t>(n)]) return n;
    throw Blad("Nie można dodać modu", FolderPlikiInne(biblioteka), "Wszystkie numery modów są zajęte.");
}

TWynikDodaniaModu UtworzInnyMod(const fs::path& biblioteka, int numer, const TNowyInnyMod& n) {
    TWynikDodaniaModu w;
    if (numer < 1 || numer > kMaksInnychModow)
        throw Blad("Nie można dodać modu", FolderPlikiInne(biblioteka),
                   "Biblioteka ma już 999 innych modów, a więcej się nie zmieści.");
    if (!TypModu(n.TypModu)) throw Blad("Nie można dodać modu", {}, "Nieznany typ modu.");
    w.numer = numer;
    w.plikRekordu = SciezkaRekorduModu(biblioteka, numer);
    TInnyMod& r = w.rekord;
    r.NazwaModu = n.NazwaModu.substr(0, 30);
    r.FolderModu = FolderModuDla(numer, r.NazwaModu);
    r.IloscDFF = n.IloscDFF;
    r.IloscTXD = n.IloscTXD;
    r.TypModu = static_cast<std::uint8_t>(n.TypModu);

    // The files are copied into a folder of a name no mod can have, renamed into place only once the
    // record is written: a run killed or failing halfway leaves no mod folder without its record.
    const fs::path pliki = FolderPlikiInne(biblioteka);
    const fs::path docelowy = pliki / SciezkaZ1250(r.FolderModu);
    const fs::path folder = pliki / SciezkaZ1250(std::string(kPrefiksDodawanego) + r.FolderModu);
    std::error_code ec;
    // A folder of the new mod's name that no listed record owns (a damaged record, an older add) is
    // kept aside, never mixed with the new mod's files; anything else there refuses the add.
    // A folder that cannot be looked at is not moved aside: the final rename onto it then fails.
    const auto stan = fs::symlink_status(docelowy, ec);
    if (fs::exists(stan) && !fs::is_directory(stan))
        throw BladSystemu("Nie można utworzyć folderu modu", docelowy,
                          std::make_error_code(std::errc::not_a_directory));
    // A leftover of an add of this very name, killed before it could clean up: never part of a mod.
    fs::remove_all(folder, ec);
    if (ec) throw BladSystemu("Nie można usunąć pozostałości przerwanego dodawania", folder, ec);
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        throw BladSystemu("Nie można utworzyć folderu modu", folder,
                          ec ? ec : std::make_error_code(std::errc::not_a_directory));
    try {
        // A model or texture file that does not arrive fails the add: the mod would be installed without it.
        std::vector<std::string> brak;
        for (const auto& p : n.pliki)
            KopiujPlik(p, folder / p.filename(), brak);
        if (!brak.empty()) {
            std::string powod;
            for (const auto& m : brak)
                powod += (powod.empty() ? "" : "\n") + m;
            throw Blad("Nie można dodać modu", folder, powod);
        }
        if (!n.readme.empty()) KopiujPlik(n.readme, folder / "ReadMe.txt", w.nieskopiowane);
        int licznik = 0;
        for (const auto& z : n.zrzuty) {
            if (licznik == 255) break; // the count is one byte
            fs::path cel = folder / ("scr_" + std::to_string(licznik + 1));
            cel += z.extension();
            // A screenshot that did not arrive is not counted, so the strip never shows a hole.
            if (KopiujPlik(z, cel, w.nieskopiowane)) ++licznik;
        }
        r.IloscZrzutow = static_cast<std::uint8_t>(licznik);

        if (fs::is_directory(fs::symlink_status(docelowy, ec))) {
            const fs::path obok = WolnaNazwaObok(docelowy);
            fs::rename(docelowy, obok, ec);
            if (ec) throw BladSystemu("Nie można odłożyć istniejącego folderu", docelowy, ec);
            w.nieskopiowane.push_back("Folder " + SciezkaTekst(docelowy) +
                                      " nie należał do żadnego modu z listy; odłożono go jako " +
                                      SciezkaTekst(obok));
        }
        // A file holding this number that is no valid record is kept beside the new one.
        const bool zajety = fs::exists(w.plikRekordu, ec);
        if (ec) throw BladSystemu("Nie można sprawdzić pliku modu", w.plikRekordu, ec);
        if (zajety) {
            const fs::path odlozony = WolnaNazwaObok(w.plikRekordu);
            fs::rename(w.plikRekordu, odlozony, ec);
            if (ec) throw BladSystemu("Nie można odłożyć istniejącego pliku", w.plikRekordu, ec);
            w.odlozony = odlozony;
        }
        ZapiszAtomowo(w.plikRekordu, BajtyInnegoModu(r));
    } catch (...) {
        std::error_code e;
        // Should this fail too, the next start removes the folder (UsunNiedokonczoneDodania).
        fs::remove_all(folder, e);
        throw;
    }
    // Should the rename fail, the record is written: the next start puts the folder in place.
    fs::rename(folder, docelowy, ec);
    if (ec) throw BladSystemu("Nie można przenieść folderu modu na miejsce", docelowy, ec);
    return w;
}

TRodzajRekordow RodzajInnychModow(const fs::path& biblioteka) {
    TRodzajRekordow rodzaj;
    rodzaj.folderPlikow = FolderPlikiInne(biblioteka);
    rodzaj.folder = [biblioteka](std::string_view f) { return FolderInnegoModu(biblioteka, f); };
    rodzaj.plik = [biblioteka](int n) { return SciezkaRekorduModu(biblioteka, n); };
    UstawUkladRekordu<TInnyMod>(rodzaj, InnyModZBajtow, BajtyInnegoModu, kRozmiarInnegoModu);
    rodzaj.najwyzszyNumer = [biblioteka] {
        int ostatni = -1;
        for (const auto& p : WczytajInneMody(biblioteka).rekordy)
            ostatni = std::max(ostatni, p.numer);
        return ostatni;
    };
    rodzaj.nieRekord = "Plik nie jest plikiem modu Wozowni.";
    return rodzaj;
}

TWynikUsunieciaModu UsunInnyMod(const fs::path& biblioteka, int numer) {
    return UsunRekord(RodzajInnychModow(biblioteka), numer);
}

TInnyMod ZmienNazweModu(const fs::path& biblioteka, int numer, std::string_view nazwa) {
    auto m = Otworz(biblioteka, numer);
    return ZmienInnyMod(m.plik, [&](TInnyMod& r) { r.NazwaModu = std::string(nazwa.substr(0, 30)); });
}

TInnyMod UstawOceneModu(const fs::path& biblioteka, int numer, int ocena) {
    auto m = Otworz(biblioteka, numer);
    return ZmienInnyMod(
        m.plik, [&](TInnyMod& r) { r.OcenaModu = static_cast<std::uint8_t>(std::clamp(ocena, 0, 10)); });
}

TStanZrzutow DodajZrzutModu(const fs::path& biblioteka, int numer, int pokazany, const fs::path& obraz) {
    auto m = Otworz(biblioteka, numer);
    return DodajZrzut(m.folder, m.rekord.IloscZrzutow, pokazany, obraz, ZapisIlosci(m));
}

TStanZrzutow UsunZrzutModu(const fs::path& biblioteka, int numer, int pokazany) {
    auto m = Otworz(biblioteka, numer);
    return UsunZrzut(m.folder, m.rekord.IloscZrzutow, pokazany, ZapisIlosci(m));
}

TStanZrzutow UstawPierwszyModu(const fs::path& biblioteka, int numer, int pokazany) {
    auto m = Otworz(biblioteka, numer);
    return UstawPierwszy(m.folder, m.rekord.IloscZrzutow, pokazany);
}

TPlikiModu PlikiModu(const fs::path& folder) {
    TPlikiModu w;
    std::error_code ec;
    std::vector<std::string> nazwy;
    for (fs::directory_iterator it(folder, ec), k; !ec && it != k; it.increment(ec)) {
        std::error_code e;
        // A link is never followed: only the mod's own files are installed.
        if (fs::is_regular_file(it->symlink_status(e))) nazwy.push_back(NazwaW1250(it->path()));
    }
    std::stable_sort(nazwy.begin(), nazwy.end(), [](const std::string& a, const std::string& b) {
        return MaleLitery1250(a) < MaleLitery1250(b);
    });
    for (auto& n : nazwy) {
        if (n.size() < 4) continue;
        const std::string_view ko = std::string_view(n).substr(n.size() - 4);
        if (RowneBezWielkosciAscii(ko, ".dff"))
            w.dff.push_back(n);
        else if (RowneBezWielkosciAscii(ko, ".txd"))
            w.txd.push_back(n);
    }
    return w;
}

} // namespace woz

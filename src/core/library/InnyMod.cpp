/*
 * Reads, writes and installs the 54-byte other-mod records. InnyModZBajtow and BajtyInnegoModu map
 * the fixed byte layout both ways, and every read or change of a record file goes through them. A
 * change by number opens the record through Otworz, which refuses a record whose folder does not
 * match its number; ZmienInnyMod then reads, edits and rewrites it. Adding, listing, numbering and
 * deleting hand the description built by RodzajInnychModow to the library's shared record
 * routines.
 */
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

// Other mods are numbered, added and deleted by the shared record routines (NumerNowegoRekordu,
// DodajRekord, UsunRekord), so their limit must equal the shared one.
static_assert(kMaksInnychModow == kMaksRekordow, "the kinds share numbering");

namespace {

// A type's position here is the type byte stored in a record and also picks its picture (21 +
// position), so reordering entries changes what existing records mean. Entry 5 is the only one
// that lists all four archives and searches them all.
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

// Record `numer`, checked to name a plain folder of its own number: a record that names another
// folder is never written through.
TOtwartyRekord<TInnyMod> Otworz(const fs::path& biblioteka, int numer) {
    return OtworzRekord(FolderPlikow(biblioteka, TRodzajModow::Inne), numer, CzytajInnyMod);
}

} // namespace

std::optional<TInnyMod> InnyModZBajtow(std::string_view b) {
    // A buffer longer than 54 bytes is accepted and only its first 54 bytes are read.
    if (b.size() < kRozmiarInnegoModu || b.substr(0, 6) != kSygnaturaInnegoModu) return std::nullopt;
    TInnyMod r;
    // Fixed offsets: the name fills 6..35 (6 + 30 = 36), the folder 36..45, the two 16-bit counts
    // 46 and 48, then one byte each at 50..53, ending at 54.
    r.NazwaModu = CzytajPole(b, 6, 30);
    r.FolderModu = CzytajPole(b, 36, 10);
    r.IloscDFF = CzytajU16(b, 46);
    r.IloscTXD = CzytajU16(b, 48);
    r.IloscZrzutow = static_cast<std::uint8_t>(b[50]);
    r.TypModu = static_cast<std::uint8_t>(b[51]);
    r.OcenaModu = static_cast<std::uint8_t>(b[52]);
    // Rezerwa is kept so that a rewrite returns byte 53 unchanged.
    r.Rezerwa = static_cast<std::uint8_t>(b[53]);
    return r;
}

std::string BajtyInnegoModu(const TInnyMod& r) {
    // The buffer starts all zeros, so any byte a field writer leaves alone is written as zero.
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

TInnyMod CzytajInnyMod(const fs::path& plik) {
    std::error_code ec;
    // The error_code overload turns a status failure into "missing" instead of an exception.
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
    // An unreadable record throws before `zmiana` runs, so nothing is written.
    TInnyMod r = CzytajInnyMod(plik);
    zmiana(r);
    ZapiszZOgonem(plik, BajtyInnegoModu(r), kRozmiarInnegoModu);
    return r;
}

TOdczytInnychModow WczytajInneMody(const fs::path& biblioteka) {
    return WczytajRekordy<TInnyMod>(FolderPlikow(biblioteka, TRodzajModow::Inne), InnyModZBajtow,
                                    kRozmiarInnegoModu);
}

int NumerNowegoModu(const fs::path& biblioteka, int liczbaModow) {
    return NumerNowegoRekordu(RodzajInnychModow(biblioteka), liczbaModow);
}

TWynikDodaniaModu UtworzInnyMod(const fs::path& biblioteka, int numer, const TNowyInnyMod& n) {
    const TRodzajRekordow rodzaj = RodzajInnychModow(biblioteka);
    // Space and type are checked before any file is copied, so a refused add leaves nothing
    // behind.
    WymagajMiejsca(rodzaj, numer);
    if (!TypModu(n.TypModu)) throw Blad(rodzaj.dodawanie, {}, "Nieznany typ modu.");
    TWynikDodaniaModu w;
    TInnyMod& r = w.rekord;
    // Cutting by bytes cannot split a character, since Windows-1250 uses one byte per character.
    r.NazwaModu = n.NazwaModu.substr(0, 30);
    r.FolderModu = FolderModuDla(numer, r.NazwaModu);
    r.IloscDFF = n.IloscDFF;
    r.IloscTXD = n.IloscTXD;
    r.TypModu = static_cast<std::uint8_t>(n.TypModu);
    TNowyRekord nowy;
    nowy.numer = numer;
    nowy.FolderModu = r.FolderModu;
    // The lambda holds `r` and `n` by reference; it is valid only while this function runs.
    // `bajty` reads `r` when it is called, so it includes IloscZrzutow only if DodajRekord calls
    // it after `kopiuj`.
    nowy.kopiuj = [&](const fs::path& folder, std::vector<std::string>& uwagi) {
        // A model or texture file that does not arrive fails the add: the mod would be installed without it.
        std::vector<std::string> brak;
        // Every file is tried before failing, so the error lists all files that did not arrive,
        // one per line.
        for (const auto& p : n.pliki)
            KopiujPlik(p, folder / p.filename(), brak, n.rozpakowane);
        if (!brak.empty()) {
            std::string powod;
            for (const auto& m : brak)
                powod += (powod.empty() ? "" : "\n") + m;
            throw Blad(rodzaj.dodawanie, folder, powod);
        }
        // A read-me that cannot be copied goes to `uwagi` only; the add still succeeds.
        if (!n.readme.empty()) KopiujPlik(n.readme, folder / "ReadMe.txt", uwagi, n.rozpakowane);
        int licznik = 0;
        for (const auto& z : n.zrzuty) {
            // Screenshots past the 255th are dropped silently.
            if (licznik == 255) break; // the count is one byte
            // Names are scr_1, scr_2, … with the source's extension. A failed copy does not
            // advance `licznik`, so the next screenshot reuses that number, e.g. the third source
            // becomes scr_2.png when the second failed.
            fs::path cel = folder / ("scr_" + std::to_string(licznik + 1));
            cel += z.extension();
            // A screenshot that did not arrive is not counted, so the strip never shows a hole.
            if (KopiujPlik(z, cel, uwagi, n.rozpakowane)) ++licznik;
        }
        r.IloscZrzutow = static_cast<std::uint8_t>(licznik);
    };
    nowy.bajty = [&] { return BajtyInnegoModu(r); };
    // Only the base part of `w` is assigned, so the record filled in above stays in `w.rekord`.
    static_cast<TDodanyRekord&>(w) = DodajRekord(rodzaj, nowy);
    return w;
}

TRodzajRekordow RodzajInnychModow(const fs::path& biblioteka) {
    TRodzajRekordow rodzaj = RodzajRekordow<TInnyMod>(biblioteka, TRodzajModow::Inne, InnyModZBajtow,
                                                      BajtyInnegoModu, kRozmiarInnegoModu);
    // These messages are this kind's texts for the shared routines; every add, delete and
    // numbering builds the description anew.
    rodzaj.nieRekord = "Plik nie jest plikiem modu Wozowni.";
    rodzaj.dodawanie = "Nie można dodać modu";
    rodzaj.pelna =
        "Biblioteka ma już 999 innych modów, a więcej się nie zmieści. Usuń któryś mod, aby dodać nowy.";
    return rodzaj;
}

TWynikUsunieciaModu UsunInnyMod(const fs::path& biblioteka, int numer) {
    return UsunRekord(RodzajInnychModow(biblioteka), numer);
}

TInnyMod ZmienNazweModu(const fs::path& biblioteka, int numer, std::string_view nazwa) {
    // Otworz throws for a record whose folder does not match its number, before the record is read
    // or changed.
    return ZmienInnyMod(Otworz(biblioteka, numer).plikRekordu,
                        [&](TInnyMod& r) { r.NazwaModu = std::string(nazwa.substr(0, 30)); });
}

TInnyMod UstawOceneModu(const fs::path& biblioteka, int numer, int ocena) {
    return ZmienInnyMod(Otworz(biblioteka, numer).plikRekordu, [&](TInnyMod& r) {
        // Ratings are clamped: 15 is stored as 10 and -3 as 0, and 0 shows as unrated in the list.
        r.OcenaModu = static_cast<std::uint8_t>(std::clamp(ocena, 0, 10));
    });
}

TPasekModu PasekInnegoModu(const fs::path& biblioteka, int numer) {
    // ZmienInnyMod is the routine that writes screenshot changes back into the record.
    return PasekRekordu(Otworz(biblioteka, numer), ZmienInnyMod);
}

TPlikiModu PlikiModu(const fs::path& folder) {
    TPlikiModu w;
    std::error_code ec;
    std::vector<std::string> nazwy;
    // Listing stops at the first iteration error; a missing folder gives empty lists.
    for (fs::directory_iterator it(folder, ec), k; !ec && it != k; it.increment(ec)) {
        std::error_code e;
        // A link is never followed: only the mod's own files are installed.
        if (fs::is_regular_file(it->symlink_status(e))) nazwy.push_back(NazwaW1250(it->path()));
    }
    // Stable, so names that differ only in letter case keep the directory's order.
    std::stable_sort(nazwy.begin(), nazwy.end(), [](const std::string& a, const std::string& b) {
        return MaleLitery1250(a) < MaleLitery1250(b);
    });
    for (auto& n : nazwy) {
        // A name shorter than four bytes cannot end in an extension.
        if (n.size() < 4) continue;
        const std::string_view ko = std::string_view(n).substr(n.size() - 4);
        // The last four bytes are compared without ASCII case, so "CAR.DFF" counts as a model
        // file.
        if (RowneBezWielkosciAscii(ko, ".dff"))
            w.dff.push_back(n);
        else if (RowneBezWielkosciAscii(ko, ".txd"))
            w.txd.push_back(n);
    }
    return w;
}

} // namespace woz

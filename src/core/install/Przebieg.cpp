#include "core/install/Przebieg.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Linie.h"
#include "common/Sciezki.h"
#include "core/img/ZamianaPlikow.h"
#include "platform/PlikWylaczny.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

// Layout 2 is layout 1 followed by appended records (later marks of the run); a journal of layout 1,
// left by an older build's killed run, is still read.
constexpr std::string_view kSygnatura = "WOZOWNIA-PRZEBIEG 2\n";
constexpr std::string_view kSygnatura1 = "WOZOWNIA-PRZEBIEG 1\n";
constexpr const char* kNazwaBlokady = "wozownia.lock";
const char* const kUszkodzony = "Dziennik przerwanej operacji jest uszkodzony";

void Pole(std::string& b, std::string_view znacznik, std::string_view wartosc) {
    b += znacznik;
    b += ' ';
    b += std::to_string(wartosc.size());
    b += '\n';
    b += wartosc;
    b += '\n';
}

void PolaPliku(std::string& b, const TPlikPrzebiegu& p) {
    Pole(b, "plik", p.sciezka);
    Pole(b, "istnial", p.istnial ? "1" : "0");
    Pole(b, "stara", p.stara);
    if (p.nowa) Pole(b, "nowa", *p.nowa);
}

// A checksum that tells a record a crash cut short (or left as zeros) from a whole one.
std::string Suma(std::string_view b) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : b) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* const kCyfry = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        s[static_cast<std::size_t>(i)] = kCyfry[h & 15];
    return s;
}

// A record appended to a written journal: its fields, then their checksum.
std::string Dopisek(const std::string& pola) {
    std::string b;
    Pole(b, "dopisek", pola);
    Pole(b, "suma", Suma(pola));
    return b;
}

// Only paths into the game's own folders may come out of a journal.
bool SciezkaDozwolona(std::string_view s) {
    const auto p = s.find('\\');
    if (p == std::string_view::npos) return false;
    const std::string_view folder = s.substr(0, p), nazwa = s.substr(p + 1);
    return (RowneBezWielkosciAscii(folder, "data") || RowneBezWielkosciAscii(folder, "wozo_backup")) &&
           CzystaNazwa(nazwa);
}

bool ArchiwumGry(std::string_view a) {
    return std::find(kArchiwaGry.begin(), kArchiwaGry.end(), a) != kArchiwaGry.end();
}

std::uint32_t Liczba(std::string_view s) {
    std::uint32_t v = 0;
    auto [k, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || k != s.data() + s.size())
        throw Blad(kUszkodzony, {}, "Zła liczba w dzienniku.");
    return v;
}

std::uint32_t PozycjaWpisu(const TPlikWImg& w) {
    return static_cast<std::uint32_t>(w.PozycjaDanych / static_cast<std::int32_t>(kSektor));
}
std::uint32_t RozmiarWpisu(const TPlikWImg& w) {
    return static_cast<std::uint32_t>(w.RozmiarDanych / static_cast<std::int32_t>(kSektor));
}

fs::path Kopie(const fs::path& gra) {
    return ZnajdzSciezke(gra, "wozo_backup");
}

std::optional<std::string> Tresc(const fs::path& plik) {
    std::error_code ec;
    if (!fs::exists(plik, ec)) return std::nullopt;
    return CzytajPlik(plik);
}

// Saves the whole journal; returns its length, where the next record is appended.
std::uint64_t Zapisz(const fs::path& gra, const TDziennik& d) {
    const std::string b = BajtyDziennika(d);
    ZapiszAtomowo(SciezkaPrzebiegu(gra), b);
    return b.size();
}

// Appends the fields as one record after the journal's valid bytes (`dlugosc`); a journal of the
// older layout (`dlugosc` 0), which takes no records, is saved whole with `d` already marked. A
// record flushed with `utrwal` is on disk before any later step; one that is not may be lost to a
// power cut, which must then leave the journal as true as before it.
void Oznacz(const fs::path& gra, const TDziennik& d, std::uint64_t& dlugosc, const std::string& pola,
            bool utrwal) {
    if (dlugosc == 0) {
        dlugosc = Zapisz(gra, d);
        return;
    }
    const std::string r = Dopisek(pola);
    ZapiszOdPozycji(SciezkaPrzebiegu(gra), dlugosc, r, utrwal);
    dlugosc += r.size();
}

std::string PoleFlagi(std::string_view znacznik) {
    std::string b;
    Pole(b, znacznik, "1");
    return b;
}

// The journal's copies go under its own name, so nothing else can ever take them for a backup.
std::string NazwaKopii(std::size_t i) {
    return std::string(kNazwaPrzebiegu) + ".k" + std::to_string(i + 1);
}

void UsunKopie(const fs::path& gra, const std::string& nazwa) {
    if (!CzystaNazwa(nazwa)) return;
    std::error_code ec;
    fs::remove(ZnajdzSciezke(Kopie(gra), nazwa), ec);
}

// Puts every replaced entry's data from before the run back; the journal then records the entries
// as they are now, so a repeat after a crash finds nothing left to do.
void PrzywrocWpisy(const fs::path& gra, TDziennik& d, std::uint64_t& dlugosc) {
    std::map<std::string, std::vector<std::size_t>> wgArchiwow;
    for (std::size_t i = 0; i < d.wpisy.size(); ++i)
        wgArchiwow[d.wpisy[i].archiwum].push_back(i);
    bool zmiana = false;
    for (const auto& [archiwum, indeksy] : wgArchiwow) {
        const fs::path sciezka = ZnajdzSciezke(gra, "models\\" + archiwum);
        std::error_code ec;
        if (!fs::exists(sciezka, ec)) continue;
        // An archive whose entries are all as before the run is only read: undoing a run that was
        // stopped before its first archive write must not need the archive free for writing.
        bool rozne = false;
        {
            TArchiwumImg odczyt(sciezka, TArchiwumImg::Tryb::Odczyt);
            if (!odczyt.Ver2()) continue;
            for (std::size_t i : indeksy) {
                auto wpis = odczyt.Znajdz(d.wpisy[i].nazwa);
                rozne = rozne || (wpis && (PozycjaWpisu(*wpis) != d.wpisy[i].offset ||
                                           RozmiarWpisu(*wpis) != d.wpisy[i].rozmiar));
            }
        }
        if (!rozne) continue;
        TArchiwumImg a(sciezka, TArchiwumImg::Tryb::OdczytZapis);
        if (!a.Ver2()) continue;
        for (std::size_t i : indeksy) {
            TWpisPrzebiegu& w = d.wpisy[i];
            auto wpis = a.Znajdz(w.nazwa);
            if (!wpis) continue;
            if (PozycjaWpisu(*wpis) == w.offset && RozmiarWpisu(*wpis) == w.rozmiar) continue;
            const fs::path kopia = ZnajdzSciezke(Kopie(gra), w.kopia);
            if (!fs::exists(kopia, ec))
                throw Blad("Nie można cofnąć przerwanej operacji", kopia,
                           "Brak kopii danych pliku „" + Utf8Z1250(w.nazwa) + "” z archiwum " + archiwum +
                               ".");
            a.Zamien(*wpis, kopia);
            auto nowy = a.Znajdz(w.nazwa);
            w.offset = PozycjaWpisu(*nowy);
            w.rozmiar = RozmiarWpisu(*nowy);
            zmiana = true;
        }
    }
    if (zmiana) dlugosc = Zapisz(gra, d);
}

void Cofnij(const fs::path& gra, TDziennik d, std::uint64_t dlugosc) {
    if (d.konczenie)
        throw Blad(
            "Nie można cofnąć przerwanej operacji", SciezkaPrzebiegu(gra),
            "Operacja była już kończona (kopie zapasowe mogły zostać usunięte); można ją tylko dokończyć.");
    // Once a single undo step has run, completing would record writes that are no longer there: the
    // journal says so before the first one. A run not all written can only be undone anyway.
    if (d.zapisyGotowe && !d.cofanie) {
        d.cofanie = true;
        Oznacz(gra, d, dlugosc, PoleFlagi("cofanie"), true);
    }
    PrzywrocWpisy(gra, d, dlugosc);
    for (const auto& w : d.wpisy)
        UsunKopie(gra, w.kopia);
    for (const auto& p : d.pliki) {
        const fs::path plik = ZnajdzSciezke(gra, p.sciezka);
        const auto teraz = Tresc(plik);
        if (!p.istnial) {
            std::error_code ec;
            if (teraz) fs::remove(plik, ec);
            continue;
        }
        if (teraz != p.stara) ZapiszAtomowo(plik, p.stara);
    }
    std::error_code ec;
    fs::remove(SciezkaPrzebiegu(gra), ec);
    if (ec) throw BladSystemu("Nie można usunąć dziennika operacji", SciezkaPrzebiegu(gra), ec);
}

void Dokoncz(const fs::path& gra, TDziennik d, std::uint64_t dlugosc) {
    if (!MoznaDokonczyc(d))
        throw Blad("Nie można dokończyć przerwanej operacji", SciezkaPrzebiegu(gra),
                   d.cofanie ? "Cofanie operacji zostało już rozpoczęte; można je tylko dokończyć (cofnąć)."
                             : "Operacja przerwała się przed zapisaniem wszystkich zmian; można ją tylko "
                               "cofnąć.");
    // Past this point undoing could need what completing deletes. A run that deletes nothing but its
    // journal can still be undone after its history is written (the journal has the old content).
    const bool usuwa =
        !d.usunPoZakonczeniu.empty() ||
        std::any_of(d.wpisy.begin(), d.wpisy.end(), [](const auto& w) { return !w.kopiaNowa; });
    if (!d.konczenie && usuwa) {
        d.konczenie = true;
        Oznacz(gra, d, dlugosc, PoleFlagi("konczenie"), true);
    }
    for (const auto& p : d.pliki) {
        if (!p.nowa) continue;
        const fs::path plik = ZnajdzSciezke(gra, p.sciezka);
        if (Tresc(plik) != *p.nowa) ZapiszAtomowo(plik, *p.nowa);
    }
    for (const auto& n : d.usunPoZakonczeniu)
        UsunKopie(gra, n);
    for (const auto& w : d.wpisy)
        if (!w.kopiaNowa) UsunKopie(gra, w.kopia);
    std::error_code ec;
    fs::remove(SciezkaPrzebiegu(gra), ec);
    if (ec) throw BladSystemu("Nie można usunąć dziennika operacji", SciezkaPrzebiegu(gra), ec);
}

} // namespace

fs::path SciezkaPrzebiegu(const fs::path& gra) {
    return ZnajdzSciezke(gra, "wozo_backup\\" + std::string(kNazwaPrzebiegu));
}

TBlokada BlokadaGry(const fs::path& gra, const std::string& operacja) {
    if (gra.empty()) throw Blad(operacja, {}, "Nie wskazano folderu gry.");
    const fs::path kopie = Kopie(gra);
    std::error_code ec;
    fs::create_directories(kopie, ec);
    if (ec) throw BladSystemu(operacja, kopie, ec);
    return TBlokada(kopie / kNazwaBlokady, operacja);
}

bool NazwaWlasna(std::string_view n) {
    if (RowneBezWielkosciAscii(n, "inst.dat") || RowneBezWielkosciAscii(n, "mod.dat") ||
        RowneBezWielkosciAscii(n, kNazwaPrzebiegu) || RowneBezWielkosciAscii(n, kNazwaBlokady))
        return true;
    const std::string prefiks = std::string(kNazwaPrzebiegu) + ".";
    if (n.size() > prefiks.size() && RowneBezWielkosciAscii(n.substr(0, prefiks.size()), prefiks))
        return true;
    return NazwaPlikuTymczasowego(n);
}

std::string BajtyDziennika(const TDziennik& d) {
    std::string b(kSygnatura);
    Pole(b, "rodzaj", d.rodzaj);
    Pole(b, "opis", d.opis);
    Pole(b, "gotowe", d.zapisyGotowe ? "1" : "0");
    if (d.konczenie) Pole(b, "konczenie", "1");
    if (d.cofanie) Pole(b, "cofanie", "1");
    for (const auto& p : d.pliki)
        PolaPliku(b, p);
    for (const auto& w : d.wpisy) {
        Pole(b, "wpis", w.archiwum);
        Pole(b, "nazwa", w.nazwa);
        Pole(b, "offset", std::to_string(w.offset));
        Pole(b, "rozmiar", std::to_string(w.rozmiar));
        Pole(b, "kopia", w.kopia);
        Pole(b, "nowa-kopia", w.kopiaNowa ? "1" : "0");
    }
    for (const auto& n : d.usunPoZakonczeniu)
        Pole(b, "usun", n);
    Pole(b, "koniec", "");
    return b;
}

namespace {

struct TPole {
    std::string_view znacznik, wartosc;
};

// The field at `poz` (moved past it), or nothing when the bytes end or break off before it is whole.
std::optional<TPole> CzytajPole(std::string_view b, std::size_t& poz) {
    const auto spacja = b.find(' ', poz);
    const auto nl = b.find('\n', poz);
    if (spacja == std::string_view::npos || nl == std::string_view::npos || nl < spacja) return std::nullopt;
    const std::string_view liczba = b.substr(spacja + 1, nl - spacja - 1);
    std::uint64_t dlugosc = 0;
    auto [k, ec] = std::from_chars(liczba.data(), liczba.data() + liczba.size(), dlugosc);
    if (liczba.empty() || ec != std::errc() || k != liczba.data() + liczba.size()) return std::nullopt;
    const std::size_t start = nl + 1;
    if (dlugosc > b.size() - start || b.size() - start - dlugosc < 1 || b[start + dlugosc] != '\n')
        return std::nullopt;
    TPole p{b.substr(poz, spacja - poz), b.substr(start, dlugosc)};
    poz = start + dlugosc + 1;
    return p;
}

// Builds a journal field by field, the appended records' fields on top of the first part's.
class TCzytnikDziennika {
  public:
    TDziennik d;

    // Returns whether the field ends the journal's first part.
    bool Zastosuj(std::string_view znacznik, std::string_view v) {
        auto flaga = [](std::string_view x) {
            if (x != "0" && x != "1") throw Blad(kUszkodzony, {}, "Zła wartość w dzienniku.");
            return x == "1";
        };
        if (znacznik == "rodzaj")
            d.rodzaj = v;
        else if (znacznik == "opis")
            d.opis = v;
        else if (znacznik == "gotowe")
            d.zapisyGotowe = flaga(v);
        else if (znacznik == "konczenie")
            d.konczenie = flaga(v);
        else if (znacznik == "cofanie")
            d.cofanie = flaga(v);
        else if (znacznik == "plik") {
            if (!SciezkaDozwolona(v)) throw Blad(kUszkodzony, {}, "Ścieżka spoza folderów gry w dzienniku.");
            // A file named again (a record giving a history file's new content) is the same file.
            plik_ = d.pliki.size();
            for (std::size_t i = 0; i < d.pliki.size(); ++i)
                if (RowneBezWielkosciAscii(d.pliki[i].sciezka, v)) plik_ = i;
            if (plik_ == d.pliki.size()) d.pliki.push_back({std::string(v), false, {}, std::nullopt});
        } else if (znacznik == "istnial")
            Plik().istnial = flaga(v);
        else if (znacznik == "stara")
            Plik().stara = v;
        else if (znacznik == "nowa")
            Plik().nowa = std::string(v);
        else if (znacznik == "wpis") {
            if (!ArchiwumGry(v)) throw Blad(kUszkodzony, {}, "Nieznane archiwum w dzienniku.");
            d.wpisy.push_back({std::string(v), {}, 0, 0, {}, false});
        } else if (znacznik == "nazwa")
            Wpis().nazwa = v;
        else if (znacznik == "offset")
            Wpis().offset = Liczba(v);
        else if (znacznik == "rozmiar")
            Wpis().rozmiar = Liczba(v);
        else if (znacznik == "kopia") {
            if (!CzystaNazwa(v)) throw Blad(kUszkodzony, {}, "Zła nazwa kopii w dzienniku.");
            Wpis().kopia = v;
        } else if (znacznik == "nowa-kopia")
            Wpis().kopiaNowa = flaga(v);
        else if (znacznik == "usun") {
            if (!CzystaNazwa(v) || NazwaWlasna(v))
                throw Blad(kUszkodzony, {}, "Zła nazwa kopii w dzienniku.");
            d.usunPoZakonczeniu.emplace_back(v);
        } else if (znacznik == "koniec")
            return true;
        else
            throw Blad(kUszkodzony, {}, "Nieznane pole w dzienniku.");
        return false;
    }

  private:
    TPlikPrzebiegu& Plik() {
        if (plik_ >= d.pliki.size()) throw Blad(kUszkodzony, {}, "Pole bez pliku w dzienniku.");
        return d.pliki[plik_];
    }
    TWpisPrzebiegu& Wpis() {
        if (d.wpisy.empty()) throw Blad(kUszkodzony, {}, "Pole bez wpisu w dzienniku.");
        return d.wpisy.back();
    }
    std::size_t plik_ = static_cast<std::size_t>(-1);
};

} // namespace

TDziennik DziennikZBajtow(std::string_view b, std::uint64_t* dlugosc) {
    const bool uklad1 = b.substr(0, kSygnatura1.size()) == kSygnatura1;
    if (!uklad1 && b.substr(0, kSygnatura.size()) != kSygnatura)
        throw Blad(kUszkodzony, {}, "Plik nie jest dziennikiem Wozowni.");
    std::size_t poz = kSygnatura.size();
    TCzytnikDziennika c;
    for (bool koniec = false; !koniec;) {
        const auto p = CzytajPole(b, poz);
        if (!p) throw Blad(kUszkodzony, {}, "Dziennik urywa się.");
        koniec = c.Zastosuj(p->znacznik, p->wartosc);
    }
    // The appended records, up to the first one a crash cut short: that one and anything after it
    // were never written as far as the run is concerned.
    std::size_t wazne = poz;
    while (!uklad1 && poz < b.size()) {
        const auto dopisek = CzytajPole(b, poz);
        const auto suma = dopisek ? CzytajPole(b, poz) : std::nullopt;
        if (!dopisek || dopisek->znacznik != "dopisek" || !suma || suma->znacznik != "suma" ||
            suma->wartosc != Suma(dopisek->wartosc))
            break;
        // Whole and ours: a field in it that cannot be read means damage, as in the first part.
        for (std::size_t p = 0; p < dopisek->wartosc.size();) {
            const auto pole = CzytajPole(dopisek->wartosc, p);
            if (!pole || c.Zastosuj(pole->znacznik, pole->wartosc))
                throw Blad(kUszkodzony, {}, "Zły zapis dopisany do dziennika.");
        }
        wazne = poz;
    }
    if (uklad1 && poz != b.size()) throw Blad(kUszkodzony, {}, "Dane po końcu dziennika.");
    const TDziennik& d = c.d;
    if (d.konczenie && d.cofanie)
        throw Blad(kUszkodzony, {}, "Dziennik jest jednocześnie kończony i cofany.");
    for (const auto& w : d.wpisy)
        if (w.nazwa.empty() || w.kopia.empty()) throw Blad(kUszkodzony, {}, "Niepełny wpis w dzienniku.");
    if (dlugosc) *dlugosc = uklad1 ? 0 : wazne;
    return c.d;
}

void DodajPlikDoDziennika(TDziennik& d, const fs::path& gra, std::string_view sciezka,
                          std::optional<std::string> nowa) {
    for (auto& p : d.pliki)
        if (RowneBezWielkosciAscii(p.sciezka, sciezka)) {
            if (nowa) p.nowa = std::move(nowa);
            return;
        }
    TPlikPrzebiegu p;
    p.sciezka = std::string(sciezka);
    const auto teraz = Tresc(ZnajdzSciezke(gra, sciezka));
    p.istnial = teraz.has_value();
    if (teraz) p.stara = *teraz;
    p.nowa = std::move(nowa);
    d.pliki.push_back(std::move(p));
}

void DodajWpisDoDziennika(TDziennik& d, const fs::path& gra, const TArchiwumImg& a, const TPlikWImg& wpis,
                          std::string_view kopia) {
    for (const auto& w : d.wpisy)
        if (w.archiwum == a.NazwaArchiwum() && RowneBezWielkosciAscii(w.nazwa, wpis.Nazwa)) return;
    TWpisPrzebiegu w;
    w.archiwum = a.NazwaArchiwum();
    w.nazwa = wpis.Nazwa;
    w.offset = static_cast<std::uint32_t>(wpis.PozycjaDanych / static_cast<std::int32_t>(kSektor));
    w.rozmiar = static_cast<std::uint32_t>(wpis.RozmiarDanych / static_cast<std::int32_t>(kSektor));
    std::error_code ec;
    // A backup that is there already holds older data than the entry's: the journal keeps its own copy.
    if (!kopia.empty() && CzystaNazwa(kopia) && !fs::exists(ZnajdzSciezke(Kopie(gra), kopia), ec)) {
        w.kopia = std::string(kopia);
        w.kopiaNowa = true;
    } else {
        std::size_t n = 0;
        for (const auto& x : d.wpisy)
            n += x.kopiaNowa ? 0 : 1;
        w.kopia = NazwaKopii(n);
    }
    d.wpisy.push_back(std::move(w));
}

TPrzebieg::TPrzebieg(const fs::path& gra, TDziennik d) : gra_(gra), d_(std::move(d)) {
    WymagajBrakuPrzebiegu(gra, "Nie można rozpocząć operacji");
    // A data or history file another program holds (the game under Wine) is refused before the first
    // write, not halfway through the run.
    for (const auto& p : d_.pliki)
        if (p.istnial) WymagajNieuzywanego(ZnajdzSciezke(gra, p.sciezka));
    const fs::path kopie = Kopie(gra);
    std::error_code ec;
    fs::create_directories(kopie, ec);
    if (ec) throw BladSystemu("Nie można utworzyć folderu kopii zapasowych", kopie, ec);
    // Leftover copies of an earlier journal would be taken for this one's; one that cannot be removed
    // makes ZrobKopie refuse, before the first write.
    for (const auto& w : d_.wpisy)
        if (!w.kopiaNowa) UsunKopie(gra_, w.kopia);
    dlugosc_ = Zapisz(gra_, d_);
}

void TPrzebieg::ZrobKopie(const TArchiwumImg& a) {
    for (const auto& w : d_.wpisy) {
        if (w.kopiaNowa || w.archiwum != a.NazwaArchiwum()) continue;
        auto wpis = a.Znajdz(w.nazwa);
        if (!wpis) continue;
        // A copy that was not made would leave an undo with nothing (or something stale) to put back.
        const fs::path kopia = ZnajdzSciezke(Kopie(gra_), w.kopia);
        if (!a.ZapiszKopie(*wpis, kopia))
            throw Blad("Nie można zapisać kopii danych przed zmianą", kopia,
                       "Plik o tej nazwie już istnieje i nie dał się usunąć.");
    }
}

void TPrzebieg::ZapisyGotowe(const std::vector<std::pair<std::string, std::string>>& noweTresci,
                             const std::vector<std::string>& usun) {
    // One small record appended, not the journal saved again. It needs no flush of its own: every
    // write of the run is on disk already, so the record, whether a power cut keeps it or not, tells
    // the truth; a later record that must be on disk flushes it with itself.
    std::string pola;
    for (const auto& para : noweTresci) {
        // Named copies, not a structured binding: older compilers cannot capture one in a lambda.
        const std::string& sciezka = para.first;
        const std::string& tresc = para.second;
        const auto jest = std::find_if(d_.pliki.begin(), d_.pliki.end(), [&](const TPlikPrzebiegu& p) {
            return RowneBezWielkosciAscii(p.sciezka, sciezka);
        });
        if (jest != d_.pliki.end()) {
            jest->nowa = tresc;
            Pole(pola, "plik", jest->sciezka);
            Pole(pola, "nowa", tresc);
        } else {
            DodajPlikDoDziennika(d_, gra_, sciezka, tresc);
            PolaPliku(pola, d_.pliki.back());
        }
    }
    for (const auto& n : usun)
        if (CzystaNazwa(n) && !NazwaWlasna(n)) {
            d_.usunPoZakonczeniu.push_back(n);
            Pole(pola, "usun", n);
        }
    d_.zapisyGotowe = true;
    pola += PoleFlagi("gotowe");
    Oznacz(gra_, d_, dlugosc_, pola, false);
}

void TPrzebieg::Zakoncz() {
    if (!d_.zapisyGotowe) ZapisyGotowe();
    Dokoncz(gra_, d_, dlugosc_);
    skonczony_ = true;
}

void TPrzebieg::Cofnij() {
    woz::Cofnij(gra_, d_, dlugosc_);
    skonczony_ = true;
}

void TPrzebieg::CofnijPoBledzie(std::exception_ptr blad, const std::string& operacja) {
    try {
        Cofnij();
    } catch (const std::exception& b2) {
        std::string powod;
        try {
            std::rethrow_exception(blad);
        } catch (const std::exception& b) {
            powod = b.what();
        } catch (...) {
            powod = "Nieznany błąd.";
        }
        throw Blad(operacja, gra_,
                   powod + " Nie udało się też cofnąć zmian (" + b2.what() +
                       "); przy następnym uruchomieniu program zaproponuje naprawę.");
    }
    std::rethrow_exception(blad);
}

namespace {

// The pending journal and the length of its valid bytes (0: the older layout, saved whole).
std::optional<std::pair<TDziennik, std::uint64_t>> Wczytaj(const fs::path& gra) {
    const fs::path plik = SciezkaPrzebiegu(gra);
    auto tresc = Tresc(plik);
    if (!tresc) return std::nullopt;
    try {
        std::uint64_t dlugosc = 0;
        TDziennik d = DziennikZBajtow(*tresc, &dlugosc);
        return std::make_pair(std::move(d), dlugosc);
    } catch (const Blad& b) {
        throw Blad(b.Operacja(), plik, b.Powod());
    }
}

} // namespace

std::optional<TDziennik> PrzerwanyPrzebieg(const fs::path& gra) {
    auto w = Wczytaj(gra);
    if (!w) return std::nullopt;
    return std::move(w->first);
}

void WymagajBrakuPrzebiegu(const fs::path& gra, const std::string& operacja) {
    std::error_code ec;
    if (!fs::exists(SciezkaPrzebiegu(gra), ec)) return;
    throw Blad(operacja, SciezkaPrzebiegu(gra),
               "Poprzednia operacja na grze została przerwana i nie jest skończona. Najpierw napraw ją "
               "(cofnij albo dokończ).");
}

bool MoznaCofnac(const TDziennik& d) {
    return !d.konczenie;
}

bool MoznaDokonczyc(const TDziennik& d) {
    return d.konczenie || (d.zapisyGotowe && !d.cofanie);
}

std::vector<std::string> OpisPrzerwanego(const TDziennik& d) {
    std::vector<std::string> w;
    w.push_back("Przerwana operacja: " + d.opis);
    for (const auto& p : d.pliki)
        w.push_back(std::string(p.nowa ? " - historia: " : " - plik gry: ") + Utf8Z1250(p.sciezka));
    for (const auto& x : d.wpisy)
        w.push_back(" - plik w archiwum: " + Utf8Z1250(x.nazwa) + " (" + x.archiwum + ")");
    if (d.konczenie) {
        w.push_back("Operacja była już kończona; można ją tylko dokończyć.");
        return w;
    }
    if (d.cofanie) {
        w.push_back("Cofanie operacji zostało przerwane; można je tylko dokończyć (cofnąć).");
        return w;
    }
    w.push_back(d.zapisyGotowe ? "Wszystkie zmiany w grze zostały zapisane; brakuje tylko wpisu w historii. "
                                 "Można ją dokończyć albo cofnąć."
                               : "Zmiany w grze zostały zapisane tylko w części. Można je cofnąć.");
    return w;
}

void CofnijPrzerwany(const fs::path& gra) {
    const TBlokada blokada = BlokadaGry(gra, "Nie można cofnąć przerwanej operacji");
    auto w = Wczytaj(gra);
    if (!w) return;
    Cofnij(gra, std::move(w->first), w->second);
}

void DokonczPrzerwany(const fs::path& gra) {
    const TBlokada blokada = BlokadaGry(gra, "Nie można dokończyć przerwanej operacji");
    auto w = Wczytaj(gra);
    if (!w) return;
    Dokoncz(gra, std::move(w->first), w->second);
}

void PorzucPrzebieg(const fs::path& gra) {
    const TBlokada blokada = BlokadaGry(gra, "Nie można usunąć dziennika operacji");
    std::error_code ec;
    fs::remove(SciezkaPrzebiegu(gra), ec);
    if (ec) throw BladSystemu("Nie można usunąć dziennika operacji", SciezkaPrzebiegu(gra), ec);
}

} // namespace woz

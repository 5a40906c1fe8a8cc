#include "core/img/Przebudowa.h"

#include "common/Blad.h"
#include "common/Pola.h"
#include "core/img/ArchiwumImg.h"
#include "platform/PlikWylaczny.h"
#include "platform/Proces.h"
#include "platform/ZapisAtomowy.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace woz {

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kWpisowKataloguNaRaz = 2048;
// A group of entries copied together: bounded by count, so that an archive of millions of empty
// entries holds no more than this many at once, and by bytes: small enough that the disk starts on
// each group's writeback while the next is copied, so little is left for the final flush.
constexpr std::size_t kWpisowGrupy = 8192;
constexpr std::uint64_t kBajtowGrupyJadra = std::uint64_t{16} << 20;
// Below this mean piece length a kernel copy's fixed cost (a write of its own to the copy, with its
// inode update) outweighs copying the bytes twice through the buffer. Above it the kernel wins: a
// shuffled archive of 50 KiB entries took half the processor time that way, which on a busy machine
// is what the user waits for.
constexpr std::uint64_t kKawalekJadra = std::uint64_t{8} << 10;

// Temporary files of rebuilds that never finished (a crash, a power cut) would each hold a whole
// archive's worth of disk. Called with the archive held exclusively, so no other rebuild of it can
// be running; a file of a process still running is left all the same (it is that process's).
// Older builds' names tell no owner and go.
void UsunPozostalosciPrzebudowy(const fs::path& archiwum) {
    // Built by appending: GCC 12 warns of a false overflow in "." + a temporary string.
    std::u8string przedrostek(1, u8'.');
    przedrostek += archiwum.filename().u8string();
    przedrostek += u8".tmp";
    // A folder that cannot be listed has its leftovers removed by a later rebuild; this one goes on.
    std::error_code ec;
    for (fs::directory_iterator
             it(archiwum.parent_path().empty() ? fs::path(".") : archiwum.parent_path(), ec),
         koniec;
         !ec && it != koniec; it.increment(ec)) {
        const auto nazwa = it->path().filename().u8string();
        if (!nazwa.starts_with(przedrostek)) continue;
        if (const auto pid = WlascicielPlikuTymczasowego(std::string(nazwa.begin(), nazwa.end()));
            pid && ProcesIstnieje(*pid))
            continue;
        // One that cannot be removed costs disk space only: the rebuild goes on regardless.
        std::error_code ec2;
        fs::remove(it->path(), ec2);
    }
}

// FNV-1a over the directory: tells whether an archive let go for a moment came back the same.
void Skrot(std::uint64_t& h, std::string_view b) {
    for (unsigned char c : b) {
        h ^= c;
        h *= 1099511628211ull;
    }
}

std::uint64_t SkrotKatalogu(const TPlikWylaczny& plik, std::int32_t liczba) {
    std::uint64_t h = 14695981039346656037ull;
    std::string blok;
    for (std::int32_t od = 0; od < liczba; od += kWpisowKataloguNaRaz) {
        const std::int32_t ile = std::min(kWpisowKataloguNaRaz, liczba - od);
        blok.resize(kRozmiarWpisuImg * static_cast<std::size_t>(ile));
        blok.resize(plik.CzytajDo(kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(od),
                                  blok.data(), blok.size()));
        Skrot(h, blok);
    }
    return h;
}

Blad Zmienione(const fs::path& sciezka) {
    return Blad("Archiwum zmieniło się w trakcie przebudowy", sciezka,
                "Inny program zmienił archiwum. Przebudowę przerwano, archiwum pozostawiono bez zmian.");
}

struct TDoKopii {
    std::uint64_t zrodlo; // bytes
    std::uint64_t cel;    // bytes
    std::uint64_t dlugosc;
};

// A second thread copying every other group of small pieces through a pipe of its own. A shuffled
// archive's small entries cost the system a call each, which is processor time: two processors halve
// that wait, and on a machine busy with other work the copy gets a second share of them. The groups
// are handed over one at a time and taken back in order, so progress is still reported entry by entry.
class TDrugiTor {
  public:
    struct TZlecenie {
        std::vector<TDoKopii> kawalki;
        std::uint64_t od = 0;
        std::uint64_t bajty = 0;
        std::vector<TWpisImg> wpisy;
    };

    TDrugiTor(TPlikZastepczy& kopia, const TPlikWylaczny& zrodlo)
        : kopia_(kopia), zrodlo_(zrodlo), watek_([this] { Petla(); }) {}
    ~TDrugiTor() {
        {
            std::lock_guard blokada(m_);
            koniec_ = true;
        }
        cv_.notify_all();
        watek_.join();
    }
    TDrugiTor(const TDrugiTor&) = delete;
    TDrugiTor& operator=(const TDrugiTor&) = delete;

    // Whether a group was handed over and not yet taken back.
    bool Zajety() const { return zajety_; }
    void Zlec(TZlecenie z) {
        {
            std::lock_guard blokada(m_);
            zlecenie_ = std::move(z);
            stan_ = TStan::Czeka;
        }
        zajety_ = true;
        cv_.notify_all();
    }
    // Waits for the group and hands it back with whether it was copied (false: the system gave this
    // thread no pipe, and nothing was written); an error of the copy is thrown here.
    std::pair<TZlecenie, bool> Odbierz() {
        std::unique_lock blokada(m_);
        cv_.wait(blokada, [&] { return stan_ == TStan::Gotowe; });
        stan_ = TStan::Pusty;
        zajety_ = false;
        if (blad_) std::rethrow_exception(std::exchange(blad_, nullptr));
        return {std::move(zlecenie_), skopiowane_};
    }

  private:
    enum class TStan { Pusty, Czeka, Gotowe };

    void Petla() {
        std::vector<TKawalekKopii> potok;
        std::unique_lock blokada(m_);
        for (;;) {
            cv_.wait(blokada, [&] { return koniec_ || stan_ == TStan::Czeka; });
            if (koniec_) return;
            blokada.unlock();
            bool skopiowane = false;
            std::exception_ptr blad;
            try {
                potok.clear();
                for (const auto& k : zlecenie_.kawalki)
                    potok.push_back({k.zrodlo, k.dlugosc});
                skopiowane = kopia_.KopiujKawalkiZ(zrodlo_, potok, zlecenie_.od, 1);
            } catch (...) {
                blad = std::current_exception();
            }
            blokada.lock();
            skopiowane_ = skopiowane;
            blad_ = blad;
            stan_ = TStan::Gotowe;
            cv_.notify_all();
        }
    }

    TPlikZastepczy& kopia_;
    const TPlikWylaczny& zrodlo_;
    std::mutex m_;
    std::condition_variable cv_;
    TStan stan_ = TStan::Pusty;
    bool koniec_ = false;
    bool zajety_ = false; // the handing thread's own view
    TZlecenie zlecenie_;
    bool skopiowane_ = false;
    std::exception_ptr blad_;
    std::thread watek_; // last: started once everything it uses is made
};

} // namespace

TWynikPrzebudowy PrzebudujArchiwum(const fs::path& sciezka, const TFunkcjaPostepu& postep,
                                   const std::atomic<bool>* przerwij, std::size_t rozmiarBufora,
                                   TKopiaDanych rodzajKopii) {
    const auto start = std::chrono::steady_clock::now();
    auto przerwano = [&] { return przerwij && przerwij->load(); };
    TWynikPrzebudowy wynik;

    auto archiwum = std::make_shared<TArchiwumImg>(sciezka, TArchiwumImg::Tryb::OdczytDoZastapienia);
    archiwum->WymagajVer2();
    const TPlikWylaczny& zrodlo = archiwum->Plik();
    // Whether the game (or anything else) holds the archive is looked up beside the copy (where
    // the system cannot answer at once it walks every process), and the copy stops as soon as the
    // answer is yes; the look is repeated just before the archive is replaced.
    auto uzywane = std::async(std::launch::async, [&zrodlo] { return zrodlo.OtwartyPrzezInnyProces(); });
    auto sprawdzUzywane = [&] {
        if (uzywane.valid() && uzywane.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
            uzywane.get())
            throw BladPlikUzywany(sciezka);
    };
    const std::int32_t liczba = archiwum->LiczbaWpisow();
    const std::string nazwaArchiwum = archiwum->NazwaArchiwum();
    wynik.liczbaWpisow = liczba;
    wynik.rozmiarPrzed = archiwum->Rozmiar();

    std::uint64_t sektory = 0;
    archiwum->Przejdz([&](const TWpisImg& w) {
        sektory += w.rozmiar;
        return true;
    });
    const std::uint64_t poczatekDanych = PoczatekObszaruDanych(liczba);
    wynik.rozmiarPo = poczatekDanych + sektory * kSektor;
    if (wynik.rozmiarPo >= kGranicaArchiwum)
        throw Blad("Nie można przebudować archiwum", sciezka,
                   "Przebudowane archiwum miałoby 2 GB lub więcej (wpisy wskazujące te same dane dostają "
                   "osobne kopie). "
                   "Archiwum pozostawiono bez zmian.");
    std::error_code ec;
    const auto miejsce = fs::space(sciezka.parent_path().empty() ? fs::path(".") : sciezka.parent_path(), ec);
    // Free space that cannot be told is not checked here: the copy's own writes report a full disk.
    if (!ec && miejsce.available < wynik.rozmiarPo)
        throw Blad("Za mało miejsca na dysku", sciezka,
                   "Przebudowa potrzebuje " + std::to_string(wynik.rozmiarPo / (1024 * 1024) + 1) +
                       " MB wolnego miejsca na kopię archiwum. Archiwum pozostawiono bez zmian.");
    // A time that cannot be read is not compared afterwards (ec stays set); the size and the
    // directory's hash still are.
    const auto zmianaPrzed = fs::last_write_time(sciezka, ec);

    UsunPozostalosciPrzebudowy(sciezka);
    TPlikZastepczy kopia(sciezka);
    std::uint64_t zapisane = 0;
    std::uint64_t skrot = 14695981039346656037ull;

    // Header and directory, the offsets already those of the packed data (in directory order, so
    // each is the sum of the sizes before it) and each size as the game reads it. Written in blocks
    // of up to twice the copy buffer (the buffer is not allocated yet), with the header in the first:
    // a directory of 200,000 entries goes in one write.
    {
        const std::int32_t naRaz = static_cast<std::int32_t>(
            std::clamp<std::uint64_t>(2 * rozmiarBufora / kRozmiarWpisuImg, kWpisowKataloguNaRaz, INT32_MAX));
        std::uint64_t nowyOffset = poczatekDanych / kSektor;
        std::string blok;
        for (std::int32_t od = 0; od == 0 || od < liczba; od += naRaz) {
            const std::int32_t ile = std::min(naRaz, liczba - od);
            blok.clear();
            // Room for the padding too: growing the block at its end would hold it twice for a moment.
            blok.reserve(kNaglowekImg + kRozmiarWpisuImg * static_cast<std::size_t>(ile) + kSektor);
            if (od == 0) blok.assign("VER2\0\0\0\0", kNaglowekImg);
            if (od == 0) ZapiszI32(blok, 4, liczba);
            const std::size_t poczatek = blok.size();
            blok.resize(poczatek + kRozmiarWpisuImg * static_cast<std::size_t>(ile));
            zrodlo.Czytaj(kNaglowekImg + kRozmiarWpisuImg * static_cast<std::uint64_t>(od),
                          blok.data() + poczatek, blok.size() - poczatek);
            Skrot(skrot, std::string_view(blok).substr(poczatek));
            for (std::int32_t i = 0; i < ile; ++i) {
                const std::size_t poz = poczatek + kRozmiarWpisuImg * static_cast<std::size_t>(i);
                const std::uint32_t rozmiar = RozmiarWpisuJakGra(CzytajU32(blok, poz + 4));
                ZapiszU32(blok, poz, static_cast<std::uint32_t>(nowyOffset));
                ZapiszU32(blok, poz + 4, rozmiar);
                nowyOffset += rozmiar;
            }
            if (od + ile >= liczba)
                blok.append(static_cast<std::size_t>(poczatekDanych - zapisane - blok.size()), '\0');
            kopia.Pisz(zapisane, blok.data(), blok.size());
            zapisane += blok.size();
        }
    }

    // Data, a group of entries at a time: within a group in position order, neighbours in both
    // orders as one piece. Inside the kernel the bytes never pass through the program; where the
    // system refuses that, each group is read into the buffer and written at once.
    bool wJadrze = rodzajKopii == TKopiaDanych::Jadro;
    bool wRurze = true;            // until the system turns the pipe down
    std::unique_ptr<char[]> bufor; // not zero-filled: every byte is read into before it is written
    std::size_t rozmiarBuforaTeraz = 0;
    auto buforDo = [&](std::uint64_t n) {
        const std::size_t chce =
            static_cast<std::size_t>(std::min<std::uint64_t>(rozmiarBufora, std::max<std::uint64_t>(n, 1)));
        if (chce > rozmiarBuforaTeraz) {
            bufor.reset(new char[chce]);
            rozmiarBuforaTeraz = chce;
        }
        return bufor.get();
    };
    auto czytaj = [&](std::uint64_t off, char* cel, std::size_t n) {
        // Only the last sector's missing padding can be short (checked on opening): it reads as zeros.
        const std::size_t przeczytane = n ? zrodlo.CzytajDo(off, cel, n) : 0;
        std::fill(cel + przeczytane, cel + n, '\0');
    };

    std::vector<TDoKopii> grupa;
    std::vector<TWpisImg> wpisyGrupy; // for progress reports
    std::uint64_t bajtyGrupy = 0;
    const std::uint64_t limitBajtow =
        wJadrze ? std::max<std::uint64_t>(kBajtowGrupyJadra, rozmiarBufora) : rozmiarBufora;
    auto zglos = [&](const TWpisImg& w) {
        if (postep) postep({TEtap::Przebudowa, nazwaArchiwum, w.indeks + 1, liczba, w.nazwa});
    };
    auto kopiujBuforem = [&](const std::vector<TDoKopii>& czesci, std::uint64_t poczatek,
                             std::uint64_t bajty) {
        char* b = buforDo(bajty);
        for (const auto& k : czesci)
            czytaj(k.zrodlo, b + (k.cel - poczatek), static_cast<std::size_t>(k.dlugosc));
        kopia.Pisz(poczatek, b, static_cast<std::size_t>(bajty));
    };
    std::vector<TDoKopii> kawalki;
    std::vector<TKawalekKopii> potok;
    // Copies a group's pieces (in copy order); false where it stopped on a cancel.
    auto kopiujGrupe = [&](std::vector<TDoKopii>& czesciGrupy, std::uint64_t bajty) {
        // A group of small pieces (a shuffled archive's small entries) would cost a kernel copy each,
        // with a write of its own: it goes through a pipe instead (one call a piece, the bytes copied
        // once, written a pipe at a time), or where the system has none, through the buffer (read one
        // by one, written a buffer at a time, the bytes copied twice: 1.6 times the processor time of
        // the pipe on a shuffled archive of 200,000 entries). A mixed group stays in the kernel:
        // splitting it would break the writes at every large piece, and a large piece costs the pipe
        // more than the kernel copy.
        const bool drobne = czesciGrupy.size() * kKawalekJadra > bajty;
        bool skopiowane = false;
        if (wJadrze && drobne && wRurze && !czesciGrupy.empty()) {
            potok.clear();
            for (const auto& k : czesciGrupy)
                potok.push_back({k.zrodlo, k.dlugosc});
            skopiowane = kopia.KopiujKawalkiZ(zrodlo, potok, czesciGrupy.front().cel);
            wRurze = skopiowane;
        }
        std::vector<TDoKopii> reszta;
        if (!skopiowane) {
            // In position order, so that an archive mostly in order is read sequentially.
            std::sort(czesciGrupy.begin(), czesciGrupy.end(), [](const TDoKopii& a, const TDoKopii& b) {
                return a.zrodlo < b.zrodlo || (a.zrodlo == b.zrodlo && a.cel < b.cel);
            });
            for (const auto& k : czesciGrupy) {
                if (wJadrze && !drobne) {
                    if (kopia.KopiujZ(zrodlo, k.zrodlo, k.cel, k.dlugosc)) continue;
                    wJadrze = false; // this piece and the rest through the buffer
                }
                reszta.push_back(k);
            }
        }
        if (!reszta.empty()) {
            // Through the buffer, which may be smaller than a kernel group.
            std::sort(reszta.begin(), reszta.end(),
                      [](const TDoKopii& a, const TDoKopii& b) { return a.cel < b.cel; });
            std::vector<TDoKopii> czesc;
            std::uint64_t od = 0, wCzesci = 0;
            auto wypisz = [&] {
                std::sort(czesc.begin(), czesc.end(),
                          [](const TDoKopii& a, const TDoKopii& b) { return a.zrodlo < b.zrodlo; });
                kopiujBuforem(czesc, od, wCzesci);
                czesc.clear();
                wCzesci = 0;
            };
            for (auto k : reszta) {
                while (k.dlugosc > 0) {
                    if (!czesc.empty() && (k.cel != od + wCzesci || wCzesci + k.dlugosc > rozmiarBufora))
                        wypisz();
                    if (czesc.empty()) od = k.cel;
                    const std::uint64_t n = std::min<std::uint64_t>(k.dlugosc, rozmiarBufora - wCzesci);
                    czesc.push_back({k.zrodlo, k.cel, n});
                    wCzesci += n;
                    k.zrodlo += n;
                    k.cel += n;
                    k.dlugosc -= n;
                    if (przerwano()) return false;
                }
            }
            if (!czesc.empty()) wypisz();
        }
        return true;
    };
    // The disk starts on a copied group while the next is copied.
    auto zakonczGrupe = [&](std::uint64_t od, std::uint64_t bajty, const std::vector<TWpisImg>& wpisy) {
        kopia.ZacznijZapis(od, bajty);
        for (const auto& w : wpisy)
            zglos(w);
    };
    // The second thread, started for the second group that goes through a pipe, where there are two
    // processors. Destroyed (and joined) before the copy, which it writes.
    std::optional<TDrugiTor> drugi;
    bool drugiMozliwy = std::thread::hardware_concurrency() >= 2;
    bool potokDziala = false; // a group went through this thread's pipe
    // Takes back the second thread's group; where that thread got no pipe, this one copies the group.
    auto odbierzDrugi = [&] {
        if (!drugi || !drugi->Zajety()) return true;
        auto [z, skopiowane] = drugi->Odbierz();
        if (!skopiowane) {
            drugiMozliwy = false;
            if (!kopiujGrupe(z.kawalki, z.bajty)) return false;
        }
        zakonczGrupe(z.od, z.bajty, z.wpisy);
        return true;
    };
    auto oproznij = [&] {
        if (grupa.empty()) return;
        const std::uint64_t odGrupy = grupa.front().cel; // entries came in directory order
        // Neighbours in both orders as one piece; the group is in copy order, so each joins the last.
        kawalki.clear();
        for (const auto& g : grupa) {
            if (g.dlugosc == 0) continue;
            if (!kawalki.empty() && kawalki.back().zrodlo + kawalki.back().dlugosc == g.zrodlo &&
                kawalki.back().cel + kawalki.back().dlugosc == g.cel)
                kawalki.back().dlugosc += g.dlugosc;
            else
                kawalki.push_back(g);
        }
        auto wyczysc = [&] {
            grupa.clear();
            wpisyGrupy.clear();
            bajtyGrupy = 0;
        };
        const bool doPotoku = wJadrze && wRurze && kawalki.size() * kKawalekJadra > bajtyGrupy;
        if (doPotoku && potokDziala && drugiMozliwy && !(drugi && drugi->Zajety())) {
            if (!drugi) {
                try {
                    drugi.emplace(kopia, zrodlo);
                } catch (const std::system_error&) {
                    drugiMozliwy = false; // no thread to be had: this one copies every group
                }
            }
            if (drugi) {
                drugi->Zlec({std::move(kawalki), odGrupy, bajtyGrupy, std::move(wpisyGrupy)});
                kawalki.clear(); // moved from: made valid again for the next group
                wyczysc();
                return;
            }
        }
        if (!kopiujGrupe(kawalki, bajtyGrupy)) return;
        if (doPotoku && wRurze) potokDziala = true;
        // A group the second thread holds is earlier in the copy: reported first.
        if (!odbierzDrugi()) return;
        zakonczGrupe(odGrupy, bajtyGrupy, wpisyGrupy);
        wyczysc();
    };
    archiwum->Przejdz([&](const TWpisImg& w) {
        const std::uint64_t dlugosc = w.DlugoscDanych();
        if (!grupa.empty() && (grupa.size() >= kWpisowGrupy || bajtyGrupy + dlugosc > limitBajtow)) {
            sprawdzUzywane();
            oproznij();
            if (przerwano()) return false;
        }
        grupa.push_back({w.PoczatekDanych(), zapisane, dlugosc});
        wpisyGrupy.push_back(w);
        bajtyGrupy += dlugosc;
        zapisane += dlugosc;
        return true;
    });
    if (!przerwano()) oproznij();
    if (!przerwano()) odbierzDrugi();
    drugi.reset();
    if (przerwano()) {
        wynik.przerwano = true;
        wynik.czas =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        return wynik; // the temporary file goes with `kopia`
    }
    // The flush of a large copy can take longer than the copy itself; a cancel made meanwhile is
    // still honoured, since the archive has not been touched yet.
    kopia.Synchronizuj();
    if (przerwano()) {
        wynik.przerwano = true;
        wynik.czas =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        return wynik;
    }
    if (zapisane != wynik.rozmiarPo)
        throw Blad("Nie można przebudować archiwum", sciezka,
                   "Kopia ma inną długość, niż wynika z katalogu.");

    // The game may also have been started while the copy was made: looked up again, and the
    // archive is replaced only when nobody else holds it.
    if (uzywane.valid() && uzywane.get()) throw BladPlikUzywany(sciezka);
    if (zrodlo.OtwartyPrzezInnyProces()) throw BladPlikUzywany(sciezka);
    if (kopia.ZastapTrzymany(archiwum->Plik())) {
#ifdef _WIN32
        archiwum.reset(); // freeing the old file's space costs Windows nothing worth deferring
#else
        wynik.stareArchiwum = std::move(archiwum);
#endif
    } else {
        // The system cannot replace a file held open: the archive is let go, swapped for the copy
        // (kept under a temporary name), and put back when it turns out to have changed meanwhile.
        archiwum.reset();
        // Named as this process's temporary file, so no other copy takes it for a leftover meanwhile.
        const fs::path stare = UtworzPlikTymczasowy(sciezka, [](const fs::path& t) {
            std::error_code e; // a name that cannot be looked at is tried: the replace then reports why
            return !fs::exists(t, e);
        });
        kopia.ZastapZachowujac(stare);
        bool takieSamo = false;
        std::optional<Blad> bladSprawdzenia; // why the old archive could not be compared
        try {
            TPlikWylaczny s(stare, TPlikWylaczny::Tryb::Odczyt);
            std::error_code ec2;
            const auto zmianaTeraz = fs::last_write_time(stare, ec2);
            takieSamo = s.Rozmiar() == wynik.rozmiarPrzed && (ec || (!ec2 && zmianaTeraz == zmianaPrzed)) &&
                        SkrotKatalogu(s, liczba) == skrot;
        } catch (const Blad& b) {
            bladSprawdzenia = b;
        }
        std::error_code ec3;
        if (!takieSamo) {
            fs::rename(stare, sciezka, ec3);
            if (ec3) throw BladSystemu("Nie można przywrócić archiwum", sciezka, ec3);
            if (bladSprawdzenia)
                throw Blad("Nie można przebudować archiwum", bladSprawdzenia->Sciezka(),
                           "Nie można sprawdzić, czy archiwum nie zmieniło się w trakcie przebudowy: " +
                               bladSprawdzenia->Powod() + " Archiwum pozostawiono bez zmian.");
            throw Zmienione(sciezka);
        }
        // The old archive, kept under this process's temporary name, is only disk space now: a
        // failed removal leaves a leftover the next rebuild of this archive removes.
        fs::remove(stare, ec3);
    }
    wynik.czas =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return wynik;
}

} // namespace woz

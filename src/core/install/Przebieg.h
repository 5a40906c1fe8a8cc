#pragma once
// The run journal, wozo_backup/przebieg.dat: what an installation, an uninstallation or an other-mod
// run is about to change, written (atomically) before the run writes anything and deleted when it
// has finished; later marks are appended to it. A journal found later means the run was interrupted; the user
// may undo it (every file it rewrites gets its content from before the run back, every archive entry it
// replaces gets its data from before the run back, the backups it made are dropped) or, once all its writes
// were done, complete it (the history files get their new content, the backups it retires are deleted).
//
// A run uses it like this:
//
//     TDziennik d;
//     d.rodzaj = "mod";  d.opis = "instalacja modu „X”";             // opis: UTF-8, for the user
//     DodajPlikDoDziennika(d, gra, "data\\vehicles.ide");             // every data file it rewrites
//     DodajPlikDoDziennika(d, gra, "wozo_backup\\mod.dat", nowa);     // a history file and its new content
//     DodajWpisDoDziennika(d, gra, archiwum, wpis, "nazwa.dff");     // every entry it replaces, with the
//                                                                     // name of the backup it makes there
//                                                                     // (empty: no backup of its own)
//     TPrzebieg p(gra, std::move(d));   // refuses while another journal is pending; writes the journal
//     ... p.ZrobKopie(archiwum);        // the journal's own copies of entries that get no new backup
//     ... the run's writes ...          // on a Blad: p.Cofnij() puts everything back, then rethrow
//                                       // (CofnijPoBledzie does both and words the message)
//     p.ZapisyGotowe(nowaHistoria, usun); // optional: history content and retired backups known only now
//     p.Zakoncz();                      // writes the history files' new content, deletes the retired
//                                       // backups, the journal's copies and the journal
//
// A TPrzebieg destroyed neither completed nor undone leaves the journal for the next start.
#include "core/img/ArchiwumImg.h"
#include "platform/Blokada.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace woz {

inline constexpr std::string_view kNazwaPrzebiegu = "przebieg.dat";

// A file the run rewrites whole, relative to the game folder ("data\\vehicles.ide").
struct TPlikPrzebiegu {
    std::string sciezka;
    bool istnial = false;            // it existed before the run
    std::string stara;               // its content before the run
    std::optional<std::string> nowa; // its content once the run is complete (history files)
    bool operator==(const TPlikPrzebiegu&) const = default;
};

// An archive entry the run replaces, as it was before the run.
struct TWpisPrzebiegu {
    std::string archiwum; // "gta3.img", in the game's models folder
    std::string nazwa;    // the entry's stored name (Windows-1250)
    std::uint32_t offset = 0, rozmiar = 0;
    std::string kopia;      // a file in wozo_backup holding the entry's data from before the run
    bool kopiaNowa = false; // the copy is a backup the run makes (kept on completion), else the
                            // journal's own copy (deleted at the end either way)
    bool operator==(const TWpisPrzebiegu&) const = default;
};

struct TDziennik {
    std::string rodzaj; // "instalacja", "odinstalowanie", "mod", "odinstalowanie-modu"
    std::string opis;   // UTF-8
    bool zapisyGotowe = false;
    bool konczenie = false; // completing has begun: from then on it can only be completed
    bool cofanie = false;   // undoing has begun: from then on it can only be undone
    std::vector<TPlikPrzebiegu> pliki;
    std::vector<TWpisPrzebiegu> wpisy;
    std::vector<std::string> usunPoZakonczeniu; // backups (names in wozo_backup) the completed run deletes
    bool operator==(const TDziennik&) const = default;
};

std::filesystem::path SciezkaPrzebiegu(const std::filesystem::path& gra);

// Held by every run that writes the game, from before its journal is read or written to its end, so
// that two running copies of the program never interleave their runs or journals: the second
// refuses with a clear message. The lock file is wozo_backup/wozownia.lock (the folder is made).
TBlokada BlokadaGry(const std::filesystem::path& gra, const std::string& operacja);

// Names this program keeps in wozo_backup for itself (inst.dat, mod.dat, the journal and its copies)
// and the atomic save's temporary names: an archive entry of such a name is never backed up.
bool NazwaWlasna(std::string_view nazwa);

// The journal's bytes, and back. Later marks (the run's writes done, completing or undoing begun)
// are appended as small records with a checksum rather than by saving the journal again; a record a
// crash cut short counts as not written. Parsing throws Blad for anything that is not a whole,
// sound journal (a path leading out of the game's folders included); it also reads the layout of
// older builds, which had no records. `dlugosc` receives where the next record goes (0 for the
// older layout, which is saved whole instead).
std::string BajtyDziennika(const TDziennik& d);
TDziennik DziennikZBajtow(std::string_view b, std::uint64_t* dlugosc = nullptr);

// Adds a file at `sciezka` (relative, '\\' between components) with its current content.
void DodajPlikDoDziennika(TDziennik& d, const std::filesystem::path& gra, std::string_view sciezka,
                          std::optional<std::string> nowa = std::nullopt);
// Adds an entry of an open archive. `kopia` names the backup the run makes in wozo_backup for it;
// empty, or a backup of that name that exists already, gives it a journal copy instead.
void DodajWpisDoDziennika(TDziennik& d, const std::filesystem::path& gra, const TArchiwumImg& a,
                          const TPlikWImg& wpis, std::string_view kopia);

class TPrzebieg {
  public:
    // Throws Blad, writing nothing, while a journal is pending or when it cannot be written.
    TPrzebieg(const std::filesystem::path& gra, TDziennik d);
    ~TPrzebieg() = default;
    TPrzebieg(const TPrzebieg&) = delete;
    TPrzebieg& operator=(const TPrzebieg&) = delete;

    const TDziennik& Dziennik() const { return d_; }
    // Saves the current data of this archive's entries that have a journal copy.
    void ZrobKopie(const TArchiwumImg& a);
    // Every write of the run is done: the journal says so (from now on the run can be completed).
    // A history file's new content and the retired backups may be given here.
    void ZapisyGotowe(const std::vector<std::pair<std::string, std::string>>& noweTresci = {},
                      const std::vector<std::string>& usun = {});
    void Zakoncz();
    void Cofnij();
    // For a run's catch block: undoes the run after `blad`, then rethrows it; when undoing fails too,
    // throws one error that says both and that the journal stays for the next start.
    [[noreturn]] void CofnijPoBledzie(std::exception_ptr blad, const std::string& operacja);

  private:
    std::filesystem::path gra_;
    TDziennik d_;
    std::uint64_t dlugosc_ = 0; // the journal file's valid bytes: where the next record goes
    bool skonczony_ = false;
};

// The interrupted run: nothing when there is no journal. Throws Blad for a journal that cannot be read.
std::optional<TDziennik> PrzerwanyPrzebieg(const std::filesystem::path& gra);
// Throws Blad (in `operacja`) when a journal is pending: a run may not start over a half-done one.
void WymagajBrakuPrzebiegu(const std::filesystem::path& gra, const std::string& operacja);
// What may be done with it: undoing until completing has begun; completing only once every write of
// the run is known done and no undo step has run.
bool MoznaCofnac(const TDziennik& d);
bool MoznaDokonczyc(const TDziennik& d);
// What the user is told about it (UTF-8 lines).
std::vector<std::string> OpisPrzerwanego(const TDziennik& d);
// Puts back what the journal's run changed, then deletes the journal.
void CofnijPrzerwany(const std::filesystem::path& gra);
// Completes the history of a run whose writes were all done (Blad otherwise), then deletes the journal.
void DokonczPrzerwany(const std::filesystem::path& gra);
// Deletes a journal that cannot be read (nothing else is touched).
void PorzucPrzebieg(const std::filesystem::path& gra);

} // namespace woz

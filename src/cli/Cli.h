#pragma once
// wozownia-cli: the program's core operations for scripts and tests.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace woz {
class TMagazynDanych;
}

namespace woz::cli {

struct TKontekst {
    std::filesystem::path gra; // the game folder (empty when none was found)
    bool graZnaleziona = false;
    std::filesystem::path biblioteka; // the library folder (Pliki/, PlikiInne/ lie in it)
    std::filesystem::path program;    // the executable's folder: dane/ ships there
    std::ostream& out;
    std::ostream& err;
    // The command is the whole process (wozownia-cli), not a call inside a longer-lived one: what
    // only its end lets go may be handed to a helper process.
    bool procesWlasny = false;
};

// Runs one command; args without the program name. Returns the exit code.
int Uruchom(const std::vector<std::string>& args, const std::filesystem::path& katalogProgramu,
            std::ostream& out, std::ostream& err, bool procesWlasny = false);

// A path given on the command line (UTF-8).
std::filesystem::path SciezkaArg(const std::string& utf8);
// A number such as "002"; -1 when it is not one.
int LiczbaArg(const std::string& s);

// A command's words with the values of its options taken out.
struct TArgumenty {
    std::vector<std::string> slowa;              // the other words, in order
    std::map<std::string, std::string> wartosci; // option -> its value
    std::optional<std::string> Opcja(const std::string& nazwa) const;
};
// Takes out each option named in `opcje` with the word after it as its value. Nothing when one of them
// is given twice or has no word after it.
std::optional<TArgumenty> RozbierzArgumenty(const std::vector<std::string>& args,
                                            std::initializer_list<std::string_view> opcje);
// True, after "Użycie: <uzycie>" on k.err, when `zle`: the command's words do not fit it (exit code 2).
bool ZleUzycie(TKontekst& k, bool zle, std::string_view uzycie);
// True, after saying so on k.err, when no game was found (exit code 1).
bool BrakGry(TKontekst& k);

// The type icon of a stock vehicle for the list (from the stock-entry store when it is there).
std::function<int(std::string_view)> TypPojazduCli(TKontekst& k);

// The stock-entry store of k.program/dane, read once; nullptr, with the reason in blad, when it
// cannot be read.
std::shared_ptr<const TMagazynDanych> MagazynCli(const TKontekst& k, std::string* blad = nullptr);

// The commands of each area: args are what follows the command's name.
int PolecenieGra(TKontekst& k, const std::vector<std::string>& args);
int PoleceniePojazdy(TKontekst& k, const std::vector<std::string>& args);
int PolecenieUsunPojazd(TKontekst& k, const std::vector<std::string>& args);
int PolecenieDodajPojazd(TKontekst& k, const std::vector<std::string>& args);
int PolecenieWpis(TKontekst& k, const std::vector<std::string>& args);
int PolecenieOryginal(TKontekst& k, const std::vector<std::string>& args);
int PolecenieImg(TKontekst& k, const std::vector<std::string>& args);
int PolecenieInstaluj(TKontekst& k, const std::vector<std::string>& args);
int PolecenieHistoria(TKontekst& k, const std::vector<std::string>& args);
int PolecenieOdinstaluj(TKontekst& k, const std::vector<std::string>& args);
int PolecenieOdinstalujMod(TKontekst& k, const std::vector<std::string>& args);
int PolecenieNapraw(TKontekst& k, const std::vector<std::string>& args);

// Before a writing command: a half-done deletion is finished, leftovers of killed runs older than `start` are
// removed (problems go to k.err), and a pending journal of an interrupted run refuses the command (true,
// message naming napraw).
void UsunPozostalosciCli(TKontekst& k, std::filesystem::file_time_type start);
// Before the library is listed or written: a deletion a killed run left half done is finished
// (messages go to k.err).
void DokonczUsuwanieCli(TKontekst& k);
bool PrzebiegWToku(TKontekst& k);
int PolecenieMody(TKontekst& k, const std::vector<std::string>& args);
int PolecenieDodajMod(TKontekst& k, const std::vector<std::string>& args);
int PolecenieInstalujMod(TKontekst& k, const std::vector<std::string>& args);
int PolecenieUsunMod(TKontekst& k, const std::vector<std::string>& args);
int PolecenieZmienNazweModu(TKontekst& k, const std::vector<std::string>& args);
int PoleceniePaleta(TKontekst& k, const std::vector<std::string>& args);
int PolecenieSprawdzWpis(TKontekst& k, const std::vector<std::string>& args);
int PolecenieUstawWpis(TKontekst& k, const std::vector<std::string>& args);
int PolecenieTestujWpis(TKontekst& k, const std::vector<std::string>& args);
int PolecenieSprawdzGre(TKontekst& k, const std::vector<std::string>& args);

} // namespace woz::cli

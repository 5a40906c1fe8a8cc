/*
 * Walks a mod folder depth first, taking each folder's plain files before its subfolders and
 * sorting each folder's entries by their upper-cased Windows-1250 names. Entries are classified by
 * their own type, so a link is never followed. Glob does the case-insensitive wildcard match that
 * PasujeDoMaski builds on, and SzukajPlikow collects the matching files recursively. The text,
 * screenshot and read-me helpers run one "*" search and filter its result. ZbierzPominiete walks
 * the same folders under the same rules to report what the search leaves out.
 */
#include "core/intake/SzukajPlikow.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace woz {

namespace fs = std::filesystem;

namespace {

// Only the last '*' is remembered: on a mismatch the star takes one more character of the name
// (powrot) and the mask resumes just after it. For "ab.txt" against "*.txt", '.' fails against 'a'
// and then 'b', so i moves to 1 and then 2, and from there ".txt" matches to the end.
bool Glob(std::string_view n, std::string_view m) {
    // Iterative match with one backtrack point for the last '*'.
    std::size_t i = 0, j = 0, gwiazdka = std::string_view::npos, powrot = 0;
    while (i < n.size()) {
        if (j < m.size() && m[j] == '*') {
            gwiazdka = j++;
            powrot = i;
        } else if (j < m.size() && (m[j] == '?' || MalaLitera1250(m[j]) == MalaLitera1250(n[i]))) {
            ++i;
            ++j;
        } else if (gwiazdka != std::string_view::npos) {
            j = gwiazdka + 1;
            i = ++powrot;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match nothing, so "abc" still matches "abc*".
    while (j < m.size() && m[j] == '*')
        ++j;
    return j == m.size();
}

struct TWpis {
    std::string klucz; // NTFS order: names compared in capitals
    fs::path sciezka;
};

void Sortuj(std::vector<TWpis>& w) {
    std::sort(w.begin(), w.end(), [](const TWpis& a, const TWpis& b) {
        if (a.klucz != b.klucz) return a.klucz < b.klucz;
        // Names that are equal in capitals, such as "a.txt" and "A.TXT" on a case-sensitive disk,
        // are ordered by their own filenames, so the result does not depend on the order the
        // directory lists them in.
        return a.sciezka.filename() < b.sciezka.filename();
    });
}

std::string Klucz(const std::string& nazwa1250) {
    return Utf8Z1250(WielkieLitery1250(nazwa1250));
}

// Why an entry of a mod folder that is no plain file or folder is passed over.
const char* PowodPominiecia(fs::file_status s) {
    switch (s.type()) {
    case fs::file_type::symlink:
        return "dowiązanie";
    case fs::file_type::fifo:
        return "potok (FIFO)";
    case fs::file_type::socket:
        return "gniazdo";
    case fs::file_type::block:
    case fs::file_type::character:
        return "plik urządzenia";
    default:
        // This also covers a status that could not be read, because ZbierzPominiete ignores that
        // error and the type is then none.
        return "plik specjalny";
    }
}

// One folder's plain files and subfolders to search, in NTFS order; what is passed over goes to
// pominiete when given. The entry's own type is used: a link is never followed.
void Przejrzyj(const fs::path& folder, std::vector<TWpis>& pliki, std::vector<TWpis>& foldery,
               std::vector<TWpis>* pominiete) {
    std::error_code ec;
    // An error opening or advancing the iterator ends the loop: entries read before it are kept,
    // and the folder adds nothing more.
    for (fs::directory_iterator it(folder, ec), koniec; !ec && it != koniec; it.increment(ec)) {
        std::error_code e;
        const auto stan = it->symlink_status(e);
        if (e) continue; // vanished while listed
        const std::string nazwa = NazwaW1250(it->path());
        if (fs::is_directory(stan)) {
            // Dot folders are neither searched nor reported as passed over. The empty check keeps
            // nazwa[0] in range.
            if (!nazwa.empty() && nazwa[0] != '.') foldery.push_back({Klucz(nazwa), it->path()});
        } else if (fs::is_regular_file(stan)) {
            pliki.push_back({Klucz(nazwa), it->path()});
        } else if (pominiete) {
            pominiete->push_back({Klucz(nazwa), it->path()});
        }
    }
    Sortuj(pliki);
    Sortuj(foldery);
    if (pominiete) Sortuj(*pominiete);
}

void ZbierzPominiete(const fs::path& korzen, const fs::path& folder, std::vector<TPominietyWpis>& w) {
    std::vector<TWpis> pliki, foldery, pominiete;
    Przejrzyj(folder, pliki, foldery, &pominiete);
    for (const auto& p : pominiete) {
        std::error_code e;
        w.push_back({SciezkaTekst(p.sciezka.lexically_relative(korzen)),
                     PowodPominiecia(fs::symlink_status(p.sciezka, e))});
    }
    // The recursion uses the same folder list as SzukajPlikow, so it reports exactly what that
    // search passes over, named relative to korzen.
    for (const auto& f : foldery)
        ZbierzPominiete(korzen, f.sciezka, w);
}

// One search of the folder; the files go out group by group, each group in the search's order.
std::vector<fs::path> PlikiWedlugMasek(const fs::path& folder,
                                       std::initializer_list<std::initializer_list<const char*>> grupy) {
    std::vector<fs::path> wszystkie, w;
    // The tree is walked once with "*", and each group then filters that same list. A group's
    // files therefore keep the search order, and the groups follow one another.
    SzukajPlikow(folder, "*", wszystkie);
    for (const auto& maski : grupy)
        for (const auto& p : wszystkie) {
            const std::string n = NazwaW1250(p);
            if (std::any_of(maski.begin(), maski.end(), [&](const char* m) { return PasujeDoMaski(n, m); }))
                w.push_back(p);
        }
    return w;
}

} // namespace

bool PasujeDoMaski(std::string_view nazwa, std::string_view maska) {
    if (Glob(nazwa, maska)) return true;
    // For example, "*.*" fails in Glob on "Makefile", which has no dot, so it is retried as "*"
    // and matches.
    if (maska.size() >= 2 && maska.substr(maska.size() - 2) == ".*" &&
        nazwa.find('.') == std::string_view::npos)
        return Glob(nazwa, maska.substr(0, maska.size() - 2));
    return false;
}

std::size_t SzukajPlikow(const fs::path& folder, std::string_view maska, std::vector<fs::path>& lista) {
    std::vector<TWpis> pliki, foldery;
    Przejrzyj(folder, pliki, foldery, nullptr);
    // Moving the path out is fine because pliki is local. This folder's files are appended before
    // any subfolder is searched.
    for (auto& p : pliki)
        if (PasujeDoMaski(NazwaW1250(p.sciezka), maska)) lista.push_back(std::move(p.sciezka));
    for (const auto& f : foldery)
        SzukajPlikow(f.sciezka, maska, lista);
    return lista.size();
}

std::vector<fs::path> PlikiTekstowe(const fs::path& folder) {
    return PlikiWedlugMasek(folder, {{"*.txt", "*.nfo"}});
}

std::vector<fs::path> PlikiZrzutow(const fs::path& folder) {
    return PlikiWedlugMasek(folder, {{"*.bmp"}, {"*.jpg", "*.jpeg"}, {"*.png"}});
}

bool NazwaReadme(std::string_view nazwa) {
    const std::string n = MaleLitery1250(nazwa);
    // This is a substring test on the lower-cased name, so "my_readme_v2.txt" counts as a read-me
    // too.
    for (const char* s : {"readme", "read me", "read_me", "czytaj"}) // "przeczytaj" holds "czytaj"
        if (n.find(s) != std::string::npos) return true;
    return false;
}

fs::path ZnajdzReadme(const fs::path& folder) {
    const auto teksty = PlikiTekstowe(folder);
    for (const auto& t : teksty)
        if (NazwaReadme(NazwaW1250(t))) return t;
    // When no name says read-me, the first text in search order is used instead.
    return teksty.empty() ? fs::path() : teksty.front();
}

std::vector<TPominietyWpis> PominieteWFolderze(const fs::path& folder) {
    std::vector<TPominietyWpis> w;
    // The folder serves both as the root that reported names are made relative to and as the
    // starting point of the walk.
    ZbierzPominiete(folder, folder, w);
    return w;
}

} // namespace woz

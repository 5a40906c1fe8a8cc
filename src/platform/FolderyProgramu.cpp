/*
 * Decides where the program reads its shipped data and help and where it keeps its writable
 * library. On Windows all three sit with the executable's folder. Elsewhere FolderyProgramu
 * gathers the executable folder, its writability and the XDG_DATA_HOME and HOME variables, and
 * WybierzFoldery makes the choice from those values alone.
 */
#include "platform/FolderyProgramu.h"

#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace woz {

namespace fs = std::filesystem;

namespace {

fs::path Utf8(const std::string& s) {
    // The string's bytes are taken as UTF-8, not in the locale's narrow encoding.
    return fs::path(std::u8string(s.begin(), s.end()));
}

// An unset variable gives an empty string, which WybierzFoldery treats as absent.
[[maybe_unused]] std::string Zmienna(const char* nazwa) {
    const char* v = std::getenv(nazwa);
    return v ? v : "";
}

} // namespace

TFolderyProgramu WybierzFoldery(const TWarunkiFolderow& w) {
    const fs::path& exe = w.katalogProgramu;
    // An empty executable folder yields an empty result.
    if (exe.empty()) return {};
    std::error_code ec;
    const fs::path udostepnione = exe.parent_path() / "share" / "wozownia";
    // Installed: what the program ships lies under the prefix, not beside the executable. Even where
    // the bin folder can be written (a run as root) the library does not go there.
    const bool zainstalowany =
        !fs::is_directory(exe / "dane", ec) && fs::is_directory(udostepnione / "dane", ec);
    TFolderyProgramu f;
    const fs::path wspolne = zainstalowany ? udostepnione : exe;
    f.dane = wspolne / "dane";
    f.pomoc = wspolne / "Pomoc";
    if (!zainstalowany && w.zapisywalny) {
        f.biblioteka = exe;
    } else if (!w.xdgDataHome.empty() && Utf8(w.xdgDataHome).is_absolute()) {
        f.biblioteka = Utf8(w.xdgDataHome) / "wozownia";
    } else if (!w.home.empty()) {
        f.biblioteka = Utf8(w.home) / ".local" / "share" / "wozownia";
    } else {
        f.biblioteka = exe;
    }
    return f;
}

TFolderyProgramu FolderyProgramu(const fs::path& katalogProgramu) {
#ifdef _WIN32
    if (katalogProgramu.empty()) return {};
    return {katalogProgramu, katalogProgramu / "dane", katalogProgramu / "Pomoc"};
#else
    TWarunkiFolderow w;
    w.katalogProgramu = katalogProgramu;
    // Writability is tested with access(W_OK) for the current user.
    w.zapisywalny = !katalogProgramu.empty() && access(katalogProgramu.c_str(), W_OK) == 0;
    w.xdgDataHome = Zmienna("XDG_DATA_HOME");
    w.home = Zmienna("HOME");
    return WybierzFoldery(w);
#endif
}

} // namespace woz

/*
 * Supplies the tests' helpers: a uniquely named temporary folder that is deleted with its contents
 * on destruction, whole-file binary reads and writes, UTF-8 paths, UTF-16 text with a byte order
 * mark, a scoped environment variable, and an in-process CLI run with its output captured. Test
 * strings become paths through U8, so their bytes are taken as UTF-8 and not in the native narrow
 * encoding.
 */
#include "support/Pomoc.h"

#include "cli/Cli.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace woz::test {

namespace fs = std::filesystem;

TymczasowyFolder::TymczasowyFolder() {
    // The process-wide counter keeps names distinct within one run even if the random device
    // repeats a value.
    static std::atomic<unsigned> licznik{0};
    std::random_device rd;
    auto nazwa = "woz_test_" + std::to_string(rd()) + "_" + std::to_string(licznik++);
    sciezka_ = fs::temp_directory_path() / nazwa;
    fs::create_directories(sciezka_);
}

TymczasowyFolder::~TymczasowyFolder() {
    std::error_code ec;
    // Owner permissions are restored first, so remove_all can also delete what a test made
    // read-only; errors land in ec instead of being thrown.
    fs::permissions(sciezka_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(sciezka_, ec);
}

fs::path TymczasowyFolder::operator/(const std::string& utf8) const {
    return sciezka_ / U8(utf8);
}

fs::path U8(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

void ZapiszPlik(const fs::path& p, const std::string& dane) {
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot write " + p.string());
    f.write(dane.data(), static_cast<std::streamsize>(dane.size()));
}

std::string CzytajCalyPlik(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + p.string());
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

fs::path KatalogStock() {
    return fs::path(WOZ_STOCK_DIR);
}

fs::path KatalogDane() {
    return fs::path(WOZ_BIN_DIR) / "dane";
}

TWynikCli UruchomCli(const std::vector<std::string>& args, const fs::path& katalogProgramu) {
    std::ostringstream out, err;
    TWynikCli w;
    w.kod = cli::Uruchom(args, katalogProgramu, out, err);
    w.out = out.str();
    w.err = err.str();
    return w;
}

std::string Utf16(std::u16string_view t, bool le) {
    // For example u"A" with le gives FF FE 41 00, and without le gives FE FF 00 41.
    std::string w = le ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : t) {
        const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        w += le ? lo : hi;
        w += le ? hi : lo;
    }
    return w;
}

#ifndef _WIN32
TZmiennaSrodowiska::TZmiennaSrodowiska(const char* nazwa, const std::string& wartosc) : nazwa_(nazwa) {
    // nazwa_ keeps only the pointer, so the name passed in must outlive this object; dawna_ stays
    // empty when the variable was unset.
    if (const char* d = std::getenv(nazwa)) dawna_ = d;
    ::setenv(nazwa, wartosc.c_str(), 1);
}

TZmiennaSrodowiska::~TZmiennaSrodowiska() {
    dawna_ ? ::setenv(nazwa_, dawna_->c_str(), 1) : ::unsetenv(nazwa_);
}
#endif

} // namespace woz::test

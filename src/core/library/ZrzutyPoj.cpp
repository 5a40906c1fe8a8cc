/*
 * Reads and rewrites vehicle mod records kept in the library's vehicles folder. Each setter goes
 * through Zmien: it opens record `numer` with OtworzModPoj and hands that record's file and an
 * editing lambda to ZmienRekordPoj, whose result it returns. PasekPoj opens the record the same
 * way and gives ZmienRekordPoj to PasekRekordu, so the strip is written back by the same routine.
 */
#include "core/library/ZrzutyPoj.h"

#include "common/Blad.h"
#include "common/Kodowanie.h"
#include "common/Sciezki.h"
#include "core/library/Biblioteka.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace woz {

namespace fs = std::filesystem;

namespace {

// Opening through OtworzModPoj first means its checks on the record's number and folder run before
// any change is written.
TRekordPoj Zmien(const fs::path& biblioteka, int numer, const std::function<void(TRekordPoj&)>& zmiana) {
    return ZmienRekordPoj(OtworzModPoj(biblioteka, numer).plikRekordu, zmiana);
}

} // namespace

TModPoj OtworzModPoj(const fs::path& biblioteka, int numer) {
    return OtworzRekord(FolderPlikow(biblioteka, TRodzajModow::Pojazdy), numer, CzytajRekordPoj);
}

TPasekModu PasekPoj(const fs::path& biblioteka, int numer) {
    return PasekRekordu(OtworzModPoj(biblioteka, numer), ZmienRekordPoj);
}

TRekordPoj UstawOcenyPoj(const fs::path& biblioteka, int numer, int wyglad, int jazda) {
    return Zmien(biblioteka, numer, [&](TRekordPoj& r) {
        // Clamping comes before the narrowing cast, so the stored byte never wraps: 12 is stored
        // as 10 and -3 as 0.
        r.OcenaWyglad = static_cast<std::uint8_t>(std::clamp(wyglad, 0, 10));
        r.OcenaJazda = static_cast<std::uint8_t>(std::clamp(jazda, 0, 10));
    });
}

TRekordPoj ZmienNazwePoj(const fs::path& biblioteka, int numer, std::string_view nazwa) {
    // The cut counts bytes of the view: a 45-byte name keeps its first 30 bytes, and a shorter one
    // is kept whole.
    return Zmien(biblioteka, numer, [&](TRekordPoj& r) { r.NazwaModu = std::string(nazwa.substr(0, 30)); });
}

TRekordPoj UstawWpisPoj(const fs::path& biblioteka, int numer, int k, const std::string& tekst) {
    return Zmien(biblioteka, numer, [&](TRekordPoj& r) { UstawWpisRekordu(r, k, tekst); });
}

} // namespace woz

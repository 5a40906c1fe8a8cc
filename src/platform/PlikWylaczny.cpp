/*
 * Builds the single "file in use" error and throws it when another process holds the file open,
 * before any write to it.
 */
#include "platform/PlikWylaczny.h"

namespace woz {

Blad BladPlikUzywany(const std::filesystem::path& sciezka) {
    return Blad("Plik jest używany", sciezka,
                "Plik jest otwarty przez inny program (na przykład grę lub drugą kopię Wozowni). "
                "Zamknij go i spróbuj ponownie.");
}

void WymagajNieuzywanego(const std::filesystem::path& sciezka) {
    // A file that does not exist reports no holder, so it passes.
    if (OtwartyPrzezInnyProces(sciezka)) throw BladPlikUzywany(sciezka);
}

} // namespace woz

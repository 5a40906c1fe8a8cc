/*
 * Returns a fixed literal, valid for the whole run.
 */
#include "core/Wersja.h"

namespace woz {
const char* WersjaProgramu() {
    return "0.1.0";
}
} // namespace woz

/*
 * Chooses the Polish noun form that goes with a count, and joins a count with its noun.
 */
#include "common/Liczebniki.h"

namespace woz {

TFormaLiczby Forma(std::int64_t n) {
    // The sign is ignored, so -2 takes the same form as 2.
    if (n < 0) n = -n;
    if (n == 1) return TFormaLiczby::Pojedyncza;
    const auto j = n % 10, d = n % 100;
    // The last digit must be 2 to 4, but not within 12 to 14: 22 and 104 give Kilka, while 112
    // (last two digits 12), 0 and 5 give Wiele.
    if (j >= 2 && j <= 4 && (d < 12 || d > 14)) return TFormaLiczby::Kilka;
    return TFormaLiczby::Wiele;
}

const char* Odmiana(std::int64_t n, const char* jeden, const char* kilka, const char* wiele) {
    switch (Forma(n)) {
    case TFormaLiczby::Pojedyncza:
        return jeden;
    case TFormaLiczby::Kilka:
        return kilka;
    case TFormaLiczby::Wiele:
        break;
    }
    return wiele;
}

std::string Policz(std::int64_t n, const char* jeden, const char* kilka, const char* wiele) {
    return std::to_string(n) + ' ' + Odmiana(n, jeden, kilka, wiele);
}

} // namespace woz

#pragma once
// Polish counted nouns: "1 wpis", "2 wpisy", "5 wpisów", "12 wpisów", "22 wpisy". A counted message
// picks its noun (and a verb to match, through Forma) here instead of writing "wpis(ów)".
#include <cstdint>
#include <string>

namespace woz {

// Which of the three Polish forms goes with a count.
enum class TFormaLiczby {
    Pojedyncza, // 1: "1 wpis", "ma"
    Kilka,      // 2-4, 22-24, 32-34... (not 12-14): "2 wpisy", "mają"
    Wiele,      // 0, 5-21, 25-31...: "5 wpisów", "ma"
};
TFormaLiczby Forma(std::int64_t n);

// One of the three words by the count's form.
const char* Odmiana(std::int64_t n, const char* jeden, const char* kilka, const char* wiele);
// The count followed by its noun: Policz(22, "wpis", "wpisy", "wpisów") == "22 wpisy".
std::string Policz(std::int64_t n, const char* jeden, const char* kilka, const char* wiele);

} // namespace woz

#pragma once
// The history files' date-time value: days since 30 December 1899 as a double, the fraction being
// the local time of day. The current time comes from the platform layer (platform/Czas.h).
#include <string>

namespace woz {

struct TSkladnikiCzasu {
    int rok = 1899, miesiac = 12, dzien = 30, godzina = 0, minuta = 0, sekunda = 0, milisekunda = 0;
};

double DataCzasZSkladnikow(const TSkladnikiCzasu& s);
TSkladnikiCzasu SkladnikiZDataCzas(double wartosc);
// The text shown to people: "dd.mm.rrrr gg:mm:ss", the Polish short date and long time.
std::string TekstDataCzas(double wartosc);

} // namespace woz

/*
 * Converts between calendar fields and the date-time double, whose whole part counts days from day
 * zero and whose fraction is the time of day, and formats it for people.
 */
#include "common/DataCzas.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace woz {

namespace {
using namespace std::chrono;
constexpr sys_days kPoczatek = sys_days{year{1899} / December / 30};
constexpr double kMsNaDzien = 86400000.0;
} // namespace

double DataCzasZSkladnikow(const TSkladnikiCzasu& s) {
    auto dni = (sys_days{year{s.rok} / month{static_cast<unsigned>(s.miesiac)} /
                         day{static_cast<unsigned>(s.dzien)}} -
                kPoczatek)
                   .count();
    // Example: 31.12.1899 12:00 gives dni 1 and ulamek 0.5, so 1.5; 29.12.1899 06:00 gives dni -1
    // and ulamek 0.25, so -1.25.
    double ulamek = ((s.godzina * 60.0 + s.minuta) * 60.0 + s.sekunda) * 1000.0 + s.milisekunda;
    ulamek /= kMsNaDzien;
    // Before the epoch the whole days are negative but the time of day still counts forward.
    return dni >= 0 ? dni + ulamek : dni - ulamek;
}

TSkladnikiCzasu SkladnikiZDataCzas(double v) {
    // Truncation goes toward zero and the fraction is taken as a magnitude, so -1.25 splits into
    // day -1 at 06:00, which matches DataCzasZSkladnikow.
    double calosc = std::trunc(v);
    double ulamek = std::fabs(v - calosc);
    auto ms = static_cast<long long>(std::llround(ulamek * kMsNaDzien));
    // Rounding a fraction just below one day can reach a full day; clamping it keeps the time at
    // 23:59:59.999 instead of 24:00 on the same date.
    if (ms >= static_cast<long long>(kMsNaDzien)) ms = static_cast<long long>(kMsNaDzien) - 1;
    year_month_day ymd{kPoczatek + days{static_cast<long long>(calosc)}};
    TSkladnikiCzasu s;
    s.rok = static_cast<int>(ymd.year());
    s.miesiac = static_cast<int>(static_cast<unsigned>(ymd.month()));
    s.dzien = static_cast<int>(static_cast<unsigned>(ymd.day()));
    s.milisekunda = static_cast<int>(ms % 1000);
    ms /= 1000;
    s.sekunda = static_cast<int>(ms % 60);
    ms /= 60;
    s.minuta = static_cast<int>(ms % 60);
    s.godzina = static_cast<int>(ms / 60);
    return s;
}

std::string TekstDataCzas(double v) {
    // Values that are not finite, or lie more than 3.0e6 days from day zero, print as "?" instead
    // of being broken into fields.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e6) return "?";
    auto s = SkladnikiZDataCzas(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", s.dzien, s.miesiac, s.rok, s.godzina,
                  s.minuta, s.sekunda);
    return buf;
}

} // namespace woz

/*
 * Gives the current local wall-clock time to the millisecond, split into calendar fields for
 * DataCzasZSkladnikow.
 */
#include "platform/Czas.h"

#include "common/DataCzas.h"

#include <ctime>
#include <sys/time.h>

namespace woz {

double TerazDataCzas() {
    timeval tv{};
    ::gettimeofday(&tv, nullptr);
    std::tm lok{};
    time_t t = tv.tv_sec;
    ::localtime_r(&t, &lok);
    // tm_year counts from 1900 and tm_mon from 0, so tm_mon 11 becomes month 12; 999999
    // microseconds become 999 milliseconds.
    TSkladnikiCzasu s{lok.tm_year + 1900,
                      lok.tm_mon + 1,
                      lok.tm_mday,
                      lok.tm_hour,
                      lok.tm_min,
                      lok.tm_sec,
                      static_cast<int>(tv.tv_usec / 1000)};
    return DataCzasZSkladnikow(s);
}

} // namespace woz

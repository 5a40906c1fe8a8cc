/*
 * Gives the current local time, to the millisecond, as the number DataCzasZSkladnikow builds from
 * those parts.
 */
#include "platform/Czas.h"

#include "common/DataCzas.h"

#include <windows.h>

namespace woz {

double TerazDataCzas() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return DataCzasZSkladnikow(
        {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds});
}

} // namespace woz

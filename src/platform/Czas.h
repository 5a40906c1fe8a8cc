#pragma once
namespace woz {
// The current local time as the history files' date-time value (days since 30 December 1899).
double TerazDataCzas();
} // namespace woz

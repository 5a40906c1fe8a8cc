#pragma once

namespace woz {
// The program's version ("0.1.0"), as the About box and the command-line tool's help show it.
const char* WersjaProgramu();
} // namespace woz

#pragma once
// This process's id and whether another process of a given id is still running. Temporary files and
// folders carry their owner's id, so a leftover is removed only once its owner is gone.
#include <cstdint>

namespace woz {

std::uint32_t IdProcesu();
// True while a process of that id exists (also one this user may not signal); false once it has ended.
bool ProcesIstnieje(std::uint32_t pid);

} // namespace woz

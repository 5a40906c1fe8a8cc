#pragma once
// This process's id and whether another process of a given id is still running. Temporary files and
// folders carry their owner's id, so a leftover is removed only once its owner is gone.
#include <cstdint>

namespace woz {

std::uint32_t IdProcesu();
// True while a process of that id exists (also one this user may not signal); false once it has ended.
bool ProcesIstnieje(std::uint32_t pid);

// Files this process holds open whose names are already gone (an archive replaced by its rebuilt
// copy) are freed by the system at their last close, which for a large file takes a noticeable
// moment. Called shortly before the process ends, this hands them to a child that holds nothing
// else (no locks, no output) and closes them once this process has ended, so the space is freed
// after the user's wait instead of inside it. Returns the child's id; 0 when there was nothing to
// hand over or the system does not need it (Windows frees such files when they are closed).
std::uint32_t ZwolnijUsunietePoZakonczeniu();

// Lowers the calling thread's priority, for work the user does not wait for (reading the data
// editor's store while the lists he waits for are read): it then takes the processor when they
// leave it. Only the calling thread; a thread made for one task ends with it.
void PracaWTle();

} // namespace woz

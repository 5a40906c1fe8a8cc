#pragma once
// An exclusive lock held while one copy of the program changes a game or its library, so that a
// second copy started meanwhile refuses at once with a clear message instead of interleaving its
// writes with the first one's (two adds taking one number, two runs writing one journal). The lock
// file stays in place: removing it could let two copies lock two different files.
#include <filesystem>
#include <memory>
#include <string>

namespace woz {

class TBlokada {
  public:
    // Takes the lock on `plik` (created when missing). Throws Blad in `operacja` when another copy of
    // the program holds it, or when the file cannot be made. Within one process the same lock may be
    // taken again (an operation made of others): it is released by the outermost holder.
    TBlokada(const std::filesystem::path& plik, const std::string& operacja);
    ~TBlokada();
    TBlokada(const TBlokada&) = delete;
    TBlokada& operator=(const TBlokada&) = delete;

  private:
    std::filesystem::path klucz_;
};

namespace blokada {
// The system's side: a handle of the locked file, or nullptr when another process holds the lock.
// Throws Blad when the file cannot be made or opened.
void* Zablokuj(const std::filesystem::path& plik, const std::string& operacja);
void Zwolnij(void* uchwyt);
} // namespace blokada

} // namespace woz

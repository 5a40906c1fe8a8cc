#pragma once
// Showing a file in the system's file manager with the file selected. Never through a shell: the
// path is passed as one argument, whatever characters it holds.
#include <filesystem>

namespace woz {

// Windows: Explorer with "/select," and the quoted path. Linux: the file manager's ShowItems call
// over D-Bus (org.freedesktop.FileManager1), else the folder opened with xdg-open, in a detached
// process the caller never waits for. Returns false when nothing could be started.
bool PokazPlikWMenedzerze(const std::filesystem::path& plik);

} // namespace woz

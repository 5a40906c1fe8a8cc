/*
 * Returns the program's arguments as given, its folder taken from the /proc/self/exe link, and
 * whether standard error is a terminal.
 */
#include "platform/Konsola.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace woz {

std::vector<std::string> ArgumentyProgramu(int argc, char** argv) {
    return {argv, argv + argc};
}

std::string KatalogProgramuUtf8() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current folder "." is used.
    if (ec) return ".";
    auto u8 = exe.parent_path().u8string();
    return std::string(u8.begin(), u8.end());
}

bool BledyNaTerminalu() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace woz

#pragma once
// The beginnings of many small files of one folder read in one pass: the library's record files,
// about a thousand of each kind, read at every start.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace woz {

// How the files are read. Najszybszy lets the platform read many files in one go where it can (on
// Linux, through the kernel's submission queue, falling back to plain calls wherever that is refused);
// Pojedynczo reads them one by one with plain calls. Both give the same bytes.
enum class TOdczytPoczatkow { Najszybszy, Pojedynczo };

// Asks `wybierz` about every plain file directly in `folder` (a link to one counts), in the order the
// folder lists them, and calls `plik` for each name it took, in the same order (the calls of the two
// may interleave), with its path and its first `rozmiar` bytes: fewer when the file is shorter,
// nothing when it cannot be opened or read. The bytes live only during the call. A folder that is
// missing or cannot be listed has no files; a listing that fails part-way ends there.
// `podfolder`, when given, is called in the same pass for every entry that is a folder itself (a link
// to one is not), with its name as the system gives it, which lives only during the call.
void CzytajPoczatkiPlikow(
    const std::filesystem::path& folder, std::size_t rozmiar,
    const std::function<bool(const std::filesystem::path& nazwa)>& wybierz,
    const std::function<void(const std::filesystem::path& sciezka, std::optional<std::string_view> bajty)>&
        plik,
    TOdczytPoczatkow sposob = TOdczytPoczatkow::Najszybszy,
    const std::function<void(std::basic_string_view<std::filesystem::path::value_type> nazwa)>& podfolder =
        {});

} // namespace woz

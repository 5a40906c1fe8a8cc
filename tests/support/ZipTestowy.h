#pragma once
// A zip made byte by byte, every entry stored: the names go in exactly as given (any code page, any
// path, "../x" or "/x" too), with the UTF-8 flag when utf8 is set.
#include <string>
#include <vector>

namespace woz::test {

struct TWpisZip {
    std::string nazwa, dane;
    bool utf8 = false;
};
std::string ZipRecznie(const std::vector<TWpisZip>& wpisy);
// A RAR 4 archive made the same way (stored, names as given: the DOS code page on Polish Windows).
std::string RarRecznie(const std::vector<TWpisZip>& wpisy);

} // namespace woz::test

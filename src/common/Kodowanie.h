#pragma once
// Windows-1250 (the bytes of every file the program reads and writes) to and from UTF-8 (text for
// people: the GUI and the terminal). Used only at those edges.
#include <string>
#include <string_view>

namespace woz {

std::string Utf8Z1250(std::string_view cp1250);
// Characters with no Windows-1250 byte become '?'; so does malformed UTF-8.
std::string Cp1250ZUtf8(std::string_view utf8);

// The encoding of a text file a mod brings (a read-me, a data-file fragment).
enum class TKodowanieTekstu { Cp1250, Utf8, Utf16LE, Utf16BE };
// A byte order mark decides; without one, valid UTF-8 holding non-ASCII bytes is UTF-8, and
// anything else (plain ASCII included) is taken as Windows-1250.
TKodowanieTekstu RozpoznajKodowanie(std::string_view bajty);
// The text in Windows-1250, its byte order mark dropped; characters the code page lacks become '?'.
// Windows-1250 and ASCII come back unchanged.
std::string TekstW1250(std::string_view bajty);

// Case folding of Windows-1250 bytes: ASCII and the national letters (Ą -> ą, Ł -> ł, ...).
char MalaLitera1250(char c);
std::string MaleLitery1250(std::string_view s);
std::string WielkieLitery1250(std::string_view s);
bool RowneBezWielkosci(std::string_view a, std::string_view b);
// Only A-Z equal to a-z; every other byte compares by its value.
bool RowneBezWielkosciAscii(std::string_view a, std::string_view b);
int PorownajBezWielkosciAscii(std::string_view a, std::string_view b);
// Order of the Polish alphabet (a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u v w x y z ź
// ż), letter case ignored, as a Polish reader orders names. Letters of neighbouring languages follow
// their base letter (é after e, before ę); digits, spaces and punctuation come before the letters,
// in byte order. Names equal but for case compare equal.
int PorownajPoPolsku(std::string_view a, std::string_view b);

} // namespace woz

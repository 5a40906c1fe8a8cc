/*
 * Converts text between Windows-1250 bytes and UTF-8 with a single 128-entry table of code points
 * for the upper byte half. Decoding indexes that table directly, while encoding searches it. Text
 * from a mod has its encoding recognised by byte order mark or by UTF-8 validity, and UTF-16 is
 * brought down to the code page. Letter case is folded by fixed byte pairs. Names are compared in
 * Polish alphabet order through a weight table built once, on first use.
 */
#include "common/Kodowanie.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace woz {

namespace {
// Code points of bytes 0x80..0xFF. The five bytes the code page leaves undefined map to the C1
// control of the same number, so that any byte survives a round trip.
constexpr std::array<std::uint16_t, 128> kGorna = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Three bytes at most suffice here: every code point passed in is an ASCII byte or a table entry,
// all below 0x10000. Example: 0x0141 gives 0xC5 0x81.
void DopiszUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A linear search of the 128 entries; a code point in neither ASCII nor the table becomes '?'.
char Bajt1250(std::uint32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kGorna.size(); ++i)
        if (kGorna[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// The reverse of MalaLitera1250: ASCII, the same fixed pairs taken the other way, and the block
// 0xE0..0xFE shifted down by 0x20 except one byte left as it is.
char WielkaLitera1250(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    switch (u) {
    case 0x9A:
    case 0x9C:
    case 0x9D:
    case 0x9E:
    case 0x9F:
        return static_cast<char>(u - 0x10);
    case 0xB3:
        return static_cast<char>(0xA3);
    case 0xB9:
        return static_cast<char>(0xA5);
    case 0xBA:
        return static_cast<char>(0xAA);
    case 0xBF:
        return static_cast<char>(0xAF);
    case 0xBE:
        return static_cast<char>(0xBC);
    default:
        break;
    }
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    return c;
}

unsigned char MalaAscii(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}
// A lead byte below 0xC2 or above 0xF4 fails at once; n is the number of continuation bytes that
// must follow, and nieAscii turns on at the first byte of 0x80 or more.
bool PoprawneUtf8(std::string_view s, bool& nieAscii) {
    nieAscii = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        nieAscii = true;
        std::size_t n = 0;
        unsigned char min = 0x80, max = 0xBF; // the second byte's range: no overlong form, no surrogate
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0) min = 0xA0;
            if (c == 0xED) max = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) min = 0x90;
            if (c == 0xF4) max = 0x8F;
        } else {
            return false;
        }
        // Too few bytes left for the sequence: a lone "\xC5" at the end has n 1 and i+1 equal to
        // the size, so it fails.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            // Only the first continuation byte has a narrowed range (for E0, ED, F0 and F4); each
            // later one need only have the form 10xxxxxx.
            if (k == 1 ? (d < min || d > max) : (d & 0xC0) != 0x80) return false;
        }
        i += n + 1;
    }
    return true;
}

std::string Utf16Na1250(std::string_view s, bool le) {
    std::string out;
    out.reserve(s.size() / 2);
    auto jednostka = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
        return static_cast<std::uint32_t>(le ? (a | (b << 8)) : ((a << 8) | b));
    };
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const std::uint32_t u = jednostka(i);
        // A high surrogate followed by a low one is one character outside the code page: both
        // units are consumed and a single '?' is written. A high surrogate followed by anything
        // else gives '?', and the next unit is read normally.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size()) {
            const std::uint32_t d = jednostka(i + 2);
            if (d >= 0xDC00 && d <= 0xDFFF) i += 2; // one character beyond the code page
            out += '?';
        } else {
            // A lone surrogate becomes '?'; in little-endian, the bytes 0x41 0x00 give 'A'.
            out += (u >= 0xD800 && u <= 0xDFFF) ? '?' : Bajt1250(u);
        }
    }
    return out; // an odd last byte is half a character: dropped
}

} // namespace

std::string Utf8Z1250(std::string_view s) {
    std::string out;
    // Every byte gives at least one UTF-8 byte, so the result is never shorter than the input; the
    // extra quarter is only a guess at the room needed.
    out.reserve(s.size() + s.size() / 4);
    for (unsigned char c : s)
        DopiszUtf8(out, c < 0x80 ? c : kGorna[c - 0x80]);
    return out;
}

std::string Cp1250ZUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the count of continuation bytes: 0 for ASCII, then 1 to
        // 3, or -1 for a byte that cannot start a sequence.
        int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // An invalid or cut-short sequence costs one '?' and one byte, so the bytes after it are
        // read again as possible starts.
        if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) {
            out += '?';
            ++i;
            continue;
        }
        std::uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        bool zle = false;
        for (int k = 1; k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) zle = true;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (zle) {
            out += '?';
            ++i;
            continue;
        }
        // A four-byte sequence decodes to a code point above 0xFFFF, which the table lacks, so it
        // comes out as '?'.
        out += Bajt1250(cp);
        i += n + 1;
    }
    return out;
}

TKodowanieTekstu RozpoznajKodowanie(std::string_view b) {
    // The byte order marks are tested before any content, so a marked file is never judged by its
    // bytes.
    if (b.starts_with("\xEF\xBB\xBF")) return TKodowanieTekstu::Utf8;
    if (b.starts_with("\xFF\xFE")) return TKodowanieTekstu::Utf16LE;
    if (b.starts_with("\xFE\xFF")) return TKodowanieTekstu::Utf16BE;
    bool nieAscii = false;
    if (PoprawneUtf8(b, nieAscii) && nieAscii) return TKodowanieTekstu::Utf8;
    return TKodowanieTekstu::Cp1250;
}

std::string TekstW1250(std::string_view b) {
    switch (RozpoznajKodowanie(b)) {
    case TKodowanieTekstu::Utf8:
        // A UTF-8 text recognised without a mark has nothing to strip.
        if (b.starts_with("\xEF\xBB\xBF")) b.remove_prefix(3);
        return Cp1250ZUtf8(b);
    case TKodowanieTekstu::Utf16LE:
        // substr(2) drops the two-byte mark, which is sure to be present, because only a mark
        // selects UTF-16.
        return Utf16Na1250(b.substr(2), true);
    case TKodowanieTekstu::Utf16BE:
        return Utf16Na1250(b.substr(2), false);
    case TKodowanieTekstu::Cp1250:
        break;
    }
    return std::string(b);
}

char MalaLitera1250(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    switch (u) {
    case 0x8A:
    case 0x8C:
    case 0x8D:
    case 0x8E:
    case 0x8F:
        return static_cast<char>(u + 0x10);
    case 0xA3:
        return static_cast<char>(0xB3);
    case 0xA5:
        return static_cast<char>(0xB9);
    case 0xAA:
        return static_cast<char>(0xBA);
    case 0xAF:
        return static_cast<char>(0xBF);
    case 0xBC:
        return static_cast<char>(0xBE);
    default:
        break;
    }
    // Apart from ASCII and the fixed pairs, the block 0xC0..0xDE moves up by 0x20, except one byte
    // that stays as it is; this is the mirror of WielkaLitera1250.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 0x20);
    return c;
}

std::string MaleLitery1250(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = MalaLitera1250(c);
    return out;
}

std::string WielkieLitery1250(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = WielkaLitera1250(c);
    return out;
}

bool RowneBezWielkosci(std::string_view a, std::string_view b) {
    // Folding maps byte to byte, so strings of different lengths can never be equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (MalaLitera1250(a[i]) != MalaLitera1250(b[i])) return false;
    return true;
}

bool RowneBezWielkosciAscii(std::string_view a, std::string_view b) {
    return PorownajBezWielkosciAscii(a, b) == 0;
}

int PorownajBezWielkosciAscii(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = MalaAscii(a[i]), y = MalaAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // When one string is a prefix of the other, the shorter sorts first: "abc" against "ABCD"
    // gives -1.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

namespace {
// The sort weight of each Windows-1250 byte: below 0x100 for everything that is no letter (its byte
// value), 0x100 + place in the alphabet for letters. A foreign letter weighs as its base letter and
// is told apart from it only when the names are otherwise equal.
struct TWagiPolskie {
    // Indexed by byte; values of 0x100 and above mark letters, below that the byte value itself.
    std::array<std::uint16_t, 256> waga{};
    // True for a foreign letter, which is told apart from its base letter only in the final
    // tie-break.
    std::array<bool, 256> obca{};
    TWagiPolskie() {
        for (int b = 0; b < 256; ++b)
            waga[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(b);
        // Each letter is a single byte in Windows-1250, so i is the letter's place in the
        // alphabet.
        const std::string alfabet = Cp1250ZUtf8("aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż");
        for (std::size_t i = 0; i < alfabet.size(); ++i)
            waga[static_cast<unsigned char>(alfabet[i])] = static_cast<std::uint16_t>(0x100 + i);
        // Letters of the neighbouring languages that Windows-1250 holds, under their base letter.
        const char* obce[][2] = {{"áâăä", "a"}, {"çč", "c"},   {"ďđ", "d"},  {"éëě", "e"}, {"íî", "i"},
                                 {"ĺľ", "l"},   {"ň", "n"},    {"ôőö", "o"}, {"ŕř", "r"},  {"šşß", "s"},
                                 {"ťţ", "t"},   {"úůűü", "u"}, {"ý", "y"},   {"ž", "z"}};
        for (const auto& o : obce) {
            // Base letters are all ASCII, so the first byte of o[1] is the letter itself.
            const std::uint16_t baza = waga[static_cast<unsigned char>(o[1][0])];
            for (char c : Cp1250ZUtf8(o[0])) {
                waga[static_cast<unsigned char>(c)] = baza;
                obca[static_cast<unsigned char>(c)] = true;
            }
        }
        // Capitals weigh as their small letters.
        for (int b = 0; b < 256; ++b) {
            const auto mala = static_cast<unsigned char>(MalaLitera1250(static_cast<char>(b)));
            if (mala != b && waga[mala] >= 0x100) {
                waga[static_cast<std::size_t>(b)] = waga[mala];
                obca[static_cast<std::size_t>(b)] = obca[mala];
            }
        }
    }
};
} // namespace

int PorownajPoPolsku(std::string_view a, std::string_view b) {
    // Built once, at first use; a local static is initialised only once even with several threads.
    static const TWagiPolskie wagi;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto wa = wagi.waga[static_cast<unsigned char>(a[i])];
        const auto wb = wagi.waga[static_cast<unsigned char>(b[i])];
        // Weights decide before accents: "áa" against "ab" compares á with a as equal, then a with
        // b, so "áa" sorts first.
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i) {
        const bool oa = wagi.obca[static_cast<unsigned char>(a[i])];
        const bool ob = wagi.obca[static_cast<unsigned char>(b[i])];
        // Reached only when the names have the same weights and the same length: at the first
        // place where one letter is foreign and the other is not, the foreign one sorts after, so
        // "e" comes before "é".
        if (oa != ob) return oa ? 1 : -1;
    }
    return 0;
}

} // namespace woz

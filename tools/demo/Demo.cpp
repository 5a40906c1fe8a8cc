// Makes a demo game (inside a Wine-style prefix, where the program looks for a game on Linux) and
// demo mod folders, and fills an empty library with the demo vehicle mods, so that a newcomer sees
// the program working at once.
//
//   wozownia-demo PREFIKS BIBLIOTEKA KATALOG_STOCK
#include "common/Blad.h"
#include "common/Linie.h"
#include "common/Pola.h"
#include "common/Sciezki.h"
#include "core/library/Biblioteka.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace woz;

namespace {

// The stream is checked after the write, so a failed open and a failed write both end in a thrown
// Blad.
void Zapisz(const fs::path& p, const std::string& dane) {
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(dane.data(), static_cast<std::streamsize>(dane.size()));
    if (!f) throw Blad("Nie można zapisać pliku", p, "");
}

// A VER2 archive holding the given entries, each one sector of recognisable bytes.
std::string Archiwum(const std::vector<std::string>& nazwy) {
    // The directory is 8 bytes of header plus 32 per entry, rounded up to whole sectors: 3 names
    // take 104 bytes and one sector, 100 names take 3208 bytes and two.
    const std::size_t sektor = 2048;
    std::size_t katalog = 8 + 32 * nazwy.size();
    std::size_t pierwszy = (katalog + sektor - 1) / sektor;
    std::string b(pierwszy * sektor, '\0');
    b.replace(0, 4, "VER2");
    ZapiszI32(b, 4, static_cast<std::int32_t>(nazwy.size()));
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
        // Entry i starts at sector pierwszy + i and is one sector long; its name goes in the
        // 24-byte field after those two numbers.
        ZapiszU32(b, 8 + 32 * i, static_cast<std::uint32_t>(pierwszy + i));
        ZapiszU32(b, 12 + 32 * i, 1);
        ZapiszPole(b, 16 + 32 * i, 24, nazwy[i]);
        std::string dane = "oryginal " + nazwy[i];
        // Padding to a full sector keeps each next entry on the sector its directory record names.
        dane.resize(sektor, '\0');
        b += dane;
    }
    return b;
}

// Collects the second comma-separated field of each line between a line starting with cars and one
// starting with end, skipping empty lines, # comments and lines with fewer than two commas.
std::vector<std::string> ModeleStock(const fs::path& stock) {
    std::vector<std::string> modele;
    bool wSekcji = false;
    for (const auto& l : WczytajLinie(stock / "vehicles.ide")) {
        if (l.rfind("cars", 0) == 0)
            wSekcji = true;
        else if (l.rfind("end", 0) == 0)
            wSekcji = false;
        else if (wSekcji && !l.empty() && l[0] != '#') {
            auto a = l.find(','), b = l.find(',', a + 1);
            if (a == std::string::npos || b == std::string::npos) continue;
            // "411, infernus, infernus, ..." has commas at 3 and 13, so the substring is "
            // infernus", trimmed to infernus.
            std::string m = l.substr(a + 1, b - a - 1);
            while (!m.empty() && (m.front() == ' ' || m.front() == '\t'))
                m.erase(m.begin());
            while (!m.empty() && (m.back() == ' ' || m.back() == '\t'))
                m.pop_back();
            modele.push_back(m);
        }
    }
    return modele;
}

// A small 24-bit bitmap: a sky, a road, and a car-coloured block.
std::string Bitmapa(int w, int h, unsigned kolor) {
    // Each row is padded to a multiple of four bytes: width 5 needs 15 bytes and is stored as 16,
    // while width 160 needs exactly 480.
    const int wiersz = (w * 3 + 3) & ~3;
    // 54 bytes of file and info headers precede the pixels; header fields not set, such as
    // compression, stay zero.
    std::string b(54 + wiersz * h, '\0');
    b[0] = 'B';
    b[1] = 'M';
    ZapiszU32(b, 2, static_cast<std::uint32_t>(b.size()));
    ZapiszU32(b, 10, 54);
    ZapiszU32(b, 14, 40);
    ZapiszI32(b, 18, w);
    ZapiszI32(b, 22, h);
    ZapiszU16(b, 26, 1);
    ZapiszU16(b, 28, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With a positive height the rows run bottom-up, so the low third is the grey road,
            // the rows above half the height are sky, and green lies between.
            unsigned c = y < h / 3 ? 0x505050u : (y > h / 2 ? 0x87CEEBu : 0x3C8C3Cu);
            if (x > w / 4 && x < 3 * w / 4 && y > h / 4 && y < h / 2) c = kolor;
            std::size_t o = 54 + static_cast<std::size_t>(y * wiersz + x * 3);
            // Pixels are stored blue, green, red, so the lowest byte of the colour goes first.
            b[o] = static_cast<char>(c & 0xFF);
            b[o + 1] = static_cast<char>((c >> 8) & 0xFF);
            b[o + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    return b;
}

// The four entry strings may be empty, for a mod that brings no such entry.
struct TDemoMod {
    std::string folder, model, nazwa, ide, cfg, cc, cm;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Użycie: wozownia-demo PREFIKS BIBLIOTEKA KATALOG_STOCK\n";
        return 2;
    }
    const fs::path prefiks = argv[1], biblioteka = argv[2], stock = argv[3];
    try {
        const fs::path gra = prefiks / "drive_c/Program Files/Rockstar Games/GTA San Andreas";
        const fs::path mody = prefiks / "drive_c/users/gracz/Pobrane";
        // The game is built only when gta_sa.exe is absent, so a later run leaves an existing game
        // alone.
        if (!fs::exists(gra / "gta_sa.exe")) {
            Zapisz(gra / "gta_sa.exe", "demo");
            std::vector<std::string> nazwy;
            // Every stock vehicle model gets a .dff and a .txd entry in gta3.img.
            for (const auto& m : ModeleStock(stock)) {
                nazwy.push_back(m + ".dff");
                nazwy.push_back(m + ".txd");
            }
            // The demo's weapon mod replaces these, as a real one replaces the game's M4.
            nazwy.push_back("m4.dff");
            nazwy.push_back("m4.txd");
            Zapisz(gra / "models/gta3.img", Archiwum(nazwy));
            Zapisz(gra / "models/player.img", Archiwum({"torso.dff", "hoodyabrown.txd"}));
            Zapisz(gra / "models/gta_int.img", Archiwum({"int_kit.dff", "int_kit.txd"}));
            Zapisz(gra / "models/cutscene.img", Archiwum({"csplay.dff", "csplay.txd"}));
            for (const char* plik : {"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"}) {
                fs::create_directories(gra / "data");
                fs::copy_file(stock / plik, gra / "data" / plik, fs::copy_options::overwrite_existing);
            }
            std::cout << "Gra demonstracyjna: " << gra.string() << '\n';
        }

        // Folder names become paths through SciezkaZ1250, both here and when the records are made.
        const std::vector<TDemoMod> demo = {
            {"Infernus GT", "infernus", "Infernus GT",
             "411, infernus, infernus, car, INFERNUS, INFERNUS, null, executive, 10, 0, 0, -1, 0.7, 0.7, -1",
             "INFERNUS 1400.0 2725.3 1.5 0.0 0.0 -0.25 70 0.70 0.88 0.50 5 240.0 35.0 20.0 R P 11.0 0.51 0 "
             "30.0 1.2 0.19 0.0 0.25 -0.10 0.5 0.4 0.37 0.72 95000 40002004 C04000 1 1 1",
             "infernus, 12,1, 64,1, 123,1", ""},
            {"Banshee Sport", "banshee", "Banshee Sport", "", "", "banshee, 1,1, 3,1", ""},
            {"\xAF\xF3\xB3w 2", "sultan", "\xAF\xF3\xB3w 2", "", "", "", ""},
        };
        for (std::size_t i = 0; i < demo.size(); ++i) {
            const auto& d = demo[i];
            const fs::path f = mody / SciezkaZ1250(d.folder);
            // An existing mod folder is skipped, keeping whatever it now holds.
            if (fs::exists(f)) continue;
            Zapisz(f / (d.model + ".dff"), "model " + d.model);
            Zapisz(f / (d.model + ".txd"), "textures " + d.model);
            Zapisz(f / "ReadMe.txt", "Demo mod " + d.folder + " dla Wozowni.\r\n");
            // Each mod gets its own colours: for i = 1 the block is 0xC01010 + 0x3000 = 0xC04010.
            Zapisz(f / "zdjecia" / "foto1.bmp",
                   Bitmapa(160, 120, 0xC01010u + static_cast<unsigned>(i) * 0x3000u));
            Zapisz(f / "zdjecia" / "foto2.bmp",
                   Bitmapa(160, 120, 0x1010C0u + static_cast<unsigned>(i) * 0x30u));
            std::string wpisy;
            // Only non-empty entries are written, each ending in CRLF; the third mod has none and
            // gets no wpisy.txt.
            for (const auto* w : {&d.ide, &d.cfg, &d.cc, &d.cm})
                if (!w->empty()) wpisy += *w + "\r\n";
            if (!wpisy.empty()) Zapisz(f / "wpisy.txt", wpisy);
        }
        Zapisz(mody / "Bron M4" / "m4.dff", "model m4");
        Zapisz(mody / "Bron M4" / "m4.txd", "textures m4");

        // An empty library gets the demo vehicle mods.
        if (WczytajRekordyPoj(biblioteka).rekordy.empty()) {
            // n counts up from 0 and is passed to UtworzRekordPoj for each demo mod in order.
            int n = 0;
            for (const auto& d : demo) {
                const fs::path f = mody / SciezkaZ1250(d.folder);
                TNowyPojazd nowy;
                nowy.NazwaModu = d.nazwa;
                std::string gta = d.model;
                // NazwaGTA is the upper-cased model name, so infernus becomes INFERNUS; the
                // unsigned char cast keeps toupper defined for bytes above 127.
                for (auto& c : gta)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                nowy.NazwaGTA = gta;
                nowy.plikDFF = f / (d.model + ".dff");
                nowy.plikTXD = f / (d.model + ".txd");
                nowy.readme = f / "ReadMe.txt";
                nowy.zrzuty = {f / "zdjecia" / "foto1.bmp", f / "zdjecia" / "foto2.bmp"};
                nowy.WpisIDE = d.ide;
                nowy.WpisCFG = d.cfg;
                nowy.WpisCC = d.cc;
                nowy.WpisCM = d.cm;
                auto w = UtworzRekordPoj(biblioteka, n++, nowy);
                std::cout << "Dodano mod demonstracyjny " << w.numer << '\n';
            }
        }
    } catch (const std::exception& e) {
        // Any exception ends the run with code 1, while a wrong argument count gives 2.
        std::cerr << "Błąd: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

/*
 * Tests installing a vehicle mod into a test game and undoing it. The Instalacja fixture builds
 * the dialog's input with InstalacjaModu and UzupelnijOryginalne, then runs WykonajInstalacje at a
 * fixed time and checks that every archive in kArchiwaGry is still consistent. Its helpers read
 * back game data entries, backups and inst.dat records. The tests compare the returned summary
 * lines, data file entries, zero-padded archive entries, the backup folder and the history before
 * and after OdinstalujPojazdZHistorii or OdinstalujModZHistorii. Failure cases require that a
 * thrown Blad leaves data files, backups, history and gta3.img as they were.
 */
#include "common/Blad.h"
#include "common/Pola.h"
#include "core/gamedata/WpisWGrze.h"
#include "core/img/ZamianaPlikow.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Instalacja.h"
#include "core/install/Odinstalowanie.h"
#include "core/install/WierszeHistorii.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::CzytajCalyPlik;
using test::GraTestowa;
using test::MagazynStock;
using test::ModLandstala;
using test::ZeraDoSektora;
using Linie = std::vector<std::string>;

// Fixed timestamp given to every installation, so history records can be compared whole, e.g.
// {kCzas, "Landstal GT", "landstal"}.
constexpr double kCzas = 45000.5;

// Summary of a full Landstal install: four data files in dialog order, then the two replaced
// archive entries, eleven lines in all.
const Linie kInstalacjaLandstala = {
    "Wykonane operacje", "", "Wpisy do plików GTA:", " - vehicles.ide", " - handling.cfg", " - carcols.dat",
    " - carmods.dat",    "", "Zamienione pliki:",    " - landstal.dff", " - landstal.txd"};
// A restoration writes the caller's carmods.dat item first, then the stock items added on showing.
const Linie kPrzywrocenieLandstala = {
    "Wykonane operacje", "", "Wpisy do plików GTA:", " - carmods.dat",  " - vehicles.ide", " - handling.cfg",
    " - carcols.dat",    "", "Zamienione pliki:",    " - landstal.dff", " - landstal.txd"};

// Turns the dialog's positions into their labels and appends " [ ]" to an unticked one, so one
// comparison checks both text and selection; a cleared "vehicles.ide" becomes "vehicles.ide [ ]".
Linie Teksty(const std::vector<TPozycjaInstalacji>& pozycje) {
    Linie t;
    for (const auto& p : pozycje)
        t.push_back(p.tekst + (p.wybrany ? "" : " [ ]"));
    return t;
}

// Each test gets a fresh GraTestowa and the stock data store, so installs in one test cannot leak
// into another.
class Instalacja : public ::testing::Test {
  protected:
    const TMagazynDanych& m = MagazynStock();
    GraTestowa g;

    // The dialog's inputs as "Instaluj" or "Instaluj jako" fill them, completed on showing.
    TInstalacja Przygotuj(const TRekordPoj& r, std::string cel = {}, bool jako = false) {
        // An empty target falls back to the record's NazwaGTA, which is what plain "Instaluj"
        // does.
        auto i = InstalacjaModu(g.Biblioteka(), r, cel.empty() ? r.NazwaGTA : cel, jako, m);
        // Must follow InstalacjaModu: it adds the "org. wpis GTA" positions for entries the mod
        // lacks, as ModZSamymVehiclesIdeDostajeOryginalneWpisy expects.
        UzupelnijOryginalne(i, m);
        return i;
    }
    Linie Instaluj(const TInstalacja& i) {
        auto linie = WykonajInstalacje(g.Gra(), i, m, kCzas);
        // Checked after every install, so any test whose installation breaks an archive fails
        // there.
        ArchiwaSpojne();
        return linie;
    }
    std::string WpisGry(const char* plik, const std::string& pojazd) {
        // A vehicle with no line in the file yields "<brak>", so a missing entry shows up as a
        // readable mismatch instead of an empty optional.
        return WpisWPliku(g.Gra() / "data" / plik, *PlikDanychZNazwy(plik), pojazd, m).value_or("<brak>");
    }
    std::string Kopia(const std::string& nazwa) { return CzytajCalyPlik(g.Kopie() / nazwa); }
    std::vector<TRekordInst> Historia() { return CzytajInstDat(SciezkaInstDat(g.Gra())).rekordy; }
    void ArchiwaSpojne() {
        // Each archive name is streamed on failure to show which one broke.
        for (auto a : kArchiwaGry)
            EXPECT_TRUE(test::ArchiwumSpojne(g.Gra() / "models" / std::string(a))) << a;
    }
};

// The bool parameter picks the path: false uninstalls straight from history, true first goes
// through the history window's row and restoring dialog.
class PelnyMod : public Instalacja, public ::testing::WithParamInterface<bool> {};

// Installed over landstal and uninstalled again, a mod bringing everything leaves the game as it was.
TEST_P(PelnyMod, InstalacjaIOdinstalowanieOddajaGreJakBYla) {
    const bool przezOkno = GetParam();
    // Snapshot of every data file, compared file by file once the mod is undone.
    const auto przed = g.PlikiDanych();
    // Stock archive entries, which must reappear both in the backups and in the archive after
    // uninstalling.
    const std::string dff = g.WpisArchiwum("landstal.dff"), txd = g.WpisArchiwum("landstal.txd");
    const auto mod = ModLandstala();
    const auto inst = Przygotuj(g.DodajMod(mod));
    EXPECT_EQ(Teksty(inst.wpisy), (Linie{"vehicles.ide", "handling.cfg", "carcols.dat", "carmods.dat"}));
    EXPECT_EQ(Teksty(inst.pliki), (Linie{"landstal.dff", "landstal.txd"}));

    EXPECT_EQ(Instaluj(inst), kInstalacjaLandstala);
    EXPECT_EQ(WpisGry("vehicles.ide", "landstal"), mod.ide);
    EXPECT_EQ(WpisGry("handling.cfg", "landstal"), mod.handl);
    EXPECT_EQ(WpisGry("carcols.dat", "landstal"), mod.carcols);
    EXPECT_EQ(WpisGry("carmods.dat", "landstal"), mod.carmods);
    // The archive holds the mod's model padded with zeros up to a sector boundary.
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), ZeraDoSektora(mod.dff));
    EXPECT_EQ(g.WpisArchiwum("landstal.txd"), ZeraDoSektora(mod.txd));
    EXPECT_EQ(g.PlikiKopii(), (Linie{"landstal.dff", "landstal.txd"}));
    // Backups keep the replaced stock entries byte for byte.
    EXPECT_EQ(Kopia("landstal.dff"), dff);
    EXPECT_EQ(Kopia("landstal.txd"), txd);
    EXPECT_EQ(Historia(), (std::vector<TRekordInst>{{kCzas, "Landstal GT", "landstal"}}));

    Linie linie;
    if (przezOkno) {
        // The history window's "Odinstaluj": the row, the restoring dialog, then the clean-up.
        auto w = WierszePojazdow(g.Gra());
        ASSERT_EQ(w.wiersze.size(), 1u);
        ASSERT_EQ(w.wiersze[0].ikona, 0);
        auto p = PrzywrocenieWozu(g.Gra(), w.wiersze[0].trzecia, m);
        UzupelnijOryginalne(p, m);
        EXPECT_TRUE(p.TrybPrzywracania);
        EXPECT_TRUE(p.InstNazwaModu.empty());
        // The restoring dialog lists carmods.dat first, the same order the uninstall summary uses,
        // each labelled as the game's original entry.
        EXPECT_EQ(Teksty(p.wpisy), (Linie{"carmods.dat - org. wpis GTA", "vehicles.ide - org. wpis GTA",
                                          "handling.cfg - org. wpis GTA", "carcols.dat - org. wpis GTA"}));
    }
    // The window runs the same uninstallation as the command line.
    linie = OdinstalujPojazdZHistorii(g.Gra(), "landstal", m, kCzas + 1);
    EXPECT_EQ(linie, kPrzywrocenieLandstala);
    for (const auto& [plik, tresc] : przed)
        EXPECT_EQ(g.Dane(plik), tresc) << plik;
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
    EXPECT_EQ(g.WpisArchiwum("landstal.txd"), txd);
    ArchiwaSpojne();
    EXPECT_TRUE(g.PlikiKopii().empty());
    // With its only record undone, inst.dat is left in place but emptied to zero bytes.
    EXPECT_EQ(fs::file_size(SciezkaInstDat(g.Gra())), 0u);
}

INSTANTIATE_TEST_SUITE_P(Odinstalowanie, PelnyMod, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "PrzezOkno" : "ZHistorii"; });

// A second mod over the same vehicle must not back up the first mod's files; the backups keep
// stock data.
TEST_F(Instalacja, DrugiModNadTymSamymPojazdemZostawiaPierwszaKopie) {
    const std::string dff = g.WpisArchiwum("landstal.dff"), txd = g.WpisArchiwum("landstal.txd");
    Instaluj(Przygotuj(g.DodajMod(ModLandstala("Pierwszy", "dff 1", "txd 1"))));
    // A 5000-byte model replaces the first mod's much shorter one, so the new entry's size
    // changes.
    Instaluj(Przygotuj(g.DodajMod(ModLandstala("Drugi", std::string(5000, '2'), "txd 2"))));
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), ZeraDoSektora(std::string(5000, '2')));
    EXPECT_EQ(Kopia("landstal.dff"), dff);
    EXPECT_EQ(Kopia("landstal.txd"), txd);
    // Both installs are recorded.
    EXPECT_EQ(Historia().size(), 2u);

    // The history keeps the newest row of the vehicle; undoing it brings back the stock files.
    auto w = WierszePojazdow(g.Gra());
    ASSERT_EQ(w.wiersze.size(), 1u);
    // Only the newer of the two landstal rows is shown.
    EXPECT_EQ(w.wiersze[0].nazwa, "Drugi");
    // One undo brings back stock files, not the first mod's, and removes both records.
    OdinstalujPojazdZHistorii(g.Gra(), "landstal", m, kCzas);
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
    EXPECT_EQ(g.WpisArchiwum("landstal.txd"), txd);
    EXPECT_TRUE(Historia().empty());
}

// "Instaluj jako" onto cheetah: the mod's entries are rewritten for the target vehicle.
TEST_F(Instalacja, InstalujJakoPiszeWpisyPrzepisaneDlaCelu) {
    const auto przed = g.PlikiDanych();
    const std::string dffCheetah = g.WpisArchiwum("cheetah.dff"),
                      dffLandstal = g.WpisArchiwum("landstal.dff");
    const auto mod = ModLandstala();
    const auto r = g.DodajMod(mod);

    const auto inst = Przygotuj(r, "CHEETAH", true);
    // The target given as "CHEETAH" is stored lowercase.
    EXPECT_EQ(inst.InstNazwaPoj, "cheetah");
    EXPECT_EQ(Teksty(inst.pliki), (Linie{"landstal.dff", "landstal.txd"})); // the mod's own names
    EXPECT_TRUE(inst.InstWpisIde.starts_with("415, \tcheetah, \tcheetah, \tcar, \tCHEETAH, \tCHEETAH, "))
        << inst.InstWpisIde;
    EXPECT_TRUE(inst.InstWpisIde.ends_with("0.8, 0.8,\t0")) << inst.InstWpisIde; // the mod's values stay
    // The handling line keeps everything after the mod's first eight characters and puts CHEETAH
    // in front.
    EXPECT_EQ(inst.InstWpisHandl, "CHEETAH" + mod.handl.substr(8));
    EXPECT_EQ(inst.InstWpisCarcols, "cheetah, 1,1, 2,2, 3,3");
    EXPECT_EQ(inst.InstWpisCarmods, "cheetah, nto_b_l, nto_b_s");

    const Linie linie = Instaluj(inst);
    // The summary names the target's files, even though the dialog listed the mod's own.
    EXPECT_EQ(Linie(linie.end() - 2, linie.end()), (Linie{" - cheetah.dff", " - cheetah.txd"}));
    EXPECT_EQ(WpisGry("vehicles.ide", "cheetah"), inst.InstWpisIde);
    EXPECT_EQ(WpisGry("handling.cfg", "cheetah"), inst.InstWpisHandl);
    EXPECT_EQ(WpisGry("carcols.dat", "cheetah"), inst.InstWpisCarcols);
    EXPECT_EQ(WpisGry("carmods.dat", "cheetah"), inst.InstWpisCarmods);
    // The mod's own vehicle keeps its original entries from the store.
    EXPECT_EQ(WpisGry("vehicles.ide", "landstal"), WpisOryginalny(m, "vehicles.org", "landstal"));
    EXPECT_EQ(WpisGry("handling.cfg", "landstal"), WpisOryginalny(m, "handling.org", "landstal"));
    EXPECT_EQ(g.WpisArchiwum("cheetah.dff"), ZeraDoSektora(mod.dff));
    // The landstal archive entry is untouched; only cheetah's is replaced.
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dffLandstal);
    EXPECT_EQ(g.PlikiKopii(), (Linie{"cheetah.dff", "cheetah.txd"}));
    EXPECT_EQ(Kopia("cheetah.dff"), dffCheetah);
    EXPECT_EQ(Historia().at(0).NazwaGTA, "cheetah");

    // Onto the mod's own vehicle nothing is rewritten; a target the game does not have is refused.
    const auto swoj = Przygotuj(r, "landstal", true);
    EXPECT_EQ(swoj.InstWpisIde, mod.ide);
    EXPECT_EQ(swoj.InstWpisHandl, mod.handl);
    EXPECT_EQ(swoj.InstWpisCarcols, mod.carcols);
    // An unknown target is rejected while the dialog's input is being built.
    EXPECT_THROW(Przygotuj(r, "batmobil", true), Blad);
    // Undoing cheetah gives the same eleven-line summary shape as a full install.
    EXPECT_EQ(OdinstalujPojazdZHistorii(g.Gra(), "cheetah", m, kCzas).size(), 11u);
    for (const auto& [plik, tresc] : przed)
        EXPECT_EQ(g.Dane(plik), tresc) << plik;
}

TEST_F(Instalacja, PodsumowaniePomijaWstawioneWpisyINieznalezionePliki) {
    // landstal has no carcols.dat line here (the entry is inserted) and no texture in gta3.img.
    test::ZapiszPlik(g.Gra() / "data" / "carcols.dat", "car\r\nlandstal_nie, 1,1\r\nend\r\n");
    std::string a = CzytajCalyPlik(g.Gta3());
    for (const auto& w : test::WpisyArchiwum(a))
        if (w.nazwa == "landstal.txd") ZapiszPole(a, w.PozycjaWpisu() + 8, kDlugoscNazwyImg, "innyplik.txd");
    test::ZapiszPlik(g.Gta3(), a);

    // The summary leaves out carcols.dat, because its entry was inserted rather than replaced, and
    // landstal.txd, because it was not found.
    EXPECT_EQ(Instaluj(Przygotuj(g.DodajMod(ModLandstala()))),
              (Linie{"Wykonane operacje", "", "Wpisy do plików GTA:", " - vehicles.ide", " - handling.cfg",
                     " - carmods.dat", "", "Zamienione pliki:", " - landstal.dff"}));
    // The inserted line goes before "end" with the file's CR LF endings.
    EXPECT_EQ(g.Dane("carcols.dat"), "car\r\nlandstal_nie, 1,1\r\nlandstal, 1,1, 2,2, 3,3\r\nend\r\n");
    // Only the model that was actually replaced is backed up.
    EXPECT_EQ(g.PlikiKopii(), (Linie{"landstal.dff"}));
}

// What would stop the installation halfway is found before the first data file is written.
TEST_F(Instalacja, CoZatrzymaloBySieWPolowieNicNieZapisuje) {
    // Each case breaks the game in one way. Its function may return an open archive, which holds
    // gta3.img in use for the whole install.
    struct Przypadek {
        const char* nazwa;
        const char* komunikat;
        std::function<std::unique_ptr<TArchiwumImg>(GraTestowa&, TInstalacja&)> psuj;
    };
    const Przypadek przypadki[] = {
        // Every box cleared: nothing to write, and the mod must not be recorded as installed.
        {"nic nie wybrano", "Nie wybrano żadnego wpisu ani pliku",
         [](GraTestowa&, TInstalacja& i) {
             // Clears the boxes on both the data entries and the files.
             for (auto* lista : {&i.wpisy, &i.pliki})
                 for (auto& p : *lista)
                     p.wybrany = false;
             return std::unique_ptr<TArchiwumImg>();
         }},
        {"zablokowane gta3.img", "Plik jest używany",
         [](GraTestowa& gra, TInstalacja&) {
             // Opening gta3.img for reading keeps it in use, and the install must refuse with
             // "Plik jest używany".
             return std::make_unique<TArchiwumImg>(gra.Gta3(), TArchiwumImg::Tryb::Odczyt);
         }},
        {"brak gta3.img", "gta3.img\nPlik nie istnieje",
         [](GraTestowa& gra, TInstalacja&) {
             fs::remove(gra.Gta3());
             return std::unique_ptr<TArchiwumImg>();
         }},
        {"model ponad 65535 sektorów", "najwięcej 65 535 sektorów",
         [](GraTestowa&, TInstalacja& i) {
             // 65536 sectors is one more than the 65 535 named in the message.
             fs::resize_file(i.InstPlikDff, 65536 * kSektor);
             return std::unique_ptr<TArchiwumImg>();
         }},
        {"gta3.img urósłby do 2 GB", "2 GB",
         [](GraTestowa& gra, TInstalacja&) {
             // One sector below kGranicaArchiwum, so appending the mod's model would pass the
             // limit.
             fs::resize_file(gra.Gta3(), kGranicaArchiwum - kSektor); // sparse: costs no disk
             return std::unique_ptr<TArchiwumImg>();
         }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A fresh game per case, so the damage from one case cannot affect the next.
        GraTestowa gra;
        const auto przed = gra.PlikiDanych();
        auto i = InstalacjaModu(gra.Biblioteka(), gra.DodajMod(ModLandstala()), "LANDSTAL", false, m);
        UzupelnijOryginalne(i, m);
        auto blokada = p.psuj(gra, i);
        std::error_code ec;
        // The error_code form does not throw when gta3.img has been removed. On error both reads
        // return the same value, so the size check still holds.
        const auto rozmiar = fs::file_size(gra.Gta3(), ec);
        try {
            WykonajInstalacje(gra.Gra(), i, m, kCzas);
            // Reached only if nothing was thrown.
            ADD_FAILURE() << "installed";
        } catch (const Blad& b) {
            EXPECT_NE(std::string(b.what()).find(p.komunikat), std::string::npos) << b.what();
        }
        // Releases any lock before the files are read back.
        blokada.reset();
        EXPECT_EQ(gra.PlikiDanych(), przed);
        EXPECT_FALSE(fs::exists(gra.Kopie()));             // no backup, no history
        // A rejected install must not have appended the model to gta3.img.
        EXPECT_EQ(fs::file_size(gra.Gta3(), ec), rozmiar); // nothing appended
    }
}

TEST_F(Instalacja, ModZSamymVehiclesIdeDostajeOryginalneWpisy) {
    const auto przed = g.PlikiDanych();
    auto mod = ModLandstala();
    // A mod bringing only its vehicles.ide line.
    mod.handl = mod.carcols = mod.carmods = "";
    auto inst = Przygotuj(g.DodajMod(mod));
    // handling.cfg and carcols.dat are offered from the original entries; carmods.dat, which has
    // none here, is not listed.
    EXPECT_EQ(Teksty(inst.wpisy),
              (Linie{"vehicles.ide", "handling.cfg - org. wpis GTA", "carcols.dat - org. wpis GTA"}));
    EXPECT_EQ(inst.InstWpisHandl, WpisOryginalny(m, "handling.org", "landstal"));
    EXPECT_TRUE(inst.InstWpisCarmods.empty());

    // Position 1 is handling.cfg, so that file must stay as it was.
    inst.wpisy[1].wybrany = false; // a cleared (or grey) box
    const Linie linie = Instaluj(inst);
    EXPECT_EQ(
        Linie(linie.begin(), linie.begin() + 6),
        (Linie{"Wykonane operacje", "", "Wpisy do plików GTA:", " - vehicles.ide", " - carcols.dat", ""}));
    EXPECT_EQ(WpisGry("vehicles.ide", "landstal"), mod.ide);
    EXPECT_EQ(g.Dane("carcols.dat"), przed.at("carcols.dat"));
    EXPECT_EQ(g.Dane("handling.cfg"), przed.at("handling.cfg"));
    EXPECT_EQ(g.Dane("carmods.dat"), przed.at("carmods.dat")); // not even its last line's CR LF
}

TEST_F(Instalacja, BezNazwyModuNicNieTrafiaDoHistorii) {
    auto inst = Przygotuj(g.DodajMod(ModLandstala()));
    // An empty mod name disables the history, though files are still replaced and backed up.
    inst.InstNazwaModu.clear();
    Instaluj(inst);
    // Unlike an emptied record, no inst.dat file is created at all.
    EXPECT_FALSE(fs::exists(SciezkaInstDat(g.Gra())));
    EXPECT_EQ(g.PlikiKopii(), (Linie{"landstal.dff", "landstal.txd"}));
}

TEST_F(Instalacja, PojazdZSamaTeksturaDajeSiePrzywrocic) {
    const std::string dff = g.WpisArchiwum("landstal.dff"), txd = g.WpisArchiwum("landstal.txd");
    // An empty model means the mod brings a texture only, so only landstal.txd is offered.
    const auto inst = Przygotuj(g.DodajMod(ModLandstala("Tylko tekstury", "", "nowe tekstury")));
    EXPECT_EQ(Teksty(inst.pliki), (Linie{"landstal.txd"}));
    Instaluj(inst);
    EXPECT_EQ(g.PlikiKopii(), (Linie{"landstal.txd"}));
    // The history row gets the same icon value as a full install.
    EXPECT_EQ(WierszePojazdow(g.Gra()).wiersze.at(0).ikona, 0);

    EXPECT_EQ(Teksty(PrzywrocenieWozu(g.Gra(), "landstal", m).pliki), (Linie{"landstal.txd"}));
    const Linie linie = OdinstalujPojazdZHistorii(g.Gra(), "landstal", m, kCzas);
    // The restoration summary ends with the single replaced texture.
    EXPECT_EQ(Linie(linie.end() - 2, linie.end()), (Linie{"Zamienione pliki:", " - landstal.txd"}));
    EXPECT_EQ(g.WpisArchiwum("landstal.txd"), txd);
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
    EXPECT_TRUE(g.PlikiKopii().empty());
    EXPECT_TRUE(Historia().empty());
}

// Other mods: A replaces a vehicle's model in gta3.img and a file of player.img; B replaces that
// player.img file again and one more.
class InnyMod : public Instalacja {
  protected:
    // The mod history file must exist before DopiszModDat appends to it.
    void SetUp() override {
        UtworzModDat(g.Gra());
        // The upper-case "LANDSTAL.DFF" still matches landstal.dff, whose backup is listed in
        // lowercase.
        Zainstaluj("A", {{"LANDSTAL.DFF", "bron A"}, {"torso.dff", "tors A"}});
        Zainstaluj("B", {{"torso.dff", "tors B"}, {"hat.txd", "kapelusz B"}});
    }
    void Zainstaluj(const std::string& nazwa, const std::vector<std::pair<std::string, std::string>>& pliki) {
        std::vector<TPlikDoWstawienia> lista;
        for (const auto& [plik, dane] : pliki) {
            test::ZapiszPlik(g.Gra() / ".." / nazwa / plik, dane);
            lista.emplace_back(plik, g.Gra() / ".." / nazwa / plik);
        }
        auto w = ZamienPliki(g.Gra(), lista, {true, true, true, true}, false);
        // Copies the replacement's four flags into the byte array the history record stores.
        std::array<std::uint8_t, 4> flagi{};
        for (int i = 0; i < 4; ++i)
            flagi[i] = w.flagi[i];
        DopiszModDat(g.Gra(), nazwa, flagi, w.zamienione, kCzas);
        ArchiwaSpojne();
    }
    // Archive contents expected once the backups go back: the stock landstal model and the pre-A
    // torso and hat, all padded to a sector.
    const std::string dff = DaneLandstala(), torso = ZeraDoSektora("tors"), hat = ZeraDoSektora("kapelusz");
    static std::string DaneLandstala() { return ZeraDoSektora(test::DaneStockWpisu("landstal.dff")); }
};

TEST_F(InnyMod, OdinstalowanieOddajeWpisyUsuwaKopieIPrzepisujeHistorie) {
    // One backup per name: torso.dff, replaced by both mods, is backed up only once.
    EXPECT_EQ(g.PlikiKopii(), (Linie{"hat.txd", "landstal.dff", "torso.dff"}));
    // The first record starts right after the header, so kNaglowekModDat selects mod A.
    const auto w = OdinstalujModZHistorii(g.Gra(), kNaglowekModDat);
    EXPECT_EQ(w.wynik.zamienione, (Linie{"torso.dff", "landstal.dff"})); // in the order found
    EXPECT_TRUE(w.nieprzywrocone.empty());
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
    // torso.dff gets A's backup back, even though B replaced it afterwards.
    EXPECT_EQ(g.WpisArchiwum("torso.dff", "player.img"), torso);
    ArchiwaSpojne();
    EXPECT_EQ(g.PlikiKopii(), (Linie{"hat.txd"}));
    // A is gone; B lost the name whose backup went back into the archive.
    const auto h = CzytajModDat(g.Gra()).rekordy;
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].NazwaModu, "B");
    EXPECT_EQ(h[0].pliki, (Linie{"hat.txd"}));
    // Only the second flag of B's record is still set after losing torso.dff.
    EXPECT_EQ(h[0].wArchiwum, (std::array<std::uint8_t, 4>{0, 1, 0, 0}));
    // The file now holds the header plus exactly one record with one name.
    EXPECT_EQ(CzytajCalyPlik(SciezkaModDat(g.Gra())).size(),
              kNaglowekModDat + kStalaCzescModDat + kNazwaModDat);

    // An offset that is not the start of a record throws.
    EXPECT_THROW(OdinstalujModZHistorii(g.Gra(), 11), Blad); // no record starts there
}

TEST_F(InnyMod, NieudanePrzywrocenieNieUsuwaKopiiAniHistorii) {
    const std::string historia = CzytajCalyPlik(SciezkaModDat(g.Gra()));
    const std::string gta3 = CzytajCalyPlik(g.Gta3());
    {
        // The scope releases the lock before the later undo needs gta3.img.
        TArchiwumImg zajete(g.Gta3(), TArchiwumImg::Tryb::Odczyt);
        EXPECT_THROW(OdinstalujModZHistorii(g.Gra(), kNaglowekModDat), Blad);
    }
    EXPECT_EQ(CzytajCalyPlik(SciezkaModDat(g.Gra())), historia);
    EXPECT_EQ(CzytajCalyPlik(g.Gta3()), gta3);
    // A failed restore keeps every backup.
    EXPECT_EQ(g.PlikiKopii(), (Linie{"hat.txd", "landstal.dff", "torso.dff"}));

    // player.img is no archive any more: what lay there cannot go back, so its backup and its name in
    // the record stay, while gta3.img gets its entry back.
    test::ZapiszPlik(g.Gra() / "models" / "player.img", "nie archiwum");
    const auto w = OdinstalujModZHistorii(g.Gra(), kNaglowekModDat);
    EXPECT_EQ(w.wynik.zamienione, (Linie{"landstal.dff"}));
    EXPECT_EQ(w.nieprzywrocone, (Linie{"torso.dff"}));
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
    EXPECT_EQ(g.PlikiKopii(), (Linie{"hat.txd", "torso.dff"}));
    const auto h = CzytajModDat(g.Gra()).rekordy;
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].NazwaModu, "B");
    // B keeps both names, while A shrinks to the unrestored torso.dff and now follows B.
    EXPECT_EQ(h[0].pliki, (Linie{"torso.dff", "hat.txd"}));
    EXPECT_EQ(h[1].NazwaModu, "A");
    EXPECT_EQ(h[1].pliki, (Linie{"torso.dff"}));
}

TEST_F(Instalacja, NieudanePrzywroceniePojazduNieUsuwaKopiiAniHistorii) {
    struct Przypadek {
        const char* nazwa;
        std::function<std::unique_ptr<TArchiwumImg>(GraTestowa&)> psuj;
    };
    const Przypadek przypadki[] = {
        {"zablokowane gta3.img",
         [](GraTestowa& gra) {
             return std::make_unique<TArchiwumImg>(gra.Gta3(), TArchiwumImg::Tryb::Odczyt);
         }},
        {"gta3.img bez VER2",
         [](GraTestowa& gra) {
             // Replaces the archive's first four bytes with VER1.
             test::ZapiszPlik(gra.Gta3(), "VER1" + CzytajCalyPlik(gra.Gta3()).substr(4));
             return std::unique_ptr<TArchiwumImg>();
         }},
        {"brak wpisu landstal.txd",
         [](GraTestowa& gra) {
             std::string a = CzytajCalyPlik(gra.Gta3());
             for (const auto& w : test::WpisyArchiwum(a))
                 if (w.nazwa == "landstal.txd")
                     ZapiszPole(a, w.PozycjaWpisu() + 8, kDlugoscNazwyImg, "x.txd");
             test::ZapiszPlik(gra.Gta3(), a);
             return std::unique_ptr<TArchiwumImg>();
         }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        GraTestowa gra;
        auto i = InstalacjaModu(gra.Biblioteka(), gra.DodajMod(ModLandstala()), "LANDSTAL", false, m);
        UzupelnijOryginalne(i, m);
        WykonajInstalacje(gra.Gra(), i, m, kCzas);
        const auto dane = gra.PlikiDanych();
        const std::string historia = CzytajCalyPlik(SciezkaInstDat(gra.Gra()));
        auto blokada = p.psuj(gra);
        // While the archive is held open its contents are not read, and the empty string skips the
        // comparison below.
        const std::string gta3 = blokada ? std::string() : CzytajCalyPlik(gra.Gta3());
        EXPECT_THROW(OdinstalujPojazdZHistorii(gra.Gra(), "landstal", m, kCzas), Blad);
        blokada.reset();
        EXPECT_EQ(gra.PlikiDanych(), dane);
        if (!gta3.empty()) {
            EXPECT_EQ(CzytajCalyPlik(gra.Gta3()), gta3);
        }
        EXPECT_EQ(CzytajCalyPlik(SciezkaInstDat(gra.Gra())), historia);
        ASSERT_EQ(gra.PlikiKopii(), (Linie{"landstal.dff", "landstal.txd"}));
        // The backup still holds the stock model after the failed undo.
        EXPECT_EQ(CzytajCalyPlik(gra.Kopie() / "landstal.dff"),
                  ZeraDoSektora(test::DaneStockWpisu("landstal.dff")));
    }
}

// The rebuild is offered only when the run replaced the vehicle's own model or texture.
TEST(InstalacjaPodsumowanie, ZmienionoGta3) {
    TInstalacja inst;
    inst.InstNazwaPoj = "landstal";
    const std::vector<std::string> naglowek = {"Wykonane operacje", "",
                                               "Wpisy do plików GTA:", " - vehicles.ide"};
    const struct {
        std::vector<std::string> pliki;
        bool zmieniono;
    } przypadki[] = {
        {{"", "Zamienione pliki:", " - landstal.dff"}, true},
        {{"", "Zamienione pliki:", " - landstal.txd"}, true},
        {{}, false},
        {{"", "Zamienione pliki:", " - landstal.dff.bak"}, false},
        {{"", "Zamienione pliki:", " - sultan.dff"}, false},
    };
    for (const auto& p : przypadki) {
        auto linie = naglowek;
        linie.insert(linie.end(), p.pliki.begin(), p.pliki.end());
        // The last line of each case labels a failure.
        EXPECT_EQ(ZmienionoGta3(inst, linie), p.zmieniono) << (p.pliki.empty() ? "" : p.pliki.back());
    }
}

} // namespace
} // namespace woz

// Interrupted and failing runs: the run journal, checks before writing, rollback, the program's own
// names, history files cut short, leftovers of killed runs.
#include "common/Blad.h"
#include "core/img/ArchiwumImg.h"
#include "core/img/ZamianaPlikow.h"
#include "core/install/HistoriaInst.h"
#include "core/install/HistoriaMod.h"
#include "core/install/Instalacja.h"
#include "core/install/Odinstalowanie.h"
#include "core/install/Porzadki.h"
#include "core/install/Przebieg.h"
#include "core/intake/DodajPojazd.h"
#include "core/library/Biblioteka.h"
#include "core/library/InnyMod.h"
#include "platform/Proces.h"
#include "platform/ProcesZPlikiem.h"
#include "platform/ZapisAtomowy.h"
#include "support/ArchiwumTestowe.h"
#include "support/GraTestowa.h"
#ifdef __linux__
#include "platform/ProcesZPlikiem.h"
#endif

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::GraTestowa;
using test::ModLandstala;

constexpr double kCzas = 45000.5;

class Przebieg : public ::testing::Test {
  protected:
    const TMagazynDanych& m = test::MagazynStock();
    GraTestowa g;

    TInstalacja Mod() {
        auto i = InstalacjaModu(g.Biblioteka(), g.DodajMod(ModLandstala()), "LANDSTAL", false, m);
        UzupelnijOryginalne(i, m);
        return i;
    }
    // The game as it was: data files, the two entries, no backup, no history, no journal.
    void JakPrzed(const std::map<std::string, std::string>& dane, const std::string& dff) {
        EXPECT_EQ(g.PlikiDanych(), dane);
        EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
        EXPECT_TRUE(g.PlikiKopii().empty());
        EXPECT_TRUE(CzytajInstDat(SciezkaInstDat(g.Gra())).rekordy.empty());
        EXPECT_FALSE(fs::exists(SciezkaPrzebiegu(g.Gra())));
        EXPECT_TRUE(test::ArchiwumSpojne(g.Gta3()));
    }
    // torso.dff put into player.img as an other mod is; returns the names replaced.
    std::vector<std::string> WstawTors() {
        UtworzModDat(g.Gra());
        test::ZapiszPlik(g.Gra() / "inny" / "torso.dff", "tors");
        std::vector<TPlikDoWstawienia> pliki = {{"torso.dff", g.Gra() / "inny" / "torso.dff"}};
        return ZamienPliki(g.Gra(), pliki, {true, true, true, true}, false).zamienione;
    }
    // The other mod "Tors" installed, its history in mod.dat; returns mod.dat's bytes.
    std::string ZainstalowanyTors() {
        DopiszModDat(g.Gra(), "Tors", {0, 1, 0, 0}, WstawTors(), kCzas);
        return test::CzytajCalyPlik(SciezkaModDat(g.Gra()));
    }
};

TEST(Dziennik, BajtyWracajaWCalosciAObceSaOdrzucane) {
    TDziennik d;
    d.rodzaj = "instalacja";
    d.opis = "instalacja modu „Żuk”";
    d.zapisyGotowe = true;
    d.pliki = {{"data\\vehicles.ide", true, std::string("a\0b\r\n", 5), std::nullopt},
               {"wozo_backup\\inst.dat", false, "", std::string(56, 'x')}};
    d.wpisy = {{"gta3.img", "landstal.dff", 7, 2, "landstal.dff", true},
               {"player.img", "torso.dff", 3, 1, "przebieg.dat.k1", false}};
    d.usunPoZakonczeniu = {"landstal.txd"};
    const std::string b = BajtyDziennika(d);
    EXPECT_EQ(DziennikZBajtow(b), d);
    auto z = [&](std::string_view co, std::string_view na) {
        std::string x = b;
        x.replace(x.find(co), co.size(), na);
        return x;
    };
    for (const std::string& zle : {b.substr(0, b.size() - 3), z("data\\vehicles.ide", "data\\..\\..\\x.ide"),
                                   z("wozo_backup\\inst.dat", "models\\gta3.img"), z("gta3.img", "gta9.img"),
                                   z("kopia 12\nlandstal.dff", "kopia 12\n../../ab.dff"),
                                   z("usun 12\nlandstal.txd", "usun 12\n../../etc/x"), z("rodzaj", "rodzaX"),
                                   std::string("inny plik")}) {
        SCOPED_TRACE(zle.substr(0, 40));
        EXPECT_THROW(DziennikZBajtow(zle), Blad);
    }
}

// The journal is written once; a later mark is a record appended to it. A record a crash cut short
// (or left as zeros past the old end) reads as not written, and a journal of the layout older builds
// wrote, which had no records, is still read.
TEST_F(Przebieg, DopisanyZnacznikUrwanyJestNiezapisany) {
    TDziennik d;
    d.rodzaj = "instalacja";
    DodajPlikDoDziennika(d, g.Gra(), "data\\carmods.dat");
    const fs::path plik = SciezkaPrzebiegu(g.Gra());
    std::optional<TPrzebieg> p;
    p.emplace(g.Gra(), d);
    const std::string przed = test::CzytajCalyPlik(plik);
    const TDziennik bezZnacznika = DziennikZBajtow(przed);
    p->ZapisyGotowe({{"wozo_backup\\inst.dat", "rekord"}, {"data\\carmods.dat", "nowe"}}, {"landstal.dff"});
    p.reset(); // killed: the journal stays
    const std::string po = test::CzytajCalyPlik(plik);
    ASSERT_GT(po.size(), przed.size());
    ASSERT_EQ(po.substr(0, przed.size()), przed);
    auto j = PrzerwanyPrzebieg(g.Gra());
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->zapisyGotowe);
    EXPECT_EQ(j->usunPoZakonczeniu, std::vector<std::string>{"landstal.dff"});
    ASSERT_EQ(j->pliki.size(), 2u);
    EXPECT_EQ(j->pliki[0].stara, bezZnacznika.pliki[0].stara); // named again: the same file
    EXPECT_EQ(j->pliki[0].nowa, "nowe");
    EXPECT_EQ(j->pliki[1].nowa, "rekord");
    for (std::size_t n = przed.size(); n < po.size(); ++n)
        for (bool zera : {false, true}) {
            SCOPED_TRACE(n);
            test::ZapiszPlik(plik, po.substr(0, n) + (zera ? std::string(po.size() - n, '\0') : ""));
            auto k = PrzerwanyPrzebieg(g.Gra());
            ASSERT_TRUE(k);
            EXPECT_EQ(*k, bezZnacznika);
        }
    std::string stary = BajtyDziennika(*j);
    stary.replace(0, stary.find('\n'), "WOZOWNIA-PRZEBIEG 1");
    EXPECT_EQ(DziennikZBajtow(stary), *j);
    EXPECT_THROW(DziennikZBajtow(stary + po.substr(przed.size())), Blad);
}

TEST(NazwyWlasne, PlikiProgramuITymczasoweNieSaKopiami) {
    for (const char* n : {"inst.dat", "MOD.DAT", "przebieg.dat", "przebieg.dat.k1", ".landstal.dff.tmpAb12Z9",
                          ".vehicles.ide.tmp1234_5"})
        EXPECT_TRUE(NazwaWlasna(n)) << n;
    for (const char* n : {"landstal.dff", "inst.dat2", "x.tmp", ".tmpAb12Z9", ".a.tmpAb12Z", ".a.tmp12_x"})
        EXPECT_FALSE(NazwaWlasna(n)) << n;
}

// Nothing is written when the backup folder cannot be made (a file stands in its place).
TEST_F(Przebieg, BrakFolderuKopiiNicNieZmienia) {
    const auto dane = g.PlikiDanych();
    const auto dff = g.WpisArchiwum("landstal.dff");
    test::ZapiszPlik(g.Kopie(), "plik zamiast folderu");
    EXPECT_THROW(WykonajInstalacje(g.Gra(), Mod(), m, kCzas), Blad);
    EXPECT_EQ(g.PlikiDanych(), dane);
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
}

#ifndef _WIN32
// A file-size limit makes the append to gta3.img fail (as a full disk does) after the data files
// were rewritten and the backups made.
struct LimitRozmiaru {
    explicit LimitRozmiaru(rlim_t n) {
        getrlimit(RLIMIT_FSIZE, &stary);
        rlimit r = stary;
        r.rlim_cur = n;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimitRozmiaru() { setrlimit(RLIMIT_FSIZE, &stary); }
    rlimit stary{};
};

TEST_F(Przebieg, ZapisNieudanyWPolowieOddajeGreJakByla) {
    const auto dane = g.PlikiDanych();
    const auto dff = g.WpisArchiwum("landstal.dff");
    const auto rozmiar = fs::file_size(g.Gta3());
    auto i = Mod();
    auto stary = std::signal(SIGXFSZ, SIG_IGN);
    {
        LimitRozmiaru limit(rozmiar);
        EXPECT_THROW(WykonajInstalacje(g.Gra(), i, m, kCzas), Blad);
    }
    std::signal(SIGXFSZ, stary);
    JakPrzed(dane, dff);
}

// Killed at the append (the limit's signal ends the child): the journal tells the next run, which
// refuses to start, and undoing it gives the game back as it was.
TEST_F(Przebieg, PrzerwanaInstalacjaDajeSieCofnac) {
    const auto dane = g.PlikiDanych();
    const auto dff = g.WpisArchiwum("landstal.dff");
    auto i = Mod();
    const auto rozmiar = fs::file_size(g.Gta3());
    const pid_t dziecko = fork();
    if (dziecko == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        LimitRozmiaru limit(rozmiar);
        try {
            WykonajInstalacje(g.Gra(), i, m, kCzas);
        } catch (...) {
        }
        _exit(0);
    }
    int stan = 0;
    waitpid(dziecko, &stan, 0);
    ASSERT_TRUE(WIFSIGNALED(stan));
    auto d = PrzerwanyPrzebieg(g.Gra());
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->zapisyGotowe);
    EXPECT_NE(g.PlikiDanych(), dane); // the data files were rewritten before the kill
    EXPECT_EQ(g.PlikiKopii(), (std::vector<std::string>{"landstal.dff", "landstal.txd", "przebieg.dat"}));
    EXPECT_THROW(WykonajInstalacje(g.Gra(), i, m, kCzas), Blad);
    EXPECT_THROW(DokonczPrzerwany(g.Gra()), Blad);
    CofnijPrzerwany(g.Gra());
    JakPrzed(dane, dff);
    // Afterwards the installation runs as usual.
    WykonajInstalacje(g.Gra(), i, m, kCzas);
    EXPECT_EQ(CzytajInstDat(SciezkaInstDat(g.Gra())).rekordy.size(), 1u);
}
#endif

// A run whose writes were all done completes its history; undone, its backups go.
TEST_F(Przebieg, GotowyPrzebiegDajeSieDokonczycLubCofnac) {
    for (auto [dokoncz, staryUklad] : {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
        SCOPED_TRACE(std::to_string(dokoncz) + " " + std::to_string(staryUklad));
        GraTestowa gra;
        UtworzModDat(gra.Gra());
        const std::string rekord = BajtyRekorduInst({kCzas, "Mod", "landstal"});
        TDziennik d;
        d.rodzaj = "instalacja";
        DodajPlikDoDziennika(d, gra.Gra(), "wozo_backup\\inst.dat", rekord);
        DodajPlikDoDziennika(d, gra.Gra(), "data\\carmods.dat");
        {
            TPrzebieg p(gra.Gra(), d);
            test::ZapiszPlik(gra.Gra() / "data" / "carmods.dat", "nowy\r\n");
            test::ZapiszPlik(gra.Kopie() / "landstal.dff", "kopia");
            p.ZapisyGotowe({}, {});
        }                 // killed here: the journal stays
        if (staryUklad) { // as an older build left it, its marks in the journal itself
            std::string b = BajtyDziennika(*PrzerwanyPrzebieg(gra.Gra()));
            b.replace(0, b.find('\n'), "WOZOWNIA-PRZEBIEG 1");
            test::ZapiszPlik(SciezkaPrzebiegu(gra.Gra()), b);
            ASSERT_TRUE(PrzerwanyPrzebieg(gra.Gra())->zapisyGotowe);
        }
        if (dokoncz) {
            DokonczPrzerwany(gra.Gra());
            EXPECT_EQ(test::CzytajCalyPlik(SciezkaInstDat(gra.Gra())), rekord);
            EXPECT_EQ(gra.Dane("carmods.dat"), "nowy\r\n");
        } else {
            CofnijPrzerwany(gra.Gra());
            EXPECT_FALSE(fs::exists(SciezkaInstDat(gra.Gra())));
            EXPECT_EQ(gra.Dane("carmods.dat"), test::CzytajCalyPlik(test::KatalogStock() / "carmods.dat"));
        }
        EXPECT_FALSE(PrzerwanyPrzebieg(gra.Gra()));
    }
}

// An undo cut short after its first step (the archive is back, a data file is not): completing would
// record writes that are gone, so only undoing is offered, and undoing again finishes the job.
TEST_F(Przebieg, PrzerwaneCofanieMoznaTylkoCofnac) {
    const auto dane = g.PlikiDanych();
    const auto dff = g.WpisArchiwum("landstal.dff");
    TDziennik d;
    d.rodzaj = "instalacja";
    DodajPlikDoDziennika(d, g.Gra(), "data\\carmods.dat");
    std::optional<TPrzebieg> p;
    {
        TArchiwumImg a(g.Gta3(), TArchiwumImg::Tryb::Odczyt);
        DodajWpisDoDziennika(d, g.Gra(), a, *a.Znajdz("landstal.dff"), "");
        p.emplace(g.Gra(), d);
        p->ZrobKopie(a);
    }
    test::ZapiszPlik(g.Gra() / "nowy.dff", "nowy model");
    {
        TArchiwumImg a(g.Gta3(), TArchiwumImg::Tryb::OdczytZapis);
        a.Zamien(*a.Znajdz("landstal.dff"), g.Gra() / "nowy.dff");
    }
    test::ZapiszPlik(g.Gra() / "data" / "carmods.dat", "nowy\r\n");
    p->ZapisyGotowe();
    p.reset(); // killed with every write done: both repairs are offered
    auto j = PrzerwanyPrzebieg(g.Gra());
    ASSERT_TRUE(j);
    EXPECT_TRUE(MoznaCofnac(*j) && MoznaDokonczyc(*j));

    // The undo stops halfway: a folder stands where carmods.dat is to be written back.
    fs::remove(g.Gra() / "data" / "carmods.dat");
    fs::create_directories(g.Gra() / "data" / "carmods.dat" / "x");
    EXPECT_THROW(CofnijPrzerwany(g.Gra()), Blad);
    EXPECT_EQ(g.WpisArchiwum("landstal.dff"), dff);
    j = PrzerwanyPrzebieg(g.Gra());
    ASSERT_TRUE(j);
    EXPECT_TRUE(MoznaCofnac(*j));
    EXPECT_FALSE(MoznaDokonczyc(*j));
    EXPECT_THROW(DokonczPrzerwany(g.Gra()), Blad);
    EXPECT_TRUE(PrzerwanyPrzebieg(g.Gra())); // refused: nothing was completed or deleted

    fs::remove_all(g.Gra() / "data" / "carmods.dat");
    CofnijPrzerwany(g.Gra());
    JakPrzed(dane, dff);
}

// A run that fails before its first game write (its journal copy cannot be made) is undone at once:
// no journal is left to be repaired, nothing changed.
TEST_F(Przebieg, NieudanaKopiaDziennikaNieZostawiaDziennika) {
    const std::string mod = ZainstalowanyTors();
    const std::string player = test::CzytajCalyPlik(g.Gra() / "models" / "player.img");
    test::ZapiszPlik(g.Kopie() / "przebieg.dat.k1" / "zawada", "x"); // where the journal's copy goes
    EXPECT_THROW(OdinstalujModZHistorii(g.Gra(), kNaglowekModDat), Blad);
    EXPECT_FALSE(fs::exists(SciezkaPrzebiegu(g.Gra())));
    EXPECT_EQ(test::CzytajCalyPlik(SciezkaModDat(g.Gra())), mod);
    EXPECT_EQ(test::CzytajCalyPlik(g.Gra() / "models" / "player.img"), player);
    EXPECT_TRUE(fs::exists(g.Kopie() / "torso.dff"));
}

#ifdef __linux__
// An archive another program holds (the game under Wine) refuses the uninstallation before the
// journal is written: nothing is left to repair, the history and the backups stay.
TEST_F(Przebieg, OdinstalowanieModuZTrzymanymArchiwumNicNieZostawia) {
    const std::string mod = ZainstalowanyTors();
    const auto kopie = g.PlikiKopii();
    {
        test::ProcesZPlikiem trzyma(g.Gra() / "models" / "player.img");
        ASSERT_TRUE(trzyma.Gotowy());
        EXPECT_THROW(OdinstalujModZHistorii(g.Gra(), kNaglowekModDat), Blad);
    }
    EXPECT_FALSE(fs::exists(SciezkaPrzebiegu(g.Gra())));
    EXPECT_EQ(test::CzytajCalyPlik(SciezkaModDat(g.Gra())), mod);
    EXPECT_EQ(g.PlikiKopii(), kopie);
    OdinstalujModZHistorii(g.Gra(), kNaglowekModDat); // free again: it goes through
    EXPECT_EQ(g.WpisArchiwum("torso.dff", "player.img").substr(0, 5), std::string("tors\0", 5));
    EXPECT_FALSE(fs::exists(g.Kopie() / "torso.dff"));
}
#endif

// A history naming the program's own file: it is neither put into an archive nor deleted.
TEST_F(Przebieg, WpisONazwiePlikuProgramuNieJestKopia) {
    WstawTors();
    DopiszModDat(g.Gra(), "Zly", {0, 1, 0, 0}, {"torso.dff", "inst.dat"}, kCzas);
    const std::string inst = BajtyRekorduInst({kCzas, "Mod", "landstal"});
    test::ZapiszPlik(SciezkaInstDat(g.Gra()), inst);
    const auto wynik = OdinstalujModZHistorii(g.Gra(), kNaglowekModDat);
    EXPECT_EQ(wynik.wynik.zamienione, (std::vector<std::string>{"torso.dff"}));
    EXPECT_EQ(test::CzytajCalyPlik(SciezkaInstDat(g.Gra())), inst);
    ASSERT_EQ(wynik.wynik.pominiete.size(), 1u);
    EXPECT_EQ(wynik.wynik.pominiete[0].nazwa, "inst.dat");
}

// Appending to a history file cut short starts on its last whole record.
TEST_F(Przebieg, HistoriaUcietaJestPrzycinanaPrzedDopisaniem) {
    UtworzModDat(g.Gra());
    DopiszModDat(g.Gra(), "A", {1, 0, 0, 0}, {"a.dff", "b.dff"}, kCzas);
    DopiszModDat(g.Gra(), "B", {1, 0, 0, 0}, {"c.dff"}, kCzas);
    const fs::path mod = SciezkaModDat(g.Gra());
    fs::resize_file(mod, fs::file_size(mod) - 10); // B's name cut
    DopiszModDat(g.Gra(), "C", {0, 1, 0, 0}, {"d.dff"}, kCzas);
    const auto o = CzytajModDat(g.Gra());
    EXPECT_FALSE(o.niepelny);
    ASSERT_EQ(o.rekordy.size(), 2u);
    EXPECT_EQ(o.rekordy[0].pliki, (std::vector<std::string>{"a.dff", "b.dff"}));
    EXPECT_EQ(o.rekordy[1].NazwaModu, "C");
    EXPECT_EQ(o.rekordy[1].pliki, (std::vector<std::string>{"d.dff"}));

    test::ZapiszPlik(SciezkaInstDat(g.Gra()), BajtyRekorduInst({kCzas, "Stary", "cheetah"}) + "urwany");
    WykonajInstalacje(g.Gra(), Mod(), m, kCzas);
    const auto inst = CzytajInstDat(SciezkaInstDat(g.Gra()));
    EXPECT_FALSE(inst.niepelny);
    ASSERT_EQ(inst.rekordy.size(), 2u);
    EXPECT_EQ(inst.rekordy[1].NazwaGTA, "landstal");
}

// Only the atomic save's own leftovers go: a file whose owner process has ended, however new, and a
// name of an older build (no owner in it) older than the run. Another copy's save in progress stays
// however old (a long rebuild), and nothing else is touched.
TEST_F(Przebieg, PorzadkiUsuwajaTylkoStarePlikiTymczasowe) {
    const std::string zakonczony = std::to_string(test::IdZakonczonegoProcesu());
    std::vector<std::string> stare = {"data/.vehicles.ide.tmpAb12Z9",
                                      "wozo_backup/.inst.dat.tmp" + zakonczony + "_3",
                                      "models/.gta3.img.tmpQQQQQQ"};
    std::vector<std::string> zostaja = {"data/vehicles.ide.tmpAb12Z9", "data/.x.tmp",
                                        "wozo_backup/landstal.dff", "models/.gta3.img.tmpQQQQQ",
                                        "models/.gta3.img.tmp" + std::to_string(IdProcesu()) + "_5"};
#ifdef __linux__
    test::ProcesZPlikiem drugaKopia{fs::path()};
    ASSERT_TRUE(drugaKopia.Gotowy());
    zostaja.push_back("data/.handling.cfg.tmp" + std::to_string(drugaKopia.Id()) + "_0");
#endif
    for (const auto& n : stare)
        test::ZapiszPlik(g.Gra() / n, "x");
    for (const auto& n : zostaja)
        test::ZapiszPlik(g.Gra() / n, "x");
    test::ZapiszPlik(g.Biblioteka() / "Pliki" / ".001.dat.tmpabcdef", "x");
    const auto start = fs::file_time_type::clock::now() + std::chrono::seconds(1);
    for (const std::string& n :
         {std::string(".carmods.dat.tmpNOWY12"), ".carcols.dat.tmp" + zakonczony + "_1"}) {
        test::ZapiszPlik(g.Gra() / "data" / n, "x");
        fs::last_write_time(g.Gra() / "data" / n, start + std::chrono::seconds(5));
    }
    const auto w = UsunPozostalosci(g.Gra(), g.Biblioteka(), start);
    EXPECT_EQ(w.usuniete.size(), 5u);
    for (const auto& n : stare)
        EXPECT_FALSE(fs::exists(g.Gra() / n)) << n;
    for (const auto& n : zostaja)
        EXPECT_TRUE(fs::exists(g.Gra() / n)) << n;
    EXPECT_TRUE(fs::exists(g.Gra() / "data" / ".carmods.dat.tmpNOWY12"));
    EXPECT_FALSE(fs::exists(g.Gra() / "data" / (".carcols.dat.tmp" + zakonczony + "_1")));
    EXPECT_FALSE(fs::exists(g.Biblioteka() / "Pliki" / ".001.dat.tmpabcdef"));
}

// A mod folder appears only with its record: a killed add leaves a temporary folder, removed at
// start-up (or put in place when its record was written); an old folder without a record is kept aside.
TEST_F(Przebieg, DodawanieNieZostawiaFolderuBezRekordu) {
    const fs::path pliki = g.Biblioteka() / "Pliki";
    test::ZapiszPlik(pliki / ".dodawany_001_Stary" / "x.dff", "x");
    test::ZapiszPlik(pliki / "001_Infern" / "obcy.txt", "obcy");
    test::ZapiszPlik(g.Biblioteka() / "zrodlo" / "Infernus" / "infernus.dff", "model");
    UsunNiedokonczoneDodania(g.Biblioteka());
    EXPECT_FALSE(fs::exists(pliki / ".dodawany_001_Stary"));
    auto dane = WczytajFolderPojazdu(g.Biblioteka() / "zrodlo" / "Infernus");
    const auto w = DodajPojazd(g.Biblioteka(), 0, dane);
    EXPECT_EQ(w.rekord.FolderModu, "001_Infern");
    EXPECT_EQ(test::CzytajCalyPlik(pliki / "001_Infern" / "INFERNUS.dff"), "model");
    EXPECT_FALSE(fs::exists(pliki / "001_Infern" / "obcy.txt"));
    EXPECT_EQ(test::CzytajCalyPlik(pliki / "001_Infern.bak" / "obcy.txt"), "obcy");
    // Killed after the record was written, before the rename: the folder is put in place.
    fs::rename(pliki / "001_Infern", pliki / ".dodawany_001_Infern");
    UsunNiedokonczoneDodania(g.Biblioteka());
    EXPECT_TRUE(fs::exists(pliki / "001_Infern" / "INFERNUS.dff"));
}

// The start-up's read of each kind's list finishes that kind's killed adds first, as the clean-up
// above does, in the listing it reads the records with: while another running copy holds the
// library's lock its folders are its work in progress and are left; once free, a folder whose record
// was written is put in place and one without is removed.
TEST_F(Przebieg, OdczytListyNaStarcieKonczyDodania) {
    const fs::path b = g.Biblioteka();
    using TWynik = std::pair<std::vector<std::string>, std::vector<std::string>>; // folders read, problems
    const auto wynik = [](const auto& odczyt) {
        TWynik w{{}, odczyt.problemy};
        for (const auto& r : odczyt.rekordy)
            w.first.push_back(r.rekord.FolderModu);
        return w;
    };
    const struct {
        fs::path pliki;
        std::function<std::string()> utworz; // record 1 and its folder; the folder's name
        std::function<TWynik()> wczytaj;
    } rodzaje[] = {
        {b / "Pliki",
         [&] {
             TNowyPojazd n;
             n.NazwaModu = "Infernus";
             n.NazwaGTA = "INFERNUS";
             return UtworzPojazd(b, 1, n).rekord.FolderModu;
         },
         [&] { return wynik(WczytajRekordyPojPoDodaniach(b)); }},
        {b / "PlikiInne",
         [&] {
             TNowyInnyMod m;
             m.NazwaModu = "Kolt";
             return UtworzInnyMod(b, 1, m).rekord.FolderModu;
         },
         [&] { return wynik(WczytajInneModyPoDodaniach(b)); }},
    };
    for (const auto& r : rodzaje) {
        SCOPED_TRACE(r.pliki.filename().string());
        const std::string folder = r.utworz();
        const TWynik oczekiwany{{folder}, {}};
        EXPECT_EQ(r.wczytaj(), oczekiwany); // nothing half done
        // Killed after the record was written, before the rename; and an add killed before its record.
        fs::rename(r.pliki / folder, r.pliki / (".dodawany_" + folder));
        test::ZapiszPlik(r.pliki / ".dodawany_002_Inny" / "x.dff", "x");
#ifdef __linux__
        {
            const test::ProcesZPlikiem innaKopia(b / ".wozownia.lock", true);
            ASSERT_TRUE(innaKopia.Gotowy());
            EXPECT_EQ(r.wczytaj(), oczekiwany);
            EXPECT_TRUE(fs::exists(r.pliki / (".dodawany_" + folder)));
            EXPECT_TRUE(fs::exists(r.pliki / ".dodawany_002_Inny" / "x.dff"));
        }
#endif
        EXPECT_EQ(r.wczytaj(), oczekiwany);
        EXPECT_EQ(test::PlikiWFolderze(r.pliki), (std::vector<std::string>{"001.dat", folder}));
    }
}

} // namespace
} // namespace woz

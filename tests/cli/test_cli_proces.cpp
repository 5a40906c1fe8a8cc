// wozownia-cli run as its own process, as scripts run it: Polish letters in its arguments reach it
// whole (on Windows through the wide command line) and come back as UTF-8; exit codes tell success
// from failure.
#include "common/Blad.h"
#include "core/library/RekordPoj.h"
#include "platform/Konsola.h"
#include "support/Pomoc.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "platform/win32/BladWin.h"

#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace woz {
namespace {

namespace fs = std::filesystem;
using test::TymczasowyFolder;
using test::ZapiszPlik;

// kod stays -1 when the pipe or the process could not be made, and on POSIX when the child did not
// exit normally. out holds only the child's standard output, read to the end of the pipe.
struct TWynikProcesu {
    int kod = -1;
    std::string out;
};

// The test binary's folder comes as UTF-8 bytes. Building the path from a u8string makes it read
// as UTF-8 rather than in the narrow locale encoding. The CLI is looked for beside the test
// binary.
fs::path ProgramCli() {
    const std::string k = KatalogProgramuUtf8();
    fs::path katalog(std::u8string(k.begin(), k.end()));
#ifdef _WIN32
    return katalog / "wozownia-cli.exe";
#else
    return katalog / "wozownia-cli";
#endif
}

#ifdef _WIN32
// Quotes an argument for CommandLineToArgvW (backslashes before a quote doubled).
std::wstring Zacytuj(const std::wstring& a) {
    std::wstring w = L"\"";
    std::size_t ukosniki = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++ukosniki;
            continue;
        }
        // A run of n backslashes is kept as it is before an ordinary character but becomes 2n+1
        // before a quote, so the quote arrives literally. For example, a\"b is written as a\\\"b
        // inside the quotes.
        w.append(c == L'"' ? ukosniki * 2 + 1 : ukosniki, L'\\');
        ukosniki = 0;
        w += c;
    }
    w.append(ukosniki * 2, L'\\');
    return w + L"\"";
}

// The command line is built in UTF-16 and started with CreateProcessW, so arguments with Polish
// letters never pass through an ANSI code page. Only standard output is captured; standard error
// and input are shared with the test.
TWynikProcesu Uruchom(const std::vector<std::string>& args) {
    std::wstring linia = Zacytuj(ProgramCli().wstring());
    for (const auto& a : args)
        linia += L" " + Zacytuj(WideZUtf8(a));
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE czytaj{}, pisz{};
    // If the pipe cannot be made, the result is the default one: kod -1 and no output.
    if (!CreatePipe(&czytaj, &pisz, &sa, 0)) return {};
    // Only the write end stays inheritable, so the child receives nothing but the end it writes
    // to.
    SetHandleInformation(czytaj, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = pisz;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    TWynikProcesu w;
    // Inheriting handles (TRUE) is what hands the child the write end. CreateProcessW needs a
    // writable command-line buffer, hence linia.data().
    if (!CreateProcessW(nullptr, linia.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(czytaj);
        CloseHandle(pisz);
        return w;
    }
    // The parent's copy of the write end is closed at once. While any writer stays open, ReadFile
    // would not see the end of the pipe and the loop below would wait for ever.
    CloseHandle(pisz);
    char bufor[4096];
    DWORD n = 0;
    while (ReadFile(czytaj, bufor, sizeof bufor, &n, nullptr) && n > 0)
        w.out.append(bufor, n);
    CloseHandle(czytaj);
    // The exit code is waited for only after the pipe is drained, so a child blocked on a full
    // pipe can finish instead of both sides waiting.
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD kod = 0;
    GetExitCodeProcess(pi.hProcess, &kod);
    w.kod = static_cast<int>(kod);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    // The console's line ends, whatever the runtime made of them.
    std::string bezCR;
    for (char c : w.out)
        if (c != '\r') bezCR += c;
    w.out = bezCR;
    return w;
}
#else
// On POSIX the arguments reach execv as their UTF-8 bytes, unchanged. argv points into program and
// args, which outlive the exec.
TWynikProcesu Uruchom(const std::vector<std::string>& args) {
    int rura[2];
    if (pipe(rura) != 0) return {};
    const std::string program = ProgramCli().string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    // In the child, standard output becomes the pipe's write end. Both original descriptors are
    // then closed, so only descriptor 1 refers to the pipe.
    if (pid == 0) {
        dup2(rura[1], 1);
        close(rura[0]);
        close(rura[1]);
        execv(program.c_str(), argv.data());
        // This is reached only if execv fails. _exit ends the child at once without running the
        // test process's exit handlers, and 127 shows up as a non-zero kod.
        _exit(127);
    }
    // Closing the parent's write end lets read return 0 once the child exits.
    close(rura[1]);
    TWynikProcesu w;
    char bufor[4096];
    ssize_t n;
    while ((n = read(rura[0], bufor, sizeof bufor)) > 0)
        w.out.append(bufor, static_cast<std::size_t>(n));
    close(rura[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal reports -1.
    w.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return w;
}
#endif

TEST(CliJakoProces, PolskieArgumentyIKodyWyjscia) {
    ASSERT_TRUE(fs::exists(ProgramCli())) << SciezkaTekst(ProgramCli());
    TymczasowyFolder t;
    const fs::path lib = t / "Biblioteka ąłż";
    const fs::path mod = t / "Mody/Żuk łąka";
    ZapiszPlik(mod / "sultan.dff", "model");
    ZapiszPlik(mod / "sultan.txd", "tekstury");
    // --gra names a folder that does not exist, yet the test expects adding and listing vehicles
    // to succeed.
    const std::vector<std::string> baza = {"--gra", SciezkaTekst(t / "brak gry"), "--biblioteka",
                                           SciezkaTekst(lib)};
    auto z = [&](std::vector<std::string> dalej) {
        std::vector<std::string> a = baza;
        a.insert(a.end(), dalej.begin(), dalej.end());
        return Uruchom(a);
    };

    auto w = z({"dodaj-pojazd", SciezkaTekst(mod), "--nazwa", "Żółty ąłż"});
    ASSERT_EQ(w.kod, 0);
    // The first vehicle in an empty library is numbered 001, and that number is all the command
    // prints.
    EXPECT_EQ(w.out, "001\n");
    // The record holds the name in Windows-1250; the listing gives it back as UTF-8.
    EXPECT_EQ(CzytajRekordPoj(lib / "Pliki" / "001.dat").NazwaModu, "\xAF\xF3\xB3ty \xB9\xB3\xBF");
    w = z({"pojazdy"});
    ASSERT_EQ(w.kod, 0);
    EXPECT_NE(w.out.find("Żółty ąłż"), std::string::npos) << w.out;

    // An unknown command, deleting a number the one-record library lacks, and adding from a
    // missing folder must each end with a non-zero exit code.
    EXPECT_NE(z({"nie-ma-takiego-polecenia"}).kod, 0);
    EXPECT_NE(z({"usun-pojazd", "005"}).kod, 0);
    EXPECT_NE(z({"dodaj-pojazd", SciezkaTekst(t / "Brak ćmy")}).kod, 0);
}

} // namespace
} // namespace woz

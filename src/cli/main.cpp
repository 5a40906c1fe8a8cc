/*
 * Starts the command-line tool, dropping the program's own path from the arguments and passing the
 * program folder and the standard streams.
 */
#include "cli/Cli.h"
#include "platform/Konsola.h"

#include <iostream>

int main(int argc, char** argv) {
    auto args = woz::ArgumentyProgramu(argc, argv);
    if (!args.empty()) args.erase(args.begin());
    return woz::cli::Uruchom(args, woz::cli::SciezkaArg(woz::KatalogProgramuUtf8()), std::cout, std::cerr,
                             true);
}

#pragma once
#include <string>
#include <vector>

namespace woz {
// The program's arguments as UTF-8 (on Windows taken from the wide command line), with the
// console set up to show UTF-8.
std::vector<std::string> ArgumentyProgramu(int argc, char** argv);
// The folder of the running executable.
std::string KatalogProgramuUtf8();
// Whether the standard error goes to a terminal (a progress line makes sense there only).
bool BledyNaTerminalu();
} // namespace woz

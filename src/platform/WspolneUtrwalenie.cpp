// The part of a shared flush scope both systems have alike: which scope is open on this thread, and
// the folders collected in it. What a scope's end does is each system's own (ZapisAtomowy.cpp).
#include "platform/ZapisAtomowy.h"

#include <algorithm>

namespace woz {

namespace {
thread_local TWspolneUtrwalenie* aktywne = nullptr;
} // namespace

TWspolneUtrwalenie::TWspolneUtrwalenie() : poprzednie_(aktywne) {
    aktywne = this;
}

TWspolneUtrwalenie* TWspolneUtrwalenie::Aktywne() {
    return aktywne;
}

void TWspolneUtrwalenie::DodajFolder(const std::filesystem::path& folder) {
    if (std::find(foldery_.begin(), foldery_.end(), folder) == foldery_.end()) foldery_.push_back(folder);
}

void TWspolneUtrwalenie::Zakoncz() {
    aktywne_ = false;
    if (aktywne == this) aktywne = poprzednie_;
}

} // namespace woz

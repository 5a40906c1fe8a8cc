/*
 * TProcesorInterfejsu and its TWatek have empty Windows bodies: construction, release and
 * destruction do nothing beyond holding the Impl and the shared pointer.
 */
#include "platform/ProcesorInterfejsu.h"

namespace woz {

// Nothing is kept off on Windows.
struct TProcesorInterfejsu::Impl {};
TProcesorInterfejsu::TProcesorInterfejsu(TKiedy) : impl_(std::make_unique<Impl>()) {}
TProcesorInterfejsu::~TProcesorInterfejsu() = default;
void TProcesorInterfejsu::Zwolnij() {}
TProcesorInterfejsu::TWatek::TWatek(std::shared_ptr<TProcesorInterfejsu> p) : p_(std::move(p)) {}
TProcesorInterfejsu::TWatek::~TWatek() = default;

} // namespace woz

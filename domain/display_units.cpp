/*
 * Keeps one process-wide unit choice in an atomic; relaxed order is enough because it publishes no
 * other data.
 */
#include "domain/display_units.h"

#include <atomic>

namespace tovrik {
namespace {

std::atomic<UnitSystem> chosenUnits{UnitSystem::Meters};

}  // namespace

UnitSystem DisplayUnits() { return chosenUnits.load(std::memory_order_relaxed); }

void SetDisplayUnits(UnitSystem units) { chosenUnits.store(units, std::memory_order_relaxed); }

}  // namespace tovrik

/*
 * Keeps one shared, non-owning pointer to the registered source, and registers a reset that sets
 * it back to none.
 */
#include "game/content/ContentBundleSource.h"

#include "engine/core/StaticState.h"

namespace {
ContentBundleSource* g_current = nullptr;
const engine::StaticState::Registrar g_reset([] { g_current = nullptr; });
}  // namespace

ContentBundleSource* ContentBundleSource::Current() { return g_current; }

void ContentBundleSource::SetCurrent(ContentBundleSource* source) { g_current = source; }

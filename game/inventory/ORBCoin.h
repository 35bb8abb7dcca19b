#pragma once

#include "game/inventory/ORBPackageable.h"

/// The coin item: prices name it, so a pack cannot be priced in lives by mistake.
class ORBCoin : public ORBPackageable {};

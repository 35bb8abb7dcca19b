/*
 * Gives a new service the house backend, so Backend() has one to return from the start.
 */
#include "game/services/ads/AdsService.h"

#include "game/services/ads/HouseAdsBackend.h"

AdsService::AdsService(engine::World& world) : backend_(std::make_unique<HouseAdsBackend>(world)) {}

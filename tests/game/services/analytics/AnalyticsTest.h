#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/VFTGameManager.h"
#include "game/inventory/ORBPackageable.h"
#include "game/services/analytics/VFTAnalytics.h"
#include "tests/support/WorldTest.h"

namespace analytics_test {

using Json = nlohmann::json;

/// A game with the analytics facade on its real backend, whose files are read back.
class AnalyticsTest : public testing_support::WorldTest {
protected:
    /// Builds the facade (it reports "game_start" as it starts) with 3 lives, 2 stars, 1 glasses.
    void StartFacade() {
        LoadScene("Game", [&](engine::Scene& scene) {
            gameManager_ = &scene.CreateObject("GameManager").AddComponent<VFTGameManager>();
            auto& analytics = scene.CreateObject("Analytics", false).AddComponent<VFTAnalytics>();
            analytics.lives = &Item(scene, 1, 3);
            analytics.stars = &Item(scene, 2, 2);
            analytics.glasses = &Item(scene, 4, 1);
            analytics.gameManager = gameManager_;
            analytics.challenge = [this] { return challenge_; };
            facade_ = &analytics;
            analytics.Owner().SetActive(true);
        });
        Step();
    }

    /// The records of one service's file ("platform", "events" or "design"), in order.
    std::vector<Json> Records(const std::string& service) {
        std::vector<Json> records;
        std::ifstream in(Runtime().DataDir() / "analytics" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);) records.push_back(Json::parse(line));
        return records;
    }
    /// The platform records named `event`.
    std::vector<Json> Events(const std::string& event) {
        std::vector<Json> found;
        for (const Json& record : Records("platform"))
            if (record["event"] == event) found.push_back(record);
        return found;
    }
    /// Parameter `name` of a record: {"name", "type", "value"}; null when absent.
    static Json Param(const Json& record, const std::string& name) {
        for (const Json& parameter : record["params"])
            if (parameter["name"] == name) return parameter;
        return nullptr;
    }
    /// The names of a record's parameters, in order.
    static std::vector<std::string> ParamNames(const Json& record) {
        std::vector<std::string> names;
        for (const Json& parameter : record["params"]) names.push_back(parameter["name"]);
        return names;
    }

    VFTAnalytics& Facade() { return *facade_; }
    std::optional<ChallengeAnalytics> challenge_;
    VFTGameManager* gameManager_ = nullptr;

private:
    static ORBPackageable& Item(engine::Scene& scene, int id, float quantity) {
        auto& item = scene.CreateObject("Item " + std::to_string(id)).AddComponent<ORBPackageable>();
        item.id = id;
        item.initQuantity = quantity;
        return item;
    }

    VFTAnalytics* facade_ = nullptr;
};

}  // namespace analytics_test

/*
 * Writes analytics as one-line JSON records to four files and hands the same lines to one shared
 * collector. The event methods build a record, Dump turns it into compact text, and Write adds
 * time and service, appends the line to the service's file and queues it. OnFrameEnd drives the
 * sending. The dump escapes line breaks inside texts, so a record stays on one line, which the
 * collector's queue file relies on when it is read back.
 */
#include "game/services/analytics/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "game/services/remote/RemoteSettingsService.h"

namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path Folder(const engine::World& world) { return world.DataDir() / "analytics"; }

/// The record's text; a text that is not UTF-8 is written with replacement characters.
std::string Dump(const Json& record) { return record.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Parameter(const AnalyticsParameter& parameter) {
    // A braced list of pairs that start with a string becomes a JSON object, not an array.
    Json out{{"name", parameter.name}};
    if (const auto* whole = std::get_if<std::int64_t>(&parameter.value)) {
        out["type"] = "int";
        out["value"] = *whole;
    } else if (const auto* decimal = std::get_if<double>(&parameter.value)) {
        out["type"] = "float";
        // NaN and infinity have no JSON number; the library dumps them as null.
        out["value"] = *decimal;
    } else {
        out["type"] = "text";
        out["value"] = std::get<std::string>(parameter.value);
    }
    return out;
}

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Fail:
            return "fail";
        case ProgressionStatus::Complete:
            return "complete";
    }
    // Reached only by a value outside the enumerators.
    return "start";
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(engine::World& world)
    : world_(world),
      platform_(Folder(world) / "platform.jsonl", MaxFileBytes),
      events_(Folder(world) / "events.jsonl", MaxFileBytes),
      design_(Folder(world) / "design.jsonl", MaxFileBytes),
      appEvents_(Folder(world) / "appevents.jsonl", MaxFileBytes),
      // With no data folder (a game in memory only) the queue lives in memory too.
      collector_(world, world.DataDir().empty() ? std::filesystem::path() : Folder(world) / "collector-queue.jsonl") {
    auto& settings = RemoteSettingsService::Of(world);
    // Runs once now and again at each settings update, so a collector address that arrives or
    // changes later is picked up; an empty one stops new records from being queued.
    const auto follow = [this, &settings] { collector_.SetAddress(settings.GetString(COLLECTOR_SETTING)); };
    follow();
    settingsListener_ = settings.Updated().Listen(follow);
}

void JsonLinesAnalytics::CustomEvent(const std::string& name) { CustomEvent(name, {}); }

void JsonLinesAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // Made an array explicitly, so an event without parameters dumps [] rather than null.
    Json list = Json::array();
    for (const AnalyticsParameter& parameter : parameters) list.push_back(Parameter(parameter));
    Write(platform_, "platform", Dump({{"event", name}, {"params", list}}));
}

void JsonLinesAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
    Json list = Json::array();
    for (const EventParameter& parameter : parameters) {
        // Parameters here are whole numbers or texts, so whatever is not an std::int64_t is read
        // as a text.
        if (const auto* whole = std::get_if<std::int64_t>(&parameter.value)) {
            list.push_back({{"name", parameter.name}, {"type", "int"}, {"value", *whole}});
        } else {
            list.push_back(
                {{"name", parameter.name}, {"type", "text"}, {"value", std::get<std::string>(parameter.value)}});
        }
    }
    Write(events_, "events", Dump({{"event", name}, {"params", list}}));
}

void JsonLinesAnalytics::DesignEvent(const std::string& id) { Write(design_, "design", Dump({{"design", id}})); }

void JsonLinesAnalytics::DesignEvent(const std::string& id, float value) {
    // The float is widened to double, so 0.1f is written as 0.10000000149011612.
    Write(design_, "design", Dump({{"design", id}, {"value", value}}));
}

void JsonLinesAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                          const std::string& progression02, std::optional<int> score) {
    Json record{{"progression", StatusName(status)}, {"stage", progression01}, {"level", progression02}};
    // Without a score the key is left out, not written as null.
    if (score) record["score"] = *score;
    Write(design_, "design", Dump(record));
}

void JsonLinesAnalytics::SetCustomDimension01(const std::string& dimension) {
    Write(design_, "design", Dump({{"dimension01", dimension}}));
}

void JsonLinesAnalytics::InitializeDesignEvents() { Write(design_, "design", Dump({{"initialized", true}})); }

void JsonLinesAnalytics::Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) {
    // The local service starts at once and never covers the game.
    (void)onHideGame;
    // Set before the callback, which may ask IsInitialized at once, as FacebookAnalyticsInit does.
    appEventsInitialized_ = true;
    Write(appEvents_, "appevents", Dump({{"initialized", true}}));
    // Called after the record is written, so an activation made in the callback is logged after
    // the start.
    if (onInitialized) onInitialized();
}

void JsonLinesAnalytics::ActivateApp() { Write(appEvents_, "appevents", Dump({{"activated", true}})); }

void JsonLinesAnalytics::OnFrameEnd() { collector_.Update(); }

void JsonLinesAnalytics::Write(JsonLinesFile& file, const char* service, std::string record) {
    // Every record starts with its local time and service, so files of several players and
    // services can be read side by side.
    const std::string head = "{\"time\":\"" + world_.GetClock().Now().ToString() + "\",\"service\":\"" + service +
                             "\"" + (record.size() > 2 ? "," : "");
    // The head brings its own opening brace, so the record's is cut off: {"design":"a"} continues
    // the head as ,"design":"a"}. An empty {} adds only its closing brace, hence no comma.
    std::string line = head + record.substr(1);
    if (!world_.DataDir().empty()) file.Append(line);
    // Comes after the file append because the line is moved away here. Without a data folder this
    // is the record's only destination.
    collector_.Add(std::move(line));
}

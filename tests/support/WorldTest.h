#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/StaticState.h"
#include "engine/runtime/HeadlessRuntime.h"

namespace testing_support {

/// A fresh headless world per test, with every class-wide state reset first.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() : WorldTest(engine::HeadlessRuntime::Options{}) {}
    explicit WorldTest(engine::HeadlessRuntime::Options options) {
        engine::StaticState::ResetAll();
        runtime_ = std::make_unique<engine::HeadlessRuntime>(std::move(options));
    }
    ~WorldTest() override {
        runtime_.reset();
        engine::StaticState::ResetAll();
    }

    engine::HeadlessRuntime& Runtime() { return *runtime_; }
    engine::World& World() { return runtime_->GetWorld(); }
    engine::CaptureSink& Log() { return runtime_->Captured(); }
    void Step(int frames = 1) { runtime_->Step(frames); }
    /// The captured lines of every category but `ignored` (e.g. the remote settings' own fetch
    /// report, which a world with no remote document writes once).
    std::vector<engine::LogEntry> LinesExcept(std::string_view ignored) {
        std::vector<engine::LogEntry> lines;
        for (auto& entry : Log().Entries()) {
            if (entry.category != ignored) lines.push_back(std::move(entry));
        }
        return lines;
    }

    /// A scene named `name` built by `build`, loaded additively.
    engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> build) {
        World().Scenes().RegisterBuilder(name, std::move(build));
        return *World().Scenes().LoadScene(name, engine::SceneManager::LoadMode::Additive);
    }

private:
    std::unique_ptr<engine::HeadlessRuntime> runtime_;
};

}  // namespace testing_support

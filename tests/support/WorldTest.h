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

    /// A scene named `name` built by `build`, loaded additively.
    engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> build) {
        World().Scenes().RegisterBuilder(name, std::move(build));
        return *World().Scenes().LoadScene(name, engine::SceneManager::LoadMode::Additive);
    }

private:
    std::unique_ptr<engine::HeadlessRuntime> runtime_;
};

}  // namespace testing_support

#pragma once
// A headless engine with scenes made of lambdas, and a controller that writes
// down every lifecycle call it receives into a shared journal, so tests can
// compare what happened, and in which order, with what should have.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/log.hpp"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Controller {
  public:
    Recorder(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update(float) override {
        ++updates;
        if (noteUpdates) note("Update");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnApplicationPause(bool paused) override { note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { note("Quit"); }
    void OnScreenResize() override { note("Resize"); }
    void OnDestroy() override { note("OnDestroy"); }

    int updates = 0;
    bool noteUpdates = false;

  private:
    void note(const std::string& what) { journal_->push_back(tag_ + "." + what); }
    Journal* journal_;
    std::string tag_;
};

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() { debuglog::setQuiet(true); }
    ~EngineTest() override { debuglog::setQuiet(false); }

    engine::Engine& eng() { return driver.engine(); }
    // The entries of the journal that begin with `prefix`.
    Journal only(const std::string& prefix) const {
        Journal out;
        for (const auto& e : journal)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    Journal journal;  // outlives the driver, whose engine says goodbye into it
    engine::HeadlessDriver driver;
};

}  // namespace enginetest

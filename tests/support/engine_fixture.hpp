#pragma once
// A headless engine for tests, with scenes given as JSON text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/loop/engine.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = std::make_unique<Engine>(options()); }
  void TearDown() override { engine_.reset(); }
  virtual EngineOptions options() { return EngineOptions{}; }

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }

  // Loads a scene from JSON text; fails the test on a load error.
  void load(const std::string& json, const std::string& name = "test") {
    std::string error = engine_->scenes().loadFromText(name, json);
    ASSERT_EQ(error, "") << error;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(Engine::kHeadlessFrame);
  }
  GameObject& object(const std::string& path) {
    GameObject* o = scene().findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace rw::test

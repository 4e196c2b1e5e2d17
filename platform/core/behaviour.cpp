#include "platform/core/behaviour.hpp"

#include "platform/core/scene.hpp"
#include "platform/loop/engine.hpp"

namespace rw {

Engine& Behaviour::engine() const { return Engine::current(); }

void Behaviour::startTask(Task task) {
  Engine& e = Engine::current();
  e.tasks().start(*this, std::move(task), e.time().time(), e.time().frameCount());
}

void Behaviour::onLive(bool live) {
  if (live)
    Scene::guard(*this, "onEnable", [this] { onEnable(); });
  else
    Scene::guard(*this, "onDisable", [this] { onDisable(); });
}

void Behaviour::onDetach() {
  if (created_) Scene::guard(*this, "onDestroy", [this] { onDestroy(); });
}

}  // namespace rw

/*
 * Connects behaviours to the engine's services and runs their enable, disable and destroy hooks
 * through Scene::guard.
 */
#include "platform/core/behaviour.hpp"

#include "platform/core/scene.hpp"
#include "platform/core/task_scheduler.hpp"
#include "platform/core/time.hpp"

namespace rw {

Engine& Behaviour::engine() const { return services().get<Engine>(); }

void Behaviour::startTask(Task task) {
  const Time& time = services().get<Time>();
  services().get<TaskScheduler>().start(*this, std::move(task), time.time(), time.frameCount());
}

void Behaviour::onLive(bool live) {
  if (live)
    Scene::guard(*this, "onEnable", [this] { onEnable(); });
  else
    Scene::guard(*this, "onDisable", [this] { onDisable(); });
}

void Behaviour::onDetach() {
  // While created_ is false, onDestroy is skipped, so it does not run for a behaviour never marked
  // created.
  if (created_) Scene::guard(*this, "onDestroy", [this] { onDestroy(); });
}

}  // namespace rw

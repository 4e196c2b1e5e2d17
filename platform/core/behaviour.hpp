#pragma once
// Base of the game's behaviour components. The engine calls the hooks at fixed moments of the
// frame (see loop/engine.hpp for the order). Every hook is optional.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/task.hpp"

namespace rw {

class Collider2D;
class Collider3D;
class Engine;

class Behaviour : public Component {
 public:
  // When the object first becomes active (at load, spawn, or its first switch-on).
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  // Before the first frame in which the behaviour is active.
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  // Pointer pressed on this object's collider; every frame the press is held; released.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  virtual void onTriggerEnter2D(Collider2D& other) { (void)other; }
  virtual void onTriggerEnter3D(Collider3D& other) { (void)other; }
  // Immediate-mode GUI pass, after the world and the canvas are drawn.
  virtual void onGui() {}
  // After a scene has loaded (the kept objects get it too).
  virtual void onSceneLoaded() {}
  virtual void onDestroy() {}

  // Starts a timed task owned by this behaviour; it runs at once up to its first wait and
  // ends when this behaviour's object is destroyed or switched off.
  void startTask(Task task);

  Engine& engine() const;

 private:
  friend class Scene;
  friend class Engine;
  friend class GameObject;
  void onLive(bool live) final;
  void onDetach() final;
  bool started_ = false;
  bool created_ = false;
};

}  // namespace rw

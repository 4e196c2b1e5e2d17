#include "platform/scene/scene_manager.hpp"

#include <algorithm>

#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/assets.hpp"

namespace rw {

SceneManager::SceneManager(Engine& engine, const Assets& assets) : engine_(engine), assets_(assets), templates_(assets) {
  readOrder();
}

SceneManager::~SceneManager() {
  if (async_ && async_->parsed_.valid()) async_->parsed_.wait();
}

void SceneManager::readOrder() {
  order_.clear();
  auto file = assets_.resolve("scenes/order.json");
  if (!file) return;
  try {
    auto doc = parseJsonFile(*file, "content/scenes/order.json");
    if (!doc.is_array()) throw SceneError("content/scenes/order.json: expected an array of scene names");
    for (auto& n : doc)
      if (n.is_string()) order_.push_back(n.get<std::string>());
  } catch (const SceneError& e) {
    log::error(e.what());
  }
}

bool SceneManager::validName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool SceneManager::exists(std::string_view name) const {
  return validName(name) && assets_.resolve("scenes/" + std::string(name) + ".json").has_value();
}

int SceneManager::activeIndex() const {
  auto it = std::find(order_.begin(), order_.end(), activeName_);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

std::shared_ptr<SceneDesc> SceneManager::parse(const std::string& name, const std::function<void(float)>& progress) const {
  if (!validName(name)) throw SceneError("scene name '" + name + "' is not allowed (no path separators or '..')");
  auto file = assets_.resolve("scenes/" + name + ".json");
  if (!file) throw SceneError("no scene named '" + name + "' (looked for content/scenes/" + name + ".json)");
  auto desc = std::make_shared<SceneDesc>();
  desc->name = name;
  desc->file = "content/scenes/" + name + ".json";
  desc->doc = parseJsonFile(*file, desc->file, progress);
  return desc;
}

std::string SceneManager::activate(const std::shared_ptr<SceneDesc>& desc) {
  Scene& scene = engine_.scene();
  scene.clearUnkept();
  std::string error;
  try {
    instantiateScene(scene, *desc, templates_, engine_.camera());
  } catch (const SceneError& e) {
    error = e.what();
  }
  if (!error.empty()) {
    // Leave the player somewhere sane: rebuild the scene that was running.
    if (activeDesc_ && activeDesc_ != desc) {
      try {
        instantiateScene(scene, *activeDesc_, templates_, engine_.camera());
      } catch (const SceneError&) {
      }
    }
    return error;
  }
  activeName_ = desc->name;
  activeDesc_ = desc;
  scene.flush();
  for (Behaviour* b : std::vector<Behaviour*>(scene.behaviours()))
    if (b->isActiveAndEnabled()) Scene::guard(*b, "onSceneLoaded", [b] { b->onSceneLoaded(); });
  return "";
}

std::string SceneManager::loadNow(const std::string& name) {
  try {
    auto desc = parse(name, {});
    return activate(desc);
  } catch (const SceneError& e) {
    return e.what();
  }
}

std::string SceneManager::loadFromText(const std::string& name, const std::string& jsonText) {
  try {
    auto desc = std::make_shared<SceneDesc>();
    desc->name = name;
    desc->file = name + ".json";
    desc->doc = parseJsonText(jsonText, desc->file);
    return activate(desc);
  } catch (const SceneError& e) {
    return e.what();
  }
}

bool SceneManager::load(const std::string& name) {
  if (!exists(name)) {
    log::error(validName(name) ? "cannot load scene '" + name + "': no content/scenes/" + name + ".json"
                               : "cannot load scene '" + name + "': not a scene name");
    return false;
  }
  pending_ = name;  // a repeated request in the same frame is the same change
  return true;
}

bool SceneManager::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(order_.size())) {
    log::error("cannot load scene number " + std::to_string(buildIndex) + ": content/scenes/order.json lists " +
               std::to_string(order_.size()) + " scenes");
    return false;
  }
  return load(order_[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
  if (async_ && async_->sceneName() == name && !async_->isDone()) return async_;
  auto op = std::make_shared<AsyncLoad>();
  op->name_ = name;
  if (!exists(name)) {
    log::error("cannot load scene '" + name + "': no such scene");
    op->failed_ = true;
    return op;  // never done: the caller keeps its screen
  }
  AsyncLoad* raw = op.get();
  op->parsed_ = std::async(std::launch::async, [this, name, raw] {
    return parse(name, [raw](float f) { raw->progress_ = 0.9f * f; });
  });
  async_ = op;
  return op;
}

void SceneManager::endOfFrame() {
  if (pending_) {
    std::string name = *pending_;
    pending_.reset();
    std::string error = loadNow(name);
    if (!error.empty()) log::error(error);
    return;
  }
  if (async_ && !async_->failed_ && async_->parsed_.valid() &&
      async_->parsed_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    auto op = async_;
    async_.reset();
    try {
      auto desc = op->parsed_.get();
      std::string error = activate(desc);
      if (!error.empty()) {
        log::error(error);
        op->failed_ = true;
        return;
      }
      op->progress_ = 1.0f;
      op->done_ = true;
    } catch (const SceneError& e) {
      log::error(e.what());
      op->failed_ = true;
    }
  }
}

}  // namespace rw

/*
 * Changes the running scene at once, at the end of a frame, or across many frames. Each way parses
 * a document into a SceneDesc and ends in activate, which clears the old scene, brings in the new
 * objects and records the scene as active. load only leaves a name for endOfFrame; loadAsync
 * starts a worker whose result advanceAsync picks up, builds in slices and then switches to. The
 * worker uses the manager's assets and templates, so the manager must outlive it.
 */
#include "platform/scene/scene_manager.hpp"

#include <algorithm>

#include "platform/app/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"

namespace rw {

SceneManager::SceneManager(Scene& scene, Camera& camera, const Assets& assets)
    : scene_(scene), camera_(camera), assets_(assets), templates_(assets) {
  readOrder();
}

namespace {

// Shares of the asynchronous load's progress, after the time each part takes for a large
// scene: reading and parsing on the worker, building on the main thread, and the switch,
// which brings it to 1.
constexpr float kParseShare = 0.45f;
constexpr float kBuildShare = 0.45f;

// An invalid future counts as not ready: wait_for must not be called on one, and get() leaves one
// behind. The zero wait only asks, without blocking.
bool ready(const std::future<std::shared_ptr<SceneDesc>>& f) {
  return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

// The workers use this manager's assets and templates, so they must end before the members go.
// retire keeps the current load only if its worker still runs.
SceneManager::~SceneManager() {
  if (async_) retire(std::move(async_));
  for (auto& op : retired_)
    if (op->parsed_.valid()) op->parsed_.wait();
}

void SceneManager::readOrder() {
  order_.clear();
  auto file = assets_.resolve("scenes/order.json");
  if (!file) return;
  try {
    auto doc = parseJsonFile(*file, "content/scenes/order.json");
    if (!doc.is_array()) throw SceneError("content/scenes/order.json: expected an array of scene names");
    // Entries that are not strings are skipped and take no index: ["a", 3, "b"] makes b number 1.
    for (auto& n : doc)
      if (n.is_string()) order_.push_back(n.get<std::string>());
  } catch (const SceneError& e) {
    log::error(e.what());
  }
}

// Refuses ".." even inside a name such as "a..b", and an embedded NUL, which would cut the path
// short wherever it is passed on as a C string.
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

// Runs on the main thread for loadNow and reloadActive and on the worker for loadAsync, so it must
// change nothing in the manager.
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
  return activate(desc, [&] { instantiateScene(scene_, *desc, templates_, camera_); });
}

// `build` must report failure as SceneError. The active name and description change only once it
// has succeeded, so after a failure they still describe the old scene.
std::string SceneManager::activate(const std::shared_ptr<SceneDesc>& desc, const std::function<void()>& build) {
  Scene& scene = scene_;
  scene.clearUnkept();
  std::string error;
  try {
    build();
  } catch (const SceneError& e) {
    error = e.what();
  }
  if (!error.empty()) {
    // Leave the player somewhere sane: rebuild the scene that was running.
    if (activeDesc_ && activeDesc_ != desc) {
      // A failure here is swallowed; the caller gets the error of the new scene.
      try {
        instantiateScene(scene, *activeDesc_, templates_, camera_);
      } catch (const SceneError&) {
      }
    }
    return error;
  }
  activeName_ = desc->name;
  activeDesc_ = desc;
  scene.flush();
  // Walks a copy, as a hook may change the scene's list; behaviours added by a hook are not called
  // in this pass.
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
    // Lacks the content/scenes/ prefix, which is how activeFiles tells a scene made from text.
    desc->file = name + ".json";
    desc->doc = parseJsonText(jsonText, desc->file);
    return activate(desc);
  } catch (const SceneError& e) {
    return e.what();
  }
}

std::string SceneManager::reloadActive() {
  if (!activeDesc_ || activeFiles().empty()) return "no scene file to reload";
  try {
    auto desc = parse(activeName_, {});
    TemplateLibrary fresh(assets_);
    fresh.prefetch(desc->doc);
    SceneBuild build(scene_, desc, fresh);
    // The empty slice means the defaults, an hour and no object limit, so the whole scene is built
    // within this call.
    while (!build.step({})) {
    }
    // Only once the new scene is built does the running one give way; the fresh templates
    // come in with it, so that a failed switch rebuilds the old scene from the old ones.
    return activate(desc, [&] {
      build.finish(camera_);
      templates_.swap(fresh);
    });
  } catch (const SceneError& e) {
    return e.what();
  }
}

std::vector<std::filesystem::path> SceneManager::activeFiles() {
  std::vector<std::filesystem::path> files;
  if (!activeDesc_ || !exists(activeName_)) return files;
  if (activeDesc_->file != "content/scenes/" + activeName_ + ".json") return files;  // made from text
  files.push_back(*assets_.resolve("scenes/" + activeName_ + ".json"));
  for (auto& f : templates_.files()) files.push_back(std::move(f));
  return files;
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
  if (async_ && async_->sceneName() == name) return async_;
  auto op = std::make_shared<AsyncLoad>();
  op->name_ = name;
  if (!exists(name)) {
    log::error("cannot load scene '" + name + "': no such scene");
    op->failed_ = true;
    return op;  // never done: the caller keeps its screen
  }
  if (async_) retire(std::move(async_));
  // The worker writes only the progress; the manager keeps `op` alive until the worker ends.
  AsyncLoad* raw = op.get();
  // A SceneError thrown in here is kept by the future and comes out of get() in advanceAsync.
  op->parsed_ = std::async(std::launch::async, [this, name, raw] {
    auto desc = parse(name, [raw](float f) { raw->progress_ = kParseShare * f; });
    // Fills the shared cache on the worker, so the build on the main thread finds the templates
    // already parsed.
    templates_.prefetch(desc->doc);
    countSceneObjects(*desc);
    return desc;
  });
  async_ = op;
  return op;
}

void SceneManager::retire(std::shared_ptr<AsyncLoad> op) {
  op->failed_ = true;
  op->build_.reset();  // what was built goes, unseen
  // A future from std::async blocks in its destructor until the worker ends, so a load still being
  // parsed is kept here instead of dropped; endOfFrame lets it go once it is ready.
  if (op->parsed_.valid() && !ready(op->parsed_)) retired_.push_back(std::move(op));
}

// Empties async_, so a caller's reference to the load may dangle afterwards: advanceAsync returns
// at once.
void SceneManager::failAsync(const std::string& error) {
  log::error(error);
  async_->failed_ = true;
  async_->build_.reset();
  async_.reset();
}

void SceneManager::endOfFrame() {
  std::erase_if(retired_, [](const std::shared_ptr<AsyncLoad>& op) { return ready(op->parsed_); });
  if (pending_) {
    std::string name = *pending_;
    // Cleared before loading, so that a load() from an onSceneLoaded hook stays for the end of the
    // next frame.
    pending_.reset();
    std::string error = loadNow(name);
    if (!error.empty()) log::error(error);
    return;
  }
  if (async_) advanceAsync();
}

void SceneManager::advanceAsync() {
  AsyncLoad& op = *async_;
  if (!op.build_) {
    if (fixedPace_) op.parsed_.wait();
    if (!ready(op.parsed_)) return;
    try {
      op.desc_ = op.parsed_.get();
      op.build_ = std::make_unique<SceneBuild>(scene_, op.desc_, templates_);
    } catch (const SceneError& e) {
      failAsync(e.what());
      return;
    }
  }
  if (!op.build_->built()) {
    try {
      op.build_->step(fixedPace_ ? SceneBuild::Slice{.maxObjects = fixedPace_} : SceneBuild::Slice{.budget = kBuildSlice});
    } catch (const SceneError& e) {
      failAsync(e.what());
      return;
    }
    // With 100 of 400 objects built this is 0.45 + 0.45 * 0.25 = 0.5625; the max keeps the
    // progress from falling.
    op.progress_ = std::max(op.progress_.load(), kParseShare + kBuildShare * op.build_->fraction());
    return;  // the switch comes in a frame of its own
  }
  // async_ is emptied first, so a loadAsync from an onSceneLoaded hook starts a new load instead
  // of getting this one back or retiring it.
  std::shared_ptr<AsyncLoad> done = std::move(async_);
  std::string error = activate(done->desc_, [&] { done->build_->finish(camera_); });
  done->build_.reset();
  if (!error.empty()) {
    log::error(error);
    done->failed_ = true;
    return;
  }
  done->progress_ = 1.0f;
  done->done_ = true;
}

}  // namespace rw

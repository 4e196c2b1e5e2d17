/*
 * Collects the engine's state into one JSON document and writes it to disk. dumpState first
 * indexes the UI layout by object, then walks the scene from its roots, looking up each object's
 * screen rectangle on the way. Camera, preferences, log and audio are added beside the objects,
 * and the finished tree is rounded in one pass. writeJsonFile is independent of the engine and
 * takes any JSON document.
 */
#include "platform/cli/dump.hpp"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/audio/audio.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/loop/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw {

using nlohmann::json;

namespace {

// Scaling by this before rounding keeps five decimals: 0.1234567 becomes 12345.67, then 12346,
// then 0.12346.
constexpr double kDecimals = 1e5;

// Rounds every float in the tree; -0 becomes 0 so that a value that merely flickered around
// zero does not show up as a difference.
void roundNumbers(json& j) {
  // Integers are a separate JSON type and pass through untouched, so frame numbers stay exact.
  if (j.is_number_float()) {
    double v = std::round(j.get<double>() * kDecimals) / kDecimals;
    // -0.0 == 0 holds, so -0.000004, which rounds to -0, is stored as plain 0.0.
    j = v == 0 ? 0.0 : v;
  } else if (j.is_structured()) {
    for (auto& child : j) roundNumbers(child);
  }
}

json vec3(Vec3 v) { return {v.x, v.y, v.z}; }

json componentEntry(const Component& c) {
  json entry = json::object();
  // The component writes its own state first; the keys set below replace any of the same name.
  c.dumpState(entry);
  entry["type"] = std::string(c.typeName());
  entry["enabled"] = c.enabled();
  const TypeInfo* info = c.typeInfo();
  // Only behaviours get "fields", read through their registered type info; a component without
  // type info is still listed.
  if (info && info->isBehaviour) {
    json fields = json::object();
    for (const FieldInfo& f : info->fields) fields[f.name] = f.write(c);
    entry["fields"] = fields;
  }
  return entry;
}

// Where each shown UI element is on the screen: pixels, origin top-left.
using ScreenRects = std::map<const GameObject*, PlacedElement>;

json rectEntry(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

void addObject(const GameObject& o, const ScreenRects& rects, json& out) {
  const Transform& t = o.transform();
  json components = json::array();
  for (const auto& c : o.components())
    if (!c->removalPending()) components.push_back(componentEntry(*c));
  out.push_back({{"path", o.path()},
                 {"name", o.name()},
                 {"tag", o.tag()},
                 {"active", o.activeSelf()},
                 {"activeInHierarchy", o.activeInHierarchy()},
                 {"position", vec3(t.position())},
                 {"rotation", vec3(t.eulerAngles())},
                 {"scale", vec3(t.lossyScale())},
                 {"components", components}});
  // An object missing from the layout gets no "screenRect". This must come before the recursion
  // below, because out.back() is this object's entry only until a child is appended.
  if (auto placed = rects.find(&o); placed != rects.end()) {
    out.back()["screenRect"] = rectEntry(placed->second.rect);
    if (const UIText* label = o.getComponent<UIText>())
      if (auto drawn = label->textRectIn(placed->second.rect, placed->second.pixelsPerUnit))
        out.back()["textRect"] = rectEntry(*drawn);
  }
  // Skipping a child that is pending destruction skips its whole subtree. All objects go into the
  // same flat array, so "path" is what shows the nesting.
  for (const Transform* child : t.children())
    if (!child->gameObject().destroyPending()) addObject(child->gameObject(), rects, out);
}

// Visiting the variant keeps the stored type: an int is written as a JSON number, a string as a
// JSON string.
json prefsEntry(const Prefs& prefs) {
  json out = json::object();
  for (const auto& [key, value] : prefs.all())
    std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
  return out;
}

// The main camera, the world rectangle it shows and the one it must always show.
json cameraEntry(const Camera& camera) {
  // Both rectangles are written as left, bottom, right, top in world units, so they can be
  // compared directly.
  Vec2 min = camera.viewMin(), max = camera.viewMax();
  WorldRect area = camera.playArea();
  return {{"position", vec3(camera.position)},
          {"halfHeight", camera.viewHalfHeight()},
          {"aspect", camera.aspect()},
          {"view", {min.x, min.y, max.x, max.y}},
          {"playArea", {area.left, area.bottom, area.right, area.top}}};
}

}  // namespace

json dumpState(Engine& engine) {
  ScreenRects rects;
  // If the layout lists an object more than once, the last entry wins.
  for (const PlacedElement& placed : engine.ui().layout()) rects[placed.object] = placed;
  json objects = json::array();
  for (const GameObject* root : engine.scene().roots())
    if (!root->destroyPending()) addObject(*root, rects, objects);

  json audio = json::array();
  for (const PlayedClip& p : engine.audio().played()) audio.push_back({{"clip", p.clip}, {"frame", p.frame}});

  json doc = {{"scene", engine.scenes().activeName()},
              {"frame", engine.frameIndex()},
              {"time", engine.time().time()},
              {"timeScale", engine.time().timeScale()},
              {"camera", cameraEntry(engine.camera())},
              {"objects", objects},
              {"prefs", prefsEntry(engine.prefs())},
              {"log", log::debugLines()},
              {"errors", log::problems()},
              {"audio", audio}};
  // Rounding comes last so that it also reaches the values components and fields wrote themselves.
  roundNumbers(doc);
  return doc;
}

std::string writeJsonFile(const std::filesystem::path& file, const json& doc) {
  std::filesystem::path temp = file;
  // The temporary file sits in the target's folder, so the rename stays on one file system. The
  // process id keeps runs writing the same target at once apart.
  temp += ".tmp-" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write '" + temp.string() + "': " + std::strerror(errno);
    out << doc.dump(2) << '\n';
    // Buffered data may fail only when it reaches the disk, so flush before testing the stream.
    // The enclosing block closes the file before the rename.
    out.flush();
    if (!out) {
      // The error_code overload keeps a failed cleanup from throwing and hiding the write error.
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return "cannot write '" + temp.string() + "' (disk full?)";
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return "cannot move the dump into place at '" + file.string() + "': " + ec.message();
  }
  return "";
}

}  // namespace rw

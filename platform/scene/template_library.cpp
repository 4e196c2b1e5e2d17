/*
 * Reads template files on demand and keeps them by name for later uses. get checks the name, looks
 * in the cache and otherwise parses the file; prefetch puts a document's template names through
 * get, and the names found in those templates too, until no new ones turn up. The mutex guards the
 * cache alone, which a worker and the main thread may use together.
 */
#include <set>

#include "platform/app/assets.hpp"
#include "platform/scene/scene_file.hpp"

namespace rw {

using nlohmann::json;

std::shared_ptr<const ObjectTemplate> TemplateLibrary::get(const std::string& ref) {
  std::string name = ref.rfind('@', 0) == 0 ? ref.substr(1) : ref;
  if (name.rfind("templates/", 0) != 0 || !isSafeRelativeName(name))
    throw SceneError("template '" + ref + "': expected \"@templates/name\" inside content/templates/");
  {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  }
  // Parsed outside the lock: the loader's worker may be parsing one while the game spawns another.
  auto file = assets_.resolve(name + ".json");
  if (!file) throw SceneError("template '" + ref + "': no file content/" + name + ".json");
  auto t = std::make_shared<ObjectTemplate>();
  t->name = name;
  t->file = "content/" + name + ".json";
  t->object = parseJsonFile(*file, t->file);
  if (!t->object.is_object()) throw SceneError(t->file + ": a template file holds one object");
  std::lock_guard lock(mutex_);
  // If two threads parsed the same template, the first entry stays and both callers get it.
  return cache_.try_emplace(name, t).first->second;
}

namespace {

// Every "use" and every string that looks like a template field ("@templates/...").
void collectTemplateNames(const json& node, std::set<std::string>& out) {
  if (node.is_string()) {
    const std::string& text = node.get_ref<const std::string&>();
    if (text.rfind("@templates/", 0) == 0) out.insert(text);
  } else if (node.is_object()) {
    for (auto& [key, value] : node.items()) {
      if (key == "use" && value.is_string()) out.insert(value.get<std::string>());
      collectTemplateNames(value, out);
    }
  } else if (node.is_array()) {
    for (const json& element : node) collectTemplateNames(element, out);
  }
}

}  // namespace

void TemplateLibrary::prefetch(const json& doc) {
  std::set<std::string> seen, todo;
  collectTemplateNames(doc, todo);
  while (!todo.empty()) {
    std::string ref = *todo.begin();
    todo.erase(todo.begin());
    // Stops templates that name each other from looping. "@templates/a" and "templates/a" count as
    // two here, but the second is served from the cache.
    if (!seen.insert(ref).second) continue;
    try {
      // The pointer get returns lives until the end of this statement, so the object stays valid
      // while it is walked, even if the cache is cleared meanwhile.
      collectTemplateNames(get(ref)->object, todo);
    } catch (const SceneError&) {
      // The build reports it, with the object and field that named it.
    }
  }
}

void TemplateLibrary::clear() {
  std::lock_guard lock(mutex_);
  cache_.clear();
}

std::vector<std::filesystem::path> TemplateLibrary::files() {
  std::lock_guard lock(mutex_);
  std::vector<std::filesystem::path> out;
  for (const auto& [name, tmpl] : cache_)
    if (auto file = assets_.resolve(name + ".json")) out.push_back(*file);
  return out;
}

void TemplateLibrary::swap(TemplateLibrary& other) {
  // Takes both mutexes without deadlock, even if another thread swaps the other way round; `other`
  // must not be this library.
  std::scoped_lock lock(mutex_, other.mutex_);
  cache_.swap(other.cache_);
}
}  // namespace rw

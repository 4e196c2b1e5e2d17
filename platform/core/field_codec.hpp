#pragma once
// How a field's value is read from a scene file and written to --dump. One specialisation of
// FieldCodec per field type; subsystems add their own (an audio clip, a texture ...) next to
// the type. Readers throw FieldError with a message that says what was expected.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/services.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {

struct ObjectTemplate;

// What a field reader may ask of the loader. Object paths are resolved after the whole tree
// exists, so a field may name an object further down the file.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Calls `assign` with the object at `path` once the tree is built; `assign` returns an error
  // message, or "" when the object suits the field.
  virtual void deferObject(std::string path, std::function<std::string(GameObject&)> assign) = 0;
  // "@templates/name" -> the parsed template; throws FieldError if it does not exist.
  virtual std::shared_ptr<const ObjectTemplate> loadTemplate(const std::string& ref) = 0;
  // The subsystems of the scene being built (clips and images load through them).
  virtual Services& services() = 0;
};

// A reference to a template: spawnable with Engine::spawn.
struct TemplateRef {
  std::string name;  // "templates/sound_fuel"
  std::shared_ptr<const ObjectTemplate> tmpl;
  explicit operator bool() const { return tmpl != nullptr; }
};

namespace codec {
[[noreturn]] void fail(const std::string& expected, const nlohmann::json& got);
float number(const nlohmann::json& j);  // any number a float holds
int integer(const nlohmann::json& j);   // an integer an int holds
std::string describe(const nlohmann::json& j);
std::string pathOf(const GameObject* object);  // "" for none
}  // namespace codec

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<float> {
  static constexpr bool isRef = false;
  static const char* label() { return "number"; }
  static void read(float& v, const nlohmann::json& j, LoadContext&) { v = codec::number(j); }
  static nlohmann::json write(const float& v) { return v; }
};

template <>
struct FieldCodec<int> {
  static constexpr bool isRef = false;
  static const char* label() { return "integer"; }
  static void read(int& v, const nlohmann::json& j, LoadContext&) {
    v = codec::integer(j);
  }
  static nlohmann::json write(const int& v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static constexpr bool isRef = false;
  static const char* label() { return "true or false"; }
  static void read(bool& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_boolean()) codec::fail("true or false", j);
    v = j.get<bool>();
  }
  static nlohmann::json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static constexpr bool isRef = false;
  static const char* label() { return "string"; }
  static void read(std::string& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_string()) codec::fail("a string", j);
    v = j.get<std::string>();
  }
  static nlohmann::json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static constexpr bool isRef = false;
  static const char* label() { return "[x, y]"; }
  static void read(Vec2& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 2) codec::fail("[x, y]", j);
    v = {codec::number(j[0]), codec::number(j[1])};
  }
  static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr bool isRef = false;
  static const char* label() { return "[x, y, z]"; }
  static void read(Vec3& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 2)) codec::fail("[x, y, z]", j);
    v = {codec::number(j[0]), codec::number(j[1]), j.size() == 3 ? codec::number(j[2]) : 0.0f};
  }
  static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
  static constexpr bool isRef = false;
  static const char* label() { return "colour \"#rrggbb[aa]\" or [r, g, b, a]"; }
  static void read(Color& v, const nlohmann::json& j, LoadContext&) {
    if (j.is_string()) {
      auto c = Color::parse(j.get<std::string>());
      if (!c) codec::fail("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
      v = *c;
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      v = {codec::number(j[0]), codec::number(j[1]), codec::number(j[2]), j.size() == 4 ? codec::number(j[3]) : 1.0f};
      for (float part : {v.r, v.g, v.b, v.a})
        if (part < 0 || part > 1) codec::fail("colour parts [r, g, b, a] from 0 to 1", j);
    } else {
      codec::fail("a colour \"#rrggbb[aa]\" or [r, g, b, a]", j);
    }
  }
  static nlohmann::json write(const Color& v) { return v.hex(); }
};

// An object reference: the object's path in the scene.
template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr bool isRef = true;
  static const char* label() { return "object path"; }
  static void read(Ref<GameObject>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) { v.reset(); return; }
    if (!j.is_string()) codec::fail("an object path", j);
    Ref<GameObject>* slot = &v;
    ctx.deferObject(j.get<std::string>(), [slot](GameObject& o) { *slot = &o; return std::string(); });
  }
  static nlohmann::json write(const Ref<GameObject>& v) {
    return v ? nlohmann::json(codec::pathOf(v.get())) : nlohmann::json();
  }
  static bool empty(const Ref<GameObject>& v) { return v.empty(); }
};

// A component reference: the path of an object that carries a C.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr bool isRef = true;
  static std::string label() { return "path of an object with a component"; }
  static void read(Ref<C>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) { v.reset(); return; }
    if (!j.is_string()) codec::fail("an object path", j);
    Ref<C>* slot = &v;
    ctx.deferObject(j.get<std::string>(), [slot](GameObject& o) {
      C* c = o.getComponent<C>();
      if (!c) return "object '" + o.path() + "' has no component of the field's type";
      *slot = c;
      return std::string();
    });
  }
  static nlohmann::json write(const Ref<C>& v) {
    return v ? nlohmann::json(codec::pathOf(&v->gameObject())) : nlohmann::json();
  }
  static bool empty(const Ref<C>& v) { return v.empty(); }
};

template <>
struct FieldCodec<TemplateRef> {
  static constexpr bool isRef = false;
  static const char* label() { return "template \"@templates/name\""; }
  static void read(TemplateRef& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) { v = {}; return; }
    if (!j.is_string()) codec::fail("a template \"@templates/name\"", j);
    v.name = j.get<std::string>();
    v.tmpl = ctx.loadTemplate(v.name);
  }
  static nlohmann::json write(const TemplateRef& v) { return v ? nlohmann::json(v.name) : nlohmann::json(); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static constexpr bool isRef = false;
  static std::string label() { return std::string("array of ") + FieldCodec<E>::label(); }
  static void read(std::vector<E>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) codec::fail("an array", j);
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<E>::read(v[i], j[i], ctx);
  }
  static nlohmann::json write(const std::vector<E>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const E& e : v) out.push_back(FieldCodec<E>::write(e));
    return out;
  }
};

}  // namespace rw

/*
 * Translates UI field values between scene JSON and memory: enum names, sprites and button
 * bindings. Input that does not fit is refused with an error telling what was expected. A binding
 * is read in two steps: its names and argument are checked at once against the type registry,
 * while its target is filled in later by a callback handed to the load context. That callback
 * writes through a pointer into the list being read, so the list must neither move nor change size
 * until it has run.
 */
#include "platform/ui/field_codecs.hpp"

#include <array>
#include <utility>

#include "platform/app/assets.hpp"

namespace rw {

using nlohmann::json;

namespace {

// The match is exact, case included: "left" is found, "Left" ends in the failure below.
template <class E, size_t N>
E readName(const json& j, const std::array<std::pair<const char*, E>, N>& names, const char* expected) {
  if (j.is_string())
    for (const auto& [name, value] : names)
      if (j.get<std::string>() == name) return value;
  codec::fail(expected, j);
}

template <class E, size_t N>
const char* nameOf(E v, const std::array<std::pair<const char*, E>, N>& names) {
  for (const auto& [name, value] : names)
    if (value == v) return name;
  // A value missing from the table is written under the first name, so the order of the tables
  // matters: "left" and "box" are the fallbacks.
  return names[0].first;
}

// Reading and writing share these tables, so renaming an entry changes both what scene files may
// say and what is written.
constexpr std::array<std::pair<const char*, TextAlign>, 3> kAligns{
    {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}}};
constexpr std::array<std::pair<const char*, ImageShape>, 3> kShapes{
    {{"box", ImageShape::Box}, {"roundedBox", ImageShape::RoundedBox}, {"circle", ImageShape::Circle}}};

// The phrases complete "takes ..." in readArg's message.
const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::Bool: return "true or false";
    case ArgKind::String: return "a string";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    default: return "no argument";
  }
}

std::string opNames(const TypeInfo& t) {
  std::string out;
  for (const OpInfo& o : t.ops) out += (out.empty() ? "" : ", ") + o.name;
  return out.empty() ? "none" : out;
}

// Needs b.argKind set beforehand, as it decides both the check and which member of b.arg is
// filled. A JSON null counts as no argument: an operation without one accepts it, the others
// refuse it.
void readArg(OpBinding& b, const json* arg, const std::string& where) {
  // Throws, so the conversions below run only on a value of the right kind.
  auto wrong = [&] {
    throw FieldError{where + "operation " + b.type + "." + b.op + " takes " + argKindName(b.argKind) + ", got " +
                     (arg ? "\"arg\": " + codec::describe(*arg) : std::string("no \"arg\""))};
  };
  bool absent = !arg || arg->is_null();
  switch (b.argKind) {
    case ArgKind::None:
      if (!absent) wrong();
      break;
    case ArgKind::Bool:
      if (absent || !arg->is_boolean()) wrong();
      b.arg.b = arg->get<bool>();
      break;
    case ArgKind::String:
      if (absent || !arg->is_string()) wrong();
      b.arg.s = arg->get<std::string>();
      break;
    case ArgKind::Int:
      // Stricter than the Float case: 2.0 is refused here, while Float takes both 2 and 2.5.
      if (absent || !arg->is_number_integer()) wrong();
      b.arg.i = arg->get<int>();
      break;
    case ArgKind::Float:
      if (absent || !arg->is_number()) wrong();
      b.arg.f = codec::number(*arg);
      break;
  }
}

// The key is looked for before it is indexed, because indexing a const JSON object with a missing
// key is undefined. The message adds what it got only when the key is there.
std::string stringKey(const json& j, const char* key, const std::string& where) {
  if (!j.contains(key) || !j[key].is_string())
    throw FieldError{where + "needs \"" + key + "\" as a string" +
                     (j.contains(key) ? ", got " + codec::describe(j[key]) : std::string())};
  return j[key].get<std::string>();
}

void readBinding(OpBinding& b, const json& j, LoadContext& ctx, const std::string& where) {
  if (!j.is_object()) throw FieldError{where + "expected {\"target\", \"type\", \"op\", \"arg\"}, got " + codec::describe(j)};
  // Checked before the needed keys, so a misspelt "arg" is reported under its own name and not as
  // a missing argument.
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "type" && key != "op" && key != "arg")
      throw FieldError{where + "unknown key '" + key + "' (expected target, type, op, arg)"};
  std::string targetPath = stringKey(j, "target", where);
  b.type = stringKey(j, "type", where);
  b.op = stringKey(j, "op", where);

  const auto& registry = TypeRegistry::instance();
  const TypeInfo* type = registry.find(b.type);
  if (!type) {
    std::string near = registry.closest(b.type);
    throw FieldError{where + "unknown component type '" + b.type + "'" + (near.empty() ? "" : " (did you mean '" + near + "'?)")};
  }
  const OpInfo* op = type->op(b.op);
  if (!op) {
    std::vector<std::string> names;
    for (const OpInfo& o : type->ops) names.push_back(o.name);
    // With no similar name to suggest, the message lists the type's operations instead.
    std::string near = closestOf(b.op, names);
    throw FieldError{where + b.type + " has no operation '" + b.op + "'" +
                     (near.empty() ? " (it has: " + opNames(*type) + ")" : " (did you mean '" + near + "'?)")};
  }
  // Must come before readArg, which goes by it; the writer later uses it to choose the argument's
  // member.
  b.argKind = op->arg;
  readArg(b, j.contains("arg") ? &j["arg"] : nullptr, where);

  // The callback may run after this function has returned, so it copies the message prefix and
  // holds a pointer to the binding, not the local reference. It answers with an error text, or an
  // empty one once the target is set. The lookup is the one invoke uses, so loading and clicking
  // judge the component alike.
  OpBinding* slot = &b;
  ctx.deferObject(targetPath, [slot, where](GameObject& o) -> std::string {
    if (!componentNamed(o, slot->type)) return where + "object '" + o.path() + "' has no " + slot->type + " component";
    slot->target = &o;
    return {};
  });
}

}  // namespace

void FieldCodec<TextAlign>::read(TextAlign& v, const json& j, LoadContext&) { v = readName(j, kAligns, label()); }
json FieldCodec<TextAlign>::write(const TextAlign& v) { return nameOf(v, kAligns); }

void FieldCodec<ImageShape>::read(ImageShape& v, const json& j, LoadContext&) { v = readName(j, kShapes, label()); }
json FieldCodec<ImageShape>::write(const ImageShape& v) { return nameOf(v, kShapes); }

const char* shapeName(ImageShape shape) { return nameOf(shape, kShapes); }

namespace {

std::string readPictureName(const json& j) {
  if (!j.is_string()) codec::fail("a picture name \"sprites/name.png\"", j);
  std::string name = j.get<std::string>();
  // Only names inside the content folder; whether the file exists is told once when drawn,
  // so a missing picture does not keep a whole screen from loading.
  if (!isSafeRelativeName(name)) codec::fail("a picture name inside the content folder (\"sprites/name.png\")", j);
  return name;
}

}  // namespace

// A plain string sets only the picture. In the object form too, keys left out keep what v already
// held, so the caller's value supplies the defaults.
void FieldCodec<SpriteRef>::read(SpriteRef& v, const json& j, LoadContext& ctx) {
  if (j.is_string()) {
    v.image = readPictureName(j);
    return;
  }
  if (!j.is_object()) codec::fail(label(), j);
  for (auto& [key, value] : j.items()) {
    if (key == "image")
      v.image = readPictureName(value);
    else if (key == "shape")
      FieldCodec<ImageShape>::read(v.shape, value, ctx);
    else if (key == "cornerRadius")
      v.cornerRadius = codec::number(value);
    else if (key == "color")
      FieldCodec<Color>::read(v.color, value, ctx);
    else
      throw FieldError{"unknown sprite key '" + key + "' (expected image, shape, cornerRadius, color)"};
  }
}

json FieldCodec<SpriteRef>::write(const SpriteRef& v) {
  // A white picture takes the short form, its bare name, without shape or corner radius. A tinted
  // one, or a shape without a picture, is written as an object.
  if (!v.image.empty() && v.color == Color::white()) return v.image;
  json out = {{"shape", shapeName(v.shape)}, {"cornerRadius", v.cornerRadius}, {"color", v.color.hex()}};
  if (!v.image.empty()) out["image"] = v.image;
  return out;
}

void FieldCodec<std::vector<OpBinding>>::read(std::vector<OpBinding>& v, const json& j, LoadContext& ctx) {
  if (!j.is_array()) codec::fail(label(), j);
  // Emptied first so that resize builds fresh bindings, with no target or argument left from an
  // earlier read.
  v.clear();
  v.resize(j.size());  // sized once: the deferred target lookups keep pointers into it
  for (size_t i = 0; i < j.size(); ++i) readBinding(v[i], j[i], ctx, "binding " + std::to_string(i) + ": ");
}

json FieldCodec<std::vector<OpBinding>>::write(const std::vector<OpBinding>& v) {
  json out = json::array();
  for (const OpBinding& b : v) {
    // A target that is gone is written as null. An operation without an argument gets no "arg" key
    // at all.
    json one = {{"target", b.target ? json(b.target->path()) : json()}, {"type", b.type}, {"op", b.op}};
    switch (b.argKind) {
      case ArgKind::Bool: one["arg"] = b.arg.b; break;
      case ArgKind::String: one["arg"] = b.arg.s; break;
      case ArgKind::Int: one["arg"] = b.arg.i; break;
      case ArgKind::Float: one["arg"] = b.arg.f; break;
      case ArgKind::None: break;
    }
    out.push_back(std::move(one));
  }
  return out;
}

}  // namespace rw

#pragma once
// The type registry: every component type that a scene file may name, with its scene-set
// fields and the operations buttons may bind to. A field is declared once, next to its class:
//
//   registry.add<DragNDrop>("DragNDrop")
//       .field("maxStretch", &DragNDrop::maxStretch)
//       .field("pointB", &DragNDrop::pointB);
//
// Families of near-identical behaviours register one class under every member's name with a
// factory that hands the member its profile.
#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.hpp"

namespace rw {

class LoadContext;

// Thrown by field readers; the loader adds file and object path. A std::exception, so that one
// escaping elsewhere (a reader called from a behaviour) is logged like any other error.
struct FieldError : std::exception {
  explicit FieldError(std::string text) : message(std::move(text)) {}
  const char* what() const noexcept override { return message.c_str(); }
  std::string message;
};

struct FieldInfo {
  std::string name;
  std::string typeLabel;  // for messages: "float", "object path", "Body2D path" ...
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
  // For reference fields: true while the reference is empty (used to name the field that an
  // empty-reference error came from).
  std::function<bool(const Component&)> isEmptyRef;
};

enum class ArgKind { None, Bool, String, Int, Float };

struct OpArg {
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isBehaviour = false;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* field(std::string_view fieldName) const;
  const OpInfo* op(std::string_view opName) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  // Registers T under `name` (default-constructed), or with a factory of its own.
  template <class T>
  TypeBuilder<T> add(std::string name);
  template <class T>
  TypeBuilder<T> add(std::string name, std::function<std::unique_ptr<T>()> factory);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;  // first name registered for the class
  std::vector<std::string> names() const;
  // The closest registered name, for "did you mean" hints; empty when nothing is close.
  std::string closest(std::string_view name) const;
  // Makes a component of the named type, tagged with its TypeInfo; nullptr if unknown.
  std::unique_ptr<Component> create(std::string_view name) const;

  TypeInfo& insert(TypeInfo info);

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Edit distance for "did you mean" hints.
size_t editDistance(std::string_view a, std::string_view b);
std::string closestOf(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace rw

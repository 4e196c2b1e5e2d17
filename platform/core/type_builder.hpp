#pragma once
// The builder behind TypeRegistry::add. Include this (it brings the full JSON header) only in
// files that register types.
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {

// Who sets a field: the scene (a scene file may give it a value), or the behaviour itself
// (dumped, so a dump shows it, but a scene that sets it fails to load).
enum class FieldUse { scene, state };

// Makes a field the behaviour's own state: dumps show it, and a scene that sets it fails to
// load, naming it.
inline void makeOwnState(FieldInfo& field) {
  field.read = [name = field.name](Component&, const nlohmann::json&, LoadContext&) {
    throw FieldError{"'" + name + "' is the behaviour's own state, not a scene field; remove it from the scene"};
  };
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field stored in a member.
  template <class M>
  TypeBuilder& field(std::string name, M T::*member, FieldUse use = FieldUse::scene) {
    return field<M>(std::move(name), [member](T& t) -> M& { return t.*member; }, use);
  }

  // A field reached through an accessor (an element of an array member, a profile slot ...).
  template <class M>
  TypeBuilder& field(std::string name, std::function<M&(T&)> access, FieldUse use = FieldUse::scene) {
    FieldInfo f;
    f.name = name;
    f.typeLabel = FieldCodec<M>::label();
    f.read = [access](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      FieldCodec<M>::read(access(static_cast<T&>(c)), j, ctx);
    };
    f.write = [access](const Component& c) {
      return FieldCodec<M>::write(access(const_cast<T&>(static_cast<const T&>(c))));
    };
    if constexpr (FieldCodec<M>::isRef)
      f.isEmptyRef = [access](const Component& c) {
        return FieldCodec<M>::empty(access(const_cast<T&>(static_cast<const T&>(c))));
      };
    info_.fields.push_back(std::move(f));
    if (use == FieldUse::state) makeOwnState(info_.fields.back());
    return *this;
  }

  // Operations that buttons bind to: no argument, or one bool, string, int or float.
  TypeBuilder& op(std::string name, void (T::*fn)()) {
    info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(bool)) {
    info_.ops.push_back({std::move(name), ArgKind::Bool, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.b); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(std::string)) {
    info_.ops.push_back({std::move(name), ArgKind::String, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    info_.ops.push_back({std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.i); }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    info_.ops.push_back({std::move(name), ArgKind::Float, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.f); }});
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
  return add<T>(std::move(name), [] { return std::make_unique<T>(); });
}

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name, std::function<std::unique_ptr<T>()> factory) {
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  info.isBehaviour = std::is_base_of_v<Behaviour, T>;
  info.create = [factory] { return std::unique_ptr<Component>(factory()); };
  return TypeBuilder<T>(insert(std::move(info)));
}

}  // namespace rw

#include "game/rope/handle_fields.hpp"

#include <map>
#include <stdexcept>
#include <string>

#include "game/rope/drag_handle.hpp"
#include "game/rope/handle_codecs.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/core/type_builder.hpp"

namespace rw::game {

namespace {

using Kind = FieldRole::Kind;

std::map<std::string, FieldRole, std::less<>> makeSpellings() {
  std::map<std::string, FieldRole, std::less<>> s{
      {"maxStretch", {Kind::maxStretch}},
      {"ropemat", {Kind::ropemat}},
      {"platform", {Kind::platform}},
      {"catapultLineBack", {Kind::catapultLineBack}},
      {"spring", {Kind::spring}},
      {"catapult", {Kind::catapult}},
      {"rayToMouse", {Kind::rayToMouse}},
      {"maxStretchSqr", {Kind::maxStretchSqr}},
      {"drag", {Kind::drag}},
      {"initialPosition", {Kind::initialPosition}},
      {"knife", {Kind::object, Obj::knife}},
      {"knife1", {Kind::object, Obj::knife}},
      {"reference", {Kind::object, Obj::reference}},
      {"hand", {Kind::object, Obj::hand}},
      {"swipehand", {Kind::object, Obj::swipehand}},
      {"drag1", {Kind::object, Obj::drag1}},
      {"ropecon", {Kind::object, Obj::ropeEnd}},
      {"drag2", {Kind::object, Obj::ropeEnd}},
      {"target", {Kind::target, Obj::none, 0}},
      // `TargetController` spells its rope's parts its own way.
      {"_player", {Kind::object, Obj::pointB}},
      {"_target", {Kind::object, Obj::pointA}},
      {"_line", {Kind::object, Obj::line1}},
      {"_dragTarget", {Kind::object, Obj::drag1}},
      {"_targetCollider", {Kind::target, Obj::none, 0}},
      {"_springJoint", {Kind::joint, Obj::none, 1}},
  };
  for (int i = 0; i < 10; ++i)
    s["point" + std::string(1, static_cast<char>('A' + i))] = {Kind::object, static_cast<Obj>(static_cast<int>(Obj::pointA) + i)};
  for (int k = 1; k <= 9; ++k)
    s["line" + std::to_string(k)] = {Kind::object, static_cast<Obj>(static_cast<int>(Obj::line1) + k - 1)};
  for (int k = 1; k < static_cast<int>(DragHandle::kTargets); ++k) s["target" + std::to_string(k)] = {Kind::target, Obj::none, k};
  for (int k = 1; k < static_cast<int>(DragHandle::kJoints); ++k)
    s["springJoint" + std::to_string(k)] = {Kind::joint, Obj::none, k};
  return s;
}

template <class M>
using Access = std::function<M&(DragHandle&)>;

template <class M>
void addField(TypeBuilder<DragHandle>& type, std::string name, bool sceneSet, Access<M> access) {
  type.template field<M>(name, std::move(access));
  if (!sceneSet) markOwnState(type.info());
}

void addField(TypeBuilder<DragHandle>& type, std::string name, FieldRole role) {
  bool scene = role.sceneSet();
  switch (role.kind) {
    case Kind::maxStretch: addField<float>(type, name, scene, [](DragHandle& h) -> float& { return h.maxStretch; }); break;
    case Kind::ropemat: addField<Material>(type, name, scene, [](DragHandle& h) -> Material& { return h.ropemat; }); break;
    case Kind::object:
      addField<Ref<GameObject>>(type, name, scene, [o = role.obj](DragHandle& h) -> Ref<GameObject>& { return h.object(o); });
      break;
    case Kind::target:
      addField<Ref<Collider2D>>(type, name, scene, [k = role.index](DragHandle& h) -> Ref<Collider2D>& { return h.targets[k]; });
      break;
    case Kind::platform:
      addField<RuntimePlatform>(type, name, scene, [](DragHandle& h) -> RuntimePlatform& { return h.platform; });
      break;
    case Kind::catapultLineBack:
      addField<Ref<LineStrip>>(type, name, scene, [](DragHandle& h) -> Ref<LineStrip>& { return h.catapultLineBack; });
      break;
    case Kind::spring:
      addField<Ref<SpringJoint2D>>(type, name, scene, [](DragHandle& h) -> Ref<SpringJoint2D>& { return h.spring; });
      break;
    case Kind::catapult:
      addField<Ref<GameObject>>(type, name, scene, [](DragHandle& h) -> Ref<GameObject>& { return h.catapult; });
      break;
    case Kind::rayToMouse: addField<Ray3>(type, name, scene, [](DragHandle& h) -> Ray3& { return h.rayToMouse; }); break;
    case Kind::maxStretchSqr: addField<float>(type, name, scene, [](DragHandle& h) -> float& { return h.maxStretchSqr; }); break;
    case Kind::drag: addField<bool>(type, name, scene, [](DragHandle& h) -> bool& { return h.drag; }); break;
    case Kind::initialPosition:
      addField<Vec3>(type, name, scene, [](DragHandle& h) -> Vec3& { return h.initialPosition; });
      break;
    case Kind::joint:
      addField<Ref<SpringJoint2D>>(type, name, scene,
                                   [k = role.index](DragHandle& h) -> Ref<SpringJoint2D>& { return h.springJoints[k]; });
      break;
  }
}

}  // namespace

void markOwnState(TypeInfo& type) {
  FieldInfo& field = type.fields.back();
  field.read = [name = field.name](Component&, const nlohmann::json&, LoadContext&) {
    throw FieldError{"'" + name + "' is the handle's own state, not a scene field; remove it from the scene"};
  };
}

std::optional<FieldRole> fieldRole(std::string_view spelling) {
  static const auto spellings = makeSpellings();
  auto it = spellings.find(spelling);
  if (it == spellings.end()) return std::nullopt;
  return it->second;
}

void registerHandle(const HandleProfile& profile) {
  const HandleProfile* row = &profile;
  auto type = TypeRegistry::instance().add<DragHandle>(std::string(profile.name),
                                                       [row] { return std::make_unique<DragHandle>(*row); });
  for (std::string_view name : profile.fields) {
    auto role = fieldRole(name);
    if (!role)
      throw std::logic_error("handle '" + std::string(profile.name) + "': unknown field '" + std::string(name) + "'");
    addField(type, std::string(name), *role);
  }
}

}  // namespace rw::game

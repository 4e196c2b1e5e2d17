/*
 * Draws a two-part window: the scene's tree on top, the chosen object's values below. Nothing
 * edited is buffered between frames: drawObject fetches each value afresh, hands a copy to a
 * widget and writes it back only when that widget reports a change. Component fields make this
 * trip as JSON, through field.write, editValue and field.read; the transform goes through its own
 * getters and setters. What lasts from frame to frame is the selection, set by a click in
 * drawTree, and the text of the last refused edit. It must run inside a started Dear ImGui frame.
 */
#include "platform/tools/inspector.hpp"

#include <imgui.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/component.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {
namespace {

using nlohmann::json;

// What a live edit reads through: the scene's subsystems. References and templates are not
// edited here, so asking for one is refused like a bad value.
class EditContext : public LoadContext {
 public:
  explicit EditContext(Services& services) : services_(services) {}
  void deferObject(std::string, std::function<std::string(GameObject&)>) override {
    throw FieldError("references are not edited in the inspector");
  }
  std::shared_ptr<const ObjectTemplate> loadTemplate(const std::string&) override {
    throw FieldError("templates are not edited in the inspector");
  }
  Services& services() override { return services_; }

 private:
  Services& services_;
};

// The size must match exactly, so [1, 2, 3] passes for 3 but not for 2 or 4, and one non-number
// fails the whole array.
bool isNumberArray(const json& v, size_t size) {
  if (!v.is_array() || v.size() != size) return false;
  for (const json& e : v)
    if (!e.is_number()) return false;
  return true;
}

// The widget for one field's value; true with `v` changed when the author edited it.
bool editValue(const FieldInfo& field, json& v) {
  // The field name doubles as the widget's ID. It need only be unique within its component,
  // because drawObject pushes the component's address around these calls.
  const char* id = field.name.c_str();
  if (field.typeLabel.rfind("colour", 0) == 0 && v.is_string()) {
    auto c = Color::parse(v.get<std::string>());
    if (!c) return false;
    float rgba[4] = {c->r, c->g, c->b, c->a};
    if (!ImGui::ColorEdit4(id, rgba, ImGuiColorEditFlags_AlphaBar)) return false;
    v = Color{rgba[0], rgba[1], rgba[2], rgba[3]}.hex();
    return true;
  }
  if (v.is_boolean()) {
    bool b = v.get<bool>();
    if (!ImGui::Checkbox(id, &b)) return false;
    v = b;
    return true;
  }
  // An integral value is not enough: the label must say integer too. Otherwise the number falls to
  // the float widget below, where it can take a fraction.
  if (v.is_number_integer() && field.typeLabel == "integer") {
    int i = v.get<int>();
    if (!ImGui::DragInt(id, &i)) return false;
    v = i;
    return true;
  }
  // The speed is per pixel of drag: 50 pixels at 0.01 change the value by 0.5.
  if (v.is_number()) {
    float f = v.get<float>();
    if (!ImGui::DragFloat(id, &f, 0.01f)) return false;
    v = f;
    return true;
  }
  // Chosen by the value's shape, not by its label: [1, 2, 3] is passed over at 2 and drawn with
  // three boxes at 3.
  for (size_t n : {2u, 3u, 4u}) {
    if (!isNumberArray(v, n)) continue;
    float xs[4] = {};
    for (size_t k = 0; k < n; ++k) xs[k] = v[k].get<float>();
    if (!ImGui::DragScalarN(id, ImGuiDataType_Float, xs, static_cast<int>(n), 0.01f)) return false;
    for (size_t k = 0; k < n; ++k) v[k] = xs[k];
    return true;
  }
  // Paths, templates, names, lists: as the file spells them.
  std::string text = v.dump();
  // 77 bytes and three dots make 80, so a text of 81 bytes comes out as long as the longest one
  // shown whole.
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  ImGui::LabelText(id, "%s", text.c_str());
  return false;
}

bool editVec3(const char* label, Vec3& v, float speed) {
  float xs[3] = {v.x, v.y, v.z};
  if (!ImGui::DragFloat3(label, xs, speed)) return false;
  v = {xs[0], xs[1], xs[2]};
  return true;
}

}  // namespace

void Inspector::draw(Scene& scene, bool& open) {
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  // As tall as the window lets it be, so that a sprite's fields fit below the tree; never
  // taller, also when the window shrinks (out of fullscreen).
  const float tallest = std::max(300.0f, ImGui::GetMainViewport()->WorkSize.y - 20);
  // The size applies on first use only; the constraints on the next line are set in every frame
  // and so follow a resize. A work area 720 high gives 700, one of 250 gives the floor of 300.
  ImGui::SetNextWindowSize(ImVec2(380, tallest), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSizeConstraints(ImVec2(200, 150), ImVec2(FLT_MAX, tallest));
  // Begin returns false for a collapsed window, but End is still owed. The same holds for
  // BeginChild and EndChild below.
  if (!ImGui::Begin("Inspector (F1)", &open)) {
    ImGui::End();
    return;
  }
  if (ImGui::BeginChild("tree", ImVec2(0, 200), true))
    for (GameObject* root : scene.roots()) drawTree(*root);
  ImGui::EndChild();
  if (GameObject* o = selected_.get()) drawObject(*o);
  else ImGui::TextDisabled("Choose an object in the tree.");
  ImGui::End();
}

// Draws one node and recurses into its children. The object's address serves as the node's ID, so
// objects of equal name open and close separately.
void Inspector::drawTree(GameObject& object) {
  const auto& children = object.transform().children();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  bool expanded = ImGui::TreeNodeEx(&object, flags, "%s", object.name().c_str());
  // Popped under the same condition as the push, and before the recursion, so that each child
  // picks its own text colour.
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow only opens or closes the node. A click elsewhere on the row selects, and
  // drops the error text, which belonged to the earlier choice.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
    selected_ = &object;
    fieldError_.clear();
  }
  // TreeNodeEx pushes a level only when it returns true, so a closed node must leave without
  // TreePop.
  if (!expanded) return;
  for (Transform* child : children) drawTree(child->gameObject());
  ImGui::TreePop();
}

void Inspector::drawObject(GameObject& object) {
  ImGui::Text("%s", object.name().c_str());
  bool active = object.activeSelf();
  if (ImGui::Checkbox("active", &active)) object.setActive(active);
  Transform& t = object.transform();
  Vec3 position = t.localPosition();
  if (editVec3("position", position, 0.01f)) t.setLocalPosition(position);
  // The angles are derived from the quaternion each frame and stored only after an edit, so merely
  // showing an object does not push its rotation through the conversion.
  Vec3 angles = t.localRotation().toEuler();
  if (editVec3("rotation", angles, 0.5f)) t.setLocalRotation(Quat::fromEuler(angles));
  Vec3 scale = t.localScale();
  if (editVec3("scale", scale, 0.01f)) t.setLocalScale(scale);

  EditContext context(object.scene().services());
  for (const auto& component : object.components()) {
    Component& c = *component;
    // Keeps the "enabled" boxes and equal field names of different components apart. PopID stands
    // outside the header's block because the push happens for folded components too.
    ImGui::PushID(&c);
    std::string title(c.typeName());
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      bool enabled = c.enabled();
      if (ImGui::Checkbox("enabled", &enabled)) c.setEnabled(enabled);
      if (const TypeInfo* type = c.typeInfo()) {
        for (const FieldInfo& field : type->fields) {
          // Without a writer there is no value to show. Without a reader the widget still appears,
          // but its edit is dropped and the next frame shows the component's value again.
          if (!field.write) continue;
          json value = field.write(c);
          if (!editValue(field, value) || !field.read) continue;
          // A refused value must not end the frame: the exception's text is kept for the line at
          // the bottom. It stays until some field accepts an edit or a tree click clears it.
          try {
            field.read(c, value, context);
            fieldError_.clear();
          } catch (const std::exception& e) {
            fieldError_ = title + "." + field.name + ": " + e.what();
          }
        }
      }
    }
    ImGui::PopID();
  }
  if (!fieldError_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.3f, 1), "%s", fieldError_.c_str());
}

}  // namespace rw

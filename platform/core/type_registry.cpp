/*
 * Keeps the registered component types in one process-wide list and searches it in registration
 * order, so the first match wins. Each TypeInfo has its own heap allocation, so pointers from
 * find(), and those create() puts in components, stay valid as the list grows.
 */
#include "platform/core/type_registry.hpp"

#include <algorithm>

namespace rw {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view opName) const {
  for (const auto& o : ops)
    if (o.name == opName) return &o;
  return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry r;
  return r;
}

// The returned reference is what TypeBuilder then fills with fields and ops. Replacing assigns
// into the existing object, so TypeInfo pointers survive, but pointers to its old fields and ops
// do not.
TypeInfo& TypeRegistry::insert(TypeInfo info) {
  for (auto& t : types_)
    if (t->name == info.name) {
      *t = std::move(info);  // registering again replaces (tests re-register freely)
      return *t;
    }
  types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
  return *types_.back();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  for (const auto& t : types_)
    if (t->type == type) return t.get();
  return nullptr;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& t : types_) out.push_back(t->name);
  return out;
}

std::string TypeRegistry::closest(std::string_view name) const { return closestOf(name, names()); }

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
  const TypeInfo* t = find(name);
  if (!t) return nullptr;
  auto c = t->create();
  c->type_ = t;
  return c;
}

size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // One row serves the whole table; diag saves the previous row's value at j - 1, which is
    // already overwritten when it is needed.
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

std::string closestOf(std::string_view name, const std::vector<std::string>& candidates) {
  std::string best;
  // The limit grows with the name: 12 characters accept up to 4 edits, 3 characters up to 2. The
  // strict comparison below lets the earliest candidate win a tie.
  size_t bestDistance = std::max<size_t>(2, name.size() / 3) + 1;
  for (const auto& c : candidates) {
    size_t d = editDistance(name, c);
    if (d < bestDistance) { bestDistance = d; best = c; }
  }
  return best;
}

}  // namespace rw

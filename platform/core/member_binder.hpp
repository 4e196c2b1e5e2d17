#pragma once
// One way to register the members of a family of near-identical behaviours: one class (the
// mechanism), one row per member (its profile), and every member under its own scene name
// with exactly the fields it declares, in its declared order.
//
// The family says once which fields and operations its members may have, by the name scenes
// use; a row names its member (`name`), lists its fields in declared order (`fields`) and,
// where buttons bind to it, its operations (`ops`). Registering a member checks its row at
// start-up and throws BindError, naming the member, when
//   - a field or operation is not one the family knows (with a "did you mean" hint),
//   - a field or operation is listed twice,
//   - the family's own check finds a problem (a step the routine cannot run, a slot that
//     uses an object the member does not declare ...),
// so that a misspelt row never becomes a silently dropped field or an empty reference that
// fails the first time a player touches the object.
//
//   struct BombProfile {
//     std::string_view name;
//     std::vector<std::string_view> fields;
//     Pause pause = Pause::button;     // defaults are the base member's; a row says what differs
//     std::string_view tapCollider = "colider";
//   };
//
//   MemberBinder<Bomb, BombProfile>& bombs() {
//     static MemberBinder<Bomb, BombProfile> family = [] {
//       MemberBinder<Bomb, BombProfile> f("bomb");
//       f.field("explosion_rate", &Bomb::explosion_rate)
//           .field("current_radius", &Bomb::current_radius)
//           .field("explosion", &Bomb::explosion, FieldUse::state)  // dumped, never set by a scene
//           .check([](const BombProfile& row, Problems& problems) {
//             if (row.tapCollider.empty()) problems.push_back("no collider name to tap");
//           });
//       return f;
//     }();
//     return family;
//   }
//
//   static const BombProfile kBomb13{.name = "bomb13", .fields = {...}, .pause = Pause::none,
//                                    .tapCollider = "colider1"};
//   bombs().add(kBomb13);  // made as std::make_unique<Bomb>(kBomb13): rows outlive the registry
//
// A member that needs a class of its own (so that a lookup by class finds only it) registers
// with add<Member>(row); Member derives from the family's class and is made from the row.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_builder.hpp"

namespace rw {

// A row that does not fit its family; thrown while the game registers its types.
struct BindError : std::logic_error {
  using std::logic_error::logic_error;
};

using Problems = std::vector<std::string>;

template <class Row>
concept MemberRow = requires(const Row& row) {
  { std::string_view(row.name) };
  { row.fields.begin() };
};

template <class T, MemberRow Row>
class MemberBinder {
 public:
  using RowCheck = std::function<void(const Row&, Problems&)>;

  // `family` names the family in messages ("drag handle").
  explicit MemberBinder(std::string family) : family_(std::move(family)) {}

  // A field the members may declare, stored in a member of T ...
  template <class M>
  MemberBinder& field(std::string name, M T::*member, FieldUse use = FieldUse::scene) {
    return field<M>(std::move(name), [member](T& t) -> M& { return t.*member; }, use);
  }
  // ... or reached through an accessor (an element of an array, a part of a member ...).
  template <class M>
  MemberBinder& field(std::string name, std::function<M&(T&)> access, FieldUse use = FieldUse::scene) {
    if (protos_.field(name)) throw BindError(family_ + ": field '" + name + "' is defined twice");
    TypeBuilder<T>(protos_).template field<M>(name, std::move(access), use);
    return *this;
  }

  // An operation the members may offer to buttons: no argument, or one bool, string, int or
  // float.
  template <class Fn>
  MemberBinder& op(std::string name, Fn T::*fn) {
    if (protos_.op(name)) throw BindError(family_ + ": operation '" + name + "' is defined twice");
    TypeBuilder<T>(protos_).op(std::move(name), fn);
    return *this;
  }

  // A test of every member's row; each problem it adds stops the registration.
  MemberBinder& check(RowCheck rowCheck) {
    checks_.push_back(std::move(rowCheck));
    return *this;
  }

  // Registers the member `row.name`, made from its row. The row must outlive the registry.
  template <class Member = T>
  void add(const Row& row) const {
    static_assert(std::is_base_of_v<T, Member>, "a member's class derives from the family's");
    Problems problems = problemsOf(row);
    if (!problems.empty()) throw BindError(message(row, problems));
    const Row* r = &row;
    TypeBuilder<Member> type =
        TypeRegistry::instance().add<Member>(std::string(row.name), [r] { return std::make_unique<Member>(*r); });
    for (std::string_view name : row.fields) {
      type.info().fields.push_back(*protos_.field(name));
      type.info().fields.back().name = std::string(name);
    }
    if constexpr (requires { row.ops; })
      for (std::string_view name : row.ops) type.info().ops.push_back(*protos_.op(name));
  }

  // What add() would refuse the row for; empty when it fits.
  Problems problemsOf(const Row& row) const {
    Problems problems;
    listed(row.fields, "field", names(protos_.fields), problems);
    if constexpr (requires { row.ops; }) listed(row.ops, "operation", names(protos_.ops), problems);
    for (const RowCheck& c : checks_) c(row, problems);
    return problems;
  }

  bool knowsField(std::string_view name) const { return protos_.field(name) != nullptr; }

 private:
  template <class Info>
  static std::vector<std::string> names(const std::vector<Info>& infos) {
    std::vector<std::string> out;
    for (const Info& i : infos) out.push_back(i.name);
    return out;
  }

  // Every name known, none twice.
  template <class List>
  static void listed(const List& list, const char* what, const std::vector<std::string>& known, Problems& problems) {
    std::map<std::string_view, int> seen;
    for (std::string_view name : list) {
      if (++seen[name] == 2) problems.push_back(std::string(what) + " '" + std::string(name) + "' is listed twice");
      if (seen[name] > 1) continue;
      bool isKnown = false;
      for (const std::string& k : known) isKnown = isKnown || k == name;
      if (isKnown) continue;
      std::string hint = closestOf(name, known);
      problems.push_back("unknown " + std::string(what) + " '" + std::string(name) + "'" +
                         (hint.empty() ? "" : " (did you mean '" + hint + "'?)"));
    }
  }

  std::string message(const Row& row, const Problems& problems) const {
    std::string out = family_ + " '" + std::string(row.name) + "': ";
    for (size_t i = 0; i < problems.size(); ++i) out += (i ? "; " : "") + problems[i];
    return out;
  }

  std::string family_;
  TypeInfo protos_;  // the fields and operations members may have, by scene name
  std::vector<RowCheck> checks_;
};

// Whether the member lists `field` among its scene fields (for a family's own checks).
template <MemberRow Row>
bool declares(const Row& row, std::string_view field) {
  for (std::string_view name : row.fields)
    if (name == field) return true;
  return false;
}

// The family that `make` builds, built on first use and kept: for registering its members one
// at a time (`familyOf<makeBombFamily>().add(row)`).
template <auto make>
const auto& familyOf() {
  static const auto family = make();
  return family;
}

}  // namespace rw

/*
 * Maps slot numbers to live objects for Ref, in one shared table. acquire hands out a freed slot
 * when there is one and otherwise grows the table; release retires the id, and resolve returns an
 * object only while both index and generation match.
 */
#include "platform/core/ref.hpp"

#include <vector>

namespace rw::slots {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays null
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

SlotId acquire(Object* object) {
  Table& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  ++t.live;
  // A reused slot keeps its raised generation: ids {5, 1} and then {5, 2} name different objects.
  return {index, t.slots[index].generation};
}

void release(SlotId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& s = t.slots[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  ++s.generation;  // every Ref holding the old generation now resolves to null
  t.freeList.push_back(id.index);
  --t.live;
}

Object* resolve(SlotId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t liveCount() { return table().live; }

}  // namespace rw::slots

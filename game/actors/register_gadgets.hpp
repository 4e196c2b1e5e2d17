#pragma once

namespace rw::game {

struct BombProfile;
struct DragPropProfile;

// Registers the bombs and the draggable props, each member under its own name.
void registerGadgetTypes();

// One member, checked against its family first: a row that does not fit throws BindError
// naming the member and what is wrong. The row must outlive the registry.
void registerBomb(const BombProfile& row);
void registerDragProp(const DragPropProfile& row);

}  // namespace rw::game

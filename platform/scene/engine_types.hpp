#pragma once

namespace rw {

// Registration of every engine component type (bodies, colliders, renderers ...). Safe to call
// more than once.
void registerEngineTypes();

}  // namespace rw

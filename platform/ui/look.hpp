#pragma once
// The UI's look in one place: the colours of buttons and the GUI pass, and the few composite
// shapes (a soft shadow, a button face) that canvases and the GUI share. Flat shapes with soft
// edges, in the style of the rest of the game.
#include "platform/core/math.hpp"
#include "platform/ui/rect.hpp"

namespace rw::look {

constexpr Color kButtonFill{0.97f, 0.62f, 0.18f, 1};   // warm orange, reads well over the sky
constexpr Color kGuiButtonFill{0.16f, 0.24f, 0.36f, 0.88f};
constexpr Color kLabel{1, 1, 1, 1};
constexpr Color kLabelOutline{0.10f, 0.14f, 0.22f, 0.9f};

constexpr Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A blurred dark copy of a rounded rectangle, dropped a little below it; `strength` scales its alpha.
void softShadow(const Rect& r, float radius, float strength = 1);

// A raised button: soft shadow, rounded fill, a light band on the upper half and a darker lip.
void buttonFace(const Rect& r, float radius, Color fill);

}  // namespace rw::look

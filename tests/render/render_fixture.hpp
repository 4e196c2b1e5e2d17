#pragma once
// A headless engine whose picture can be read pixel by pixel. The default camera shows
// 6 world units above and below the centre of a 1280 x 720 picture: 60 pixels a unit, the
// world origin at pixel (640, 360).
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/render/renderer.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool near(Rgb o, int tolerance = 12) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A pixel of an ARGB8888 or RGB24 surface.
inline Rgb pixelOf(SDL_Surface* s, int x, int y) {
  auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
  if (s->format->BytesPerPixel == 4) {
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
  }
  const uint8_t* p = row + x * 3;
  return {p[0], p[1], p[2]};
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().setDrawing(true);
  }
  // The picture of the frame drawn last.
  Rgb pixel(int x, int y) { return pixelOf(engine().renderer().offscreen(), x, y); }
  // Screen pixel of a world point under the default camera.
  static int px(float worldX) { return static_cast<int>(640 + worldX * 60); }
  static int py(float worldY) { return static_cast<int>(360 - worldY * 60); }

  // Loads `objectsJson` (the inside of "objects": [...]) under a plain camera and draws a frame.
  void scene(const std::string& objectsJson) {
    load(R"({"camera": {"sky": ["#204060", "#a0c0e0"]}, "objects": [)" + objectsJson + "]}");
    frames(1);
  }

};

}  // namespace rw::test

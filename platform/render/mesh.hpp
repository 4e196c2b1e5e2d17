#pragma once
// Shapes built on the CPU and drawn in one go: the tessellation behind draw.hpp and the world
// renderers. Coordinates are screen pixels, y down.
//
// Edges are soft (anti-aliased). Two back ends draw a mesh: for the headless picture, our own
// rasterizer (soft_raster.hpp) fills convex polygons and softens their edges per pixel; for a
// window, SDL_RenderGeometry draws triangles, and soft edges become a rim of vertices whose
// alpha is 0. A mesh picks its back end when cleared, from the current renderer.
#include <SDL.h>

#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/soft_raster.hpp"
#include "platform/render/stroke_point.hpp"

namespace rw {

class Texture;

class Mesh {
 public:
  static constexpr float kFeather = 1.0f;  // pixels over which an edge fades out

  Mesh() { clear(); }
  void clear();
  bool empty() const { return indices_.empty() && polygons_.empty(); }

  int vertex(Vec2 position, Color color, Vec2 uv = {});
  // Hard-edged triangles and convex quads over vertices made with vertex().
  void triangle(int a, int b, int c);
  void quad(int a, int b, int c, int d);

  // A filled outline (convex, or star-shaped about `centre`), in either winding. `colors` holds
  // one colour per outline point, or a single colour for all; the centre takes `centreColor`.
  // Colours must vary linearly (one colour, or a straight gradient). The edge fades from
  // `inset` pixels inside the outline to `outset` pixels outside it.
  // Returns a handle for occlude(), or -1.
  int fill(std::span<const Vec2> outline, Vec2 centre, std::span<const Color> colors, Color centreColor,
           float inset = kFeather * 0.5f, float outset = kFeather * 0.5f);
  // `front`, an opaque fill made after `back`, hides part of it: the rasterizer skips what is
  // covered (a sprite over its own shadow). Handles from fill(); -1 is ignored.
  void occlude(int back, int front);
  // Textured quad, corners in the order top-left, top-right, bottom-right, bottom-left of `uv`.
  void texturedQuad(const Vec2 corners[4], Color tint, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
  // A thick line with mitred or rounded joints; round caps on open lines. With `tile`, the
  // texture coordinate is split at every whole texture length so that it stays within 0..1
  // (SDL leaves coordinates outside that range undefined).
  void stroke(std::span<const StrokePoint> points, bool closed, bool tile = false);

  // Draws everything added so far (with `texture`, or plain colours) and empties the mesh.
  void draw(SDL_Renderer* renderer, Texture* texture);

 private:
  // A stroke's cross-section at one point.
  struct Section {
    Vec2 p;
    float core = 0, edge = 0;  // distances of the solid edge and the faded rim from the centre line
    Color color;
    float u = 0;
    Vec2 inCore[2], inEdge[2], outCore[2], outEdge[2];  // [0] on the +normal side, [1] on the other
    bool round = false;
    int outer = 0;  // side index of the round join's outer side
    float from = 0, sweep = 0;
  };
  void softTriangle(int a, int b, int c, uint32_t softEdges);
  void polygonOver(int first, int count, float inset, float outset);
  void fillRim(std::span<const Vec2> outline, Vec2 centre, std::span<const Color> colors, Color centreColor, float inset,
               float outset);
  void prepareStroke(std::span<const StrokePoint> points, bool& closed, bool tile);
  void sections(bool closed);
  void segments(bool closed, bool tile);
  void joinsAndCaps(bool closed);
  void arc(Vec2 centre, float core, float edge, float from, float sweep, Color color, Vec2 uvCentre, Vec2 uvRim);

  bool soft_ = false;  // drawn by our rasterizer into the headless picture
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;             // triangles, for SDL
  std::vector<int> polygonIndices_;      // polygons' vertices, for the rasterizer
  std::vector<soft::Polygon> polygons_;
  std::vector<StrokePoint> scratch_;
  std::vector<StrokePoint> split_;
  std::vector<Section> sections_;
};

}  // namespace rw

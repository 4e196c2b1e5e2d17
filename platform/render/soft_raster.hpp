#pragma once
// Shapes drawn straight into an ARGB8888 surface: the path for the headless off-screen
// picture. SDL's own software renderer makes a scratch surface for every blended triangle, and
// a frame of feathered vector shapes cost tens of milliseconds there; this one fills a convex
// polygon one span per row and works edge softness out per pixel, so a frame costs a few
// milliseconds and is the same byte for byte on every run.
//
// Pixels are sampled at their centres; a pixel on a hard edge shared by two polygons belongs to
// exactly one of them, so translucent meshes show no seams. A soft edge fades from `inset`
// pixels inside it to `outset` pixels outside it (anti-aliasing, shadows).
#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/core/math.hpp"

namespace rw {

class Texture;

namespace soft {

// A convex polygon over vertices[indices[first] .. indices[first + count - 1]], either winding.
// Colours and texture coordinates must vary linearly over it (true for any triangle). Edge k
// runs from vertex k to vertex k + 1; it is soft when bit k of softEdges is set, or for every
// edge when allSoft.
struct Polygon {
  int first = 0, count = 0;
  uint32_t softEdges = 0;
  bool allSoft = false;
  float inset = 0.5f, outset = 0.5f;
  // An opaque polygon of the same list, drawn later, that hides part of this one (a shape
  // over its own shadow): the part it covers fully is skipped. -1 for none.
  int occluder = -1;
};

// The rows a call draws: the picture's rows taken in blocks of `block`, every `step`-th block
// from block `first`, so that threads can draw one picture in blocks of their own (blocks
// rather than single rows, so that two threads do not fetch each other's memory). What a row
// gets never depends on which other rows are drawn.
struct Rows {
  int first = 0, step = 1, block = 1;
};

// Alpha-blends the polygons, in order, into `target` within `clip` (nullptr: the whole
// surface). Vertex colours multiply the texture when one is given. With `only`, pixels outside
// it are left as they are and those inside get exactly what a whole drawing gives them, so a
// part of a picture can be drawn again. A surface that needs no locking (SDL_MUSTLOCK) may be
// drawn by several threads at once in rows of their own.
void drawPolygons(SDL_Surface* target, const SDL_Rect* clip, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices, std::span<const Polygon> polygons, const Texture* texture,
                  const SDL_Rect* only = nullptr, Rows rows = {});

// A texture copied at its own size: `source` (within the texture) to `at`, tinted by `tint`,
// alpha-blended, only within `clip` (within the surface). The pixels are byte for byte those
// that SDL's software renderer (SDL 2.26) draws for the same SDL_RenderCopy, which
// isCopyAtOwnSize() says it is.
void copyTexture(SDL_Surface* target, const SDL_Rect& clip, const Texture& texture, SDL_Color tint,
                 const SDL_Rect& source, SDL_Point at, Rows rows = {});

// Whether SDL_RenderCopyF from `source` of a `width` x `height` texture to `dest` copies pixels
// one to one (SDL cuts `dest` to whole pixels): what copyTexture() can draw in its place.
bool isCopyAtOwnSize(int width, int height, const SDL_Rect& source, const SDL_FRect& dest, SDL_Point& at);

// Fills the surface (or only the part `only`) with a vertical gradient over its whole height,
// row by row (the sky).
void verticalGradient(SDL_Surface* target, Color top, Color bottom, const SDL_Rect* only = nullptr, Rows rows = {});

}  // namespace soft
}  // namespace rw

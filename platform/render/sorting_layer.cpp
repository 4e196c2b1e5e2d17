/*
 * Finds a layer by exact, case-sensitive match in the fixed list, its position becoming the index,
 * and joins the names for messages.
 */
#include "platform/render/sorting_layer.hpp"

namespace rw {

std::optional<SortingLayer> SortingLayer::named(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return SortingLayer(static_cast<int>(i));
  return std::nullopt;
}

std::string SortingLayer::listText() {
  std::string out;
  for (std::string_view n : kNames) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace rw

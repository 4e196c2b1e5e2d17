#pragma once
// Sorting layers: a fixed, ordered list. Renderers on a later layer are drawn over those on an
// earlier one, whatever their order numbers.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rw {

class SortingLayer {
 public:
  static constexpr std::array<std::string_view, 4> kNames = {"Background", "Default", "Foreground", "Effects"};

  constexpr SortingLayer() = default;
  // nullopt for a name not in the list.
  static std::optional<SortingLayer> named(std::string_view name);
  // "Background, Default, Foreground, Effects", for messages.
  static std::string listText();

  int index() const { return index_; }
  std::string_view name() const { return kNames[static_cast<size_t>(index_)]; }
  bool operator==(const SortingLayer&) const = default;

 private:
  explicit constexpr SortingLayer(int index) : index_(index) {}
  int index_ = 1;  // "Default"
};

}  // namespace rw

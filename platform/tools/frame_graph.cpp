/*
 * Keeps the latest frame times in a ring and draws them as stacked columns, oldest on the left,
 * above a list of medians. add overwrites the oldest entry once the ring is full; draw only reads
 * the ring, and fits its scale to the longest frame held.
 */
#include "platform/tools/frame_graph.hpp"

#include <imgui.h>

#include <algorithm>
#include <vector>

namespace rw {
namespace {

struct Part {
  const char* name;
  float FrameTimes::*ms;
  ImU32 colour;
};

// In stacking order, from the bottom of a column up.
constexpr Part kParts[] = {
    {"physics", &FrameTimes::physics, IM_COL32(90, 170, 255, 255)},
    {"behaviours", &FrameTimes::behaviours, IM_COL32(120, 220, 110, 255)},
    {"drawing", &FrameTimes::drawing, IM_COL32(250, 190, 70, 255)},
    {"GUI", &FrameTimes::gui, IM_COL32(235, 100, 200, 255)},
};

constexpr float kBudgetMs = 1000.0f / 60;

// Takes a copy because nth_element reorders it. For an even count it gives the upper middle value:
// 3 for {1, 2, 3, 10}.
float median(std::vector<float> values) {
  if (values.empty()) return 0;
  auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

}  // namespace

void FrameGraph::add(const FrameTimes& times) {
  ring_[next_] = times;
  next_ = (next_ + 1) % kFrames;
  count_ = std::min(count_ + 1, kFrames);
}

void FrameGraph::draw(bool& open) const {
  ImGui::SetNextWindowPos(ImVec2(400, 10), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Frame time (F3)", &open, ImGuiWindowFlags_AlwaysAutoResize)) {
    // Dear ImGui wants End even when Begin returned false.
    ImGui::End();
    return;
  }
  // The scale: 1/60 s at two thirds of the height, more when frames take longer.
  float top = kBudgetMs * 1.5f;
  for (size_t i = 0; i < count_; ++i) {
    const FrameTimes& t = ring_[i];
    top = std::max(top, t.physics + t.behaviours + t.drawing + t.gui);
  }
  const ImVec2 size(kFrames * 2.0f, 120);
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y), IM_COL32(20, 20, 28, 220));
  // The oldest frame: 0 until the ring has filled, then next_. Adding kFrames first keeps the
  // unsigned subtraction from going below zero.
  const size_t first = (next_ + kFrames - count_) % kFrames;
  for (size_t k = 0; k < count_; ++k) {
    const FrameTimes& t = ring_[(first + k) % kFrames];
    float x = origin.x + static_cast<float>(kFrames - count_ + k) * 2.0f, y = origin.y + size.y;
    for (const Part& part : kParts) {
      float h = t.*part.ms / top * size.y;
      list->AddRectFilled(ImVec2(x, y - h), ImVec2(x + 2, y), part.colour);
      y -= h;
    }
  }
  // With top at its least, 25 ms, the line sits 80 pixels above the bottom of the 120.
  float budgetY = origin.y + size.y - kBudgetMs / top * size.y;
  list->AddLine(ImVec2(origin.x, budgetY), ImVec2(origin.x + size.x, budgetY), IM_COL32(255, 255, 255, 140));
  // Drawing through the draw list does not move the layout cursor, so this reserves the graph's
  // space.
  ImGui::Dummy(size);
  ImGui::Text("top %.1f ms; the line is 1/60 s. Medians of the last %zu frames:", top, count_);
  for (const Part& part : kParts) {
    std::vector<float> values;
    for (size_t i = 0; i < count_; ++i) values.push_back(ring_[i].*part.ms);
    ImGui::ColorButton(part.name, ImGui::ColorConvertU32ToFloat4(part.colour), ImGuiColorEditFlags_NoTooltip, ImVec2(10, 10));
    ImGui::SameLine();
    ImGui::Text("%-10s %6.2f ms", part.name, median(std::move(values)));
  }
  ImGui::End();
}

}  // namespace rw

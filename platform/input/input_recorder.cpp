/*
 * Turns the pointer and back-key state of each frame into lines of script text, gathered in text_
 * until save writes them. capture belongs after Input::beginFrame, once per frame, since a second
 * call would repeat the press and release lines.
 */
#include "platform/input/input_recorder.hpp"

#include <charconv>
#include <fstream>

#include "platform/input/input.hpp"

namespace rw {

namespace {

// The shortest text that reads back as the same float, so a replay lands where the press did.
std::string number(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

}  // namespace

void InputRecorder::pointerEvent(long long frame, const char* verb, Vec2 screen) {
  std::string line = "at " + std::to_string(frame) + " ";
  if (inWorld_) {
    Vec3 world = screen_.screenToWorld(screen);
    line += std::string("w") + verb + " " + number(world.x) + " " + number(world.y);
  } else {
    // Flips y to a top-left origin: at height 600, a y of 100 is written as 500.
    line += std::string(verb) + " " + number(screen.x) + " " + number(screen_.height() - screen.y);
  }
  text_ += line + "\n";
  last_ = screen;
}

void InputRecorder::capture(long long frame, const Input& input) {
  const Vec2 at{input.mousePosition().x, input.mousePosition().y};
  if (input.buttonPressed()) {
    // Decided only at the press, so the moves and the release of one drag use the same coordinates
    // as its start.
    inWorld_ = !screen_.uiTakesPress(at);
    pointerEvent(frame, "down", at);
  } else if (input.buttonHeld() && last_ && (at.x != last_->x || at.y != last_->y)) {
    pointerEvent(frame, "move", at);
  }
  if (input.buttonReleased()) pointerEvent(frame, "up", at);
  if (input.backPressed()) text_ += "at " + std::to_string(frame) + " key back\n";
}

std::string InputRecorder::save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "# Recorded with --record: replay it with --input (frames at 1/60 s, world units on the world).\n" << text_;
  // Flushing first lets a failed write show in the stream state tested next.
  out.flush();
  if (!out) return "could not write the recording '" + file.string() + "'";
  return "";
}

}  // namespace rw

#pragma once
// Records what the player does as an input script (input_script.hpp), so that a level solved by
// hand in a window can be replayed with --input. A press that begins on the world is written in
// world units (wdown, wmove, wup: they land on the same spot at any window size and with any
// camera); a press that begins on a UI element is written in screen pixels (down, move, up). A
// held pointer that moves gives one move a frame; the back key gives `key back`.
//
// Frames are the run's own frame numbers; a recording run takes a fixed 1/60 s a frame as
// scripted runs do, so the replay sees each event in the same game state.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/math.hpp"

namespace rw {

class Input;

// What the recorder needs of the screen: its height (the script's pixels count from the top),
// where a pointer position lies in the world, and whether the UI takes a press there.
class RecordScreen {
 public:
  virtual ~RecordScreen() = default;
  virtual float height() const = 0;
  // `screen` in bottom-left pixels, as Input gives it.
  virtual Vec3 screenToWorld(Vec2 screen) const = 0;
  virtual bool uiTakesPress(Vec2 screen) const = 0;
};

class InputRecorder {
 public:
  explicit InputRecorder(const RecordScreen& screen) : screen_(screen) {}

  // Reads this frame's input (after the frame's input was taken) and notes what happened.
  void capture(long long frame, const Input& input);
  // The script so far.
  const std::string& text() const { return text_; }
  // Writes the script; "" or what went wrong.
  std::string save(const std::filesystem::path& file) const;

 private:
  void pointerEvent(long long frame, const char* verb, Vec2 screen);

  const RecordScreen& screen_;
  std::string text_;
  bool inWorld_ = false;       // the current press began on the world
  std::optional<Vec2> last_;   // where the last pointer event was written (bottom-left pixels)
};

}  // namespace rw

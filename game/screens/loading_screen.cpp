/*
 * Runs the loading display from a table, so the steps themselves hold no code for a particular
 * owner. hide() and the task walk the hidden and shown lists of the row that the constructor was
 * given, and part() turns each entry into its object.
 */
#include "game/screens/loading_screen.hpp"

#include <stdexcept>

#include "platform/loop/engine.hpp"
#include "platform/scene/scene_manager.hpp"

namespace rw::game {

const std::vector<LoadingScreenRow>& loadingScreenRows() {
  using P = LoadingPart;
  // Built on the first call and kept until the program ends, which lets each LoadingScreen hold a
  // plain pointer to its row.
  static const std::vector<LoadingScreenRow> rows = {
      // The main menu turns only its circle; its loading panel stays off.
      {.owner = "SplaceScreen",
       .panelField = "_loadingScreen",
       .captionField = "_loadingText",
       .shown = {P::Spinner},
       .hidden = {P::Panel, P::Caption},
       .progress = LoadProgress::dropped},
      {.owner = "LevelSelection"},
      {.owner = "Levelselected"},
      // The in-level controls hide their canvas screens themselves and set no caption.
      {.owner = "UIController",
       .panelField = "_loadingScreen",
       .spinnerField = "_circle",
       .captionField = "",
       .shown = {P::Panel},
       .hidden = {}},
      {.owner = "Button"},
      // The try-out scenes' owner (fade_a, fade_b).
      {.owner = "SceneChangeTryout"},
  };
  return rows;
}

const LoadingScreenRow& loadingScreenRow(std::string_view owner) {
  for (const LoadingScreenRow& row : loadingScreenRows())
    if (row.owner == owner) return row;
  throw std::out_of_range("no loading-screen row for '" + std::string(owner) + "'");
}

GameObject& LoadingScreen::part(LoadingPart which) {
  switch (which) {
    case LoadingPart::Panel: return *panel;
    case LoadingPart::Spinner: return *spinner;
    case LoadingPart::Caption: return caption->gameObject();
  }
  throw std::logic_error("unknown loading-screen part");
}

void LoadingScreen::hide() {
  // The caption is emptied but its object stays on, because the task only sets its text and would
  // not switch it on again.
  for (LoadingPart which : row_->hidden) {
    if (which == LoadingPart::Caption)
      caption->setText("");
    else
      part(which).setActive(false);
  }
}

void LoadingScreen::turnSpinner() {
  float frameTime = Engine::of(*spinner).time().deltaTime();
  spinner->transform().rotateLocal({0, 0, -trun * frameTime});
}

// The name is taken by value, so the coroutine keeps its own copy however late it is resumed.
Task LoadingScreen::DisplayLoadingScreen(std::string level) {
  for (LoadingPart which : row_->shown) part(which).setActive(true);
  turnSpinner();
  // A row with an empty captionField registers no caption field, so the reference must not be used
  // for it.
  if (!row_->captionField.empty()) caption->setText(std::string(kLoadingCaption));
  std::shared_ptr<AsyncLoad> load = Engine::of(*spinner).scenes().loadAsync(level);

  while (!load->isDone()) {
    // The cast cuts off the fraction: a progress of 0.5 gives 50.
    int percent = static_cast<int>(load->progress() * 100);
    if (row_->progress == LoadProgress::kept) loadProgress = percent;
    turnSpinner();
    co_await nextFrame();
  }
}

}  // namespace rw::game

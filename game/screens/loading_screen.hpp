#pragma once
// The loading screen: a timed task that switches on its owner's loading panel, turns a spinner
// and shows the caption "l O A        I N G" while the next scene loads in the background, one
// step per frame, until the engine switches to the new scene (which ends the owner and the
// task with it). The spinner turns by -trun x frame time degrees about its own z axis every
// step, so it stands still while the time scale is 0, but the steps go on.
//
// The screen controllers that change scene this way each carry one. What differs between
// them is a row of loadingScreenRows(): the names of their fields, which objects the task
// switches on, what is hidden before their first frame, and whether the progress is kept.
//
//   class LevelSelection : public Behaviour {
//     LoadingScreen loading{loadingScreenRow("LevelSelection")};
//     void start() override { loading.hide(); }
//     void OnClickLevel() { startTask(loading.DisplayLoadingScreen(levelName)); }
//   };
//   // at registration:
//   addLoadingScreenFields(type, &LevelSelection::loading, loadingScreenRow("LevelSelection"));
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/ui/ui_text.hpp"

namespace rw::game {

// Eight blanks between the A and the I.
inline constexpr std::string_view kLoadingCaption = "l O A        I N G";

enum class LoadingPart { Panel, Spinner, Caption };

// Whether the owner keeps the load's progress (loadProgress), or reads it and drops it.
enum class LoadProgress { kept, dropped };

// Defaults are those of most owners; a row says what differs.
struct LoadingScreenRow {
  std::string_view owner;
  std::string_view panelField = "background";  // the background or loading panel object
  std::string_view spinnerField = "circle";    // the circle that turns
  std::string_view captionField = "text1";     // the caption label; empty: the owner sets no caption
  // Switched on, in this order, when the task starts.
  std::vector<LoadingPart> shown = {LoadingPart::Panel, LoadingPart::Spinner};
  // Switched off (the caption emptied) before the first frame.
  std::vector<LoadingPart> hidden = {LoadingPart::Panel, LoadingPart::Spinner, LoadingPart::Caption};
  LoadProgress progress = LoadProgress::kept;
};

const std::vector<LoadingScreenRow>& loadingScreenRows();
// The row of an owner; throws std::out_of_range for a name the table does not hold.
const LoadingScreenRow& loadingScreenRow(std::string_view owner);

class LoadingScreen {
 public:
  explicit LoadingScreen(const LoadingScreenRow& row) : row_(&row) {}

  // Scene fields, registered under the row's names.
  Ref<GameObject> panel;
  Ref<GameObject> spinner;
  Ref<UIText> caption;

  const LoadingScreenRow& row() const { return *row_; }
  float spinnerSpeed() const { return trun; }
  // Percent of the load, 0 to 100, as of the task's last step (0 for owners that keep none).
  int progress() const { return loadProgress; }

  // Hides what the row hides, so that nothing shows until the task starts.
  void hide();
  // The task; start it on the owner with startTask. `level` names the scene to load.
  Task DisplayLoadingScreen(std::string level);

 private:
  GameObject& part(LoadingPart which);
  void turnSpinner();
  const LoadingScreenRow* row_;
  float trun = 10;  // degrees per second
  int loadProgress = 0;
};

// Registers the owner's loading-screen fields under the names of `row`.
template <class Owner>
void addLoadingScreenFields(TypeBuilder<Owner>& type, LoadingScreen Owner::*member, const LoadingScreenRow& row) {
  type.template field<Ref<GameObject>>(std::string(row.panelField),
                                       [member](Owner& o) -> Ref<GameObject>& { return (o.*member).panel; });
  type.template field<Ref<GameObject>>(std::string(row.spinnerField),
                                       [member](Owner& o) -> Ref<GameObject>& { return (o.*member).spinner; });
  if (!row.captionField.empty())
    type.template field<Ref<UIText>>(std::string(row.captionField),
                                     [member](Owner& o) -> Ref<UIText>& { return (o.*member).caption; });
}

}  // namespace rw::game

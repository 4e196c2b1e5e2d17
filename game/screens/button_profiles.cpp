/*
 * Holds the table of panel rows and looks a row up by name. The panel constructors use the lookup
 * for their default argument, so the names here must match the strings in button.hpp. Each row
 * lists its name, fields and operations, and beyond those just the settings that differ from the
 * defaults of ButtonPanelProfile.
 */
#include <stdexcept>

#include "game/screens/button.hpp"

namespace rw::game {

const std::vector<ButtonPanelProfile>& buttonPanelProfiles() {
  // Built on the first call and kept until the program ends, so references and pointers to a row
  // stay valid. The designated initialisers must follow the order in which the struct declares its
  // members.
  static const std::vector<ButtonPanelProfile> profiles = {
      {.name = "Button",
       .fields = {"scene", "myColor", "image1", "image2", "pausemanger", "audioon", "buton", "audio1",
                  "allAudioSources", "worldIndex", "levelIndex", "levelToLoad", "background", "text1", "circle"},
       .ops = {"replay1", "replay2", "pause", "nxtbtn", "nxtbtn1", "audio"}},
      {.name = "Button2",
       .fields = {"damageImage", "pausemanger", "flashSpeed", "flashColour", "damaged", "worldIndex", "levelIndex"},
       .ops = {"replay1", "replay2", "pause", "nxtbtn", "nxtbtn1"},
       .soundControls = false,
       .clickSounds = false,
       .loadingScreen = false,
       .backKey = PanelBackKey::Quit,
       .replay = PanelReplay::Reload,
       .next = PanelNext::UnlockToLevelScreen,
       .logsNext = false},
      {.name = "Button3",
       .fields = {"damageImage", "pausemanger", "flashSpeed", "flashColour", "damaged"},
       .ops = {"replay1", "pause", "nxtbtn"},
       .soundControls = false,
       .clickSounds = false,
       .loadingScreen = false,
       .keepsLevelName = false,
       .keepsPauseFlag = false,
       .backKey = PanelBackKey::Nothing,
       .replay = PanelReplay::Reload,
       .next = PanelNext::ToLevelScreen,
       .logsNext = false},
  };
  return profiles;
}

const ButtonPanelProfile& buttonPanelProfile(std::string_view name) {
  for (const ButtonPanelProfile& p : buttonPanelProfiles())
    if (p.name == name) return p;
  // The match is exact, case included: "button" ends here, "Button" does not.
  throw std::out_of_range("no button panel named '" + std::string(name) + "'");
}

}  // namespace rw::game

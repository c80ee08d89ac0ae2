#pragma once
// A short notice, in the player's language, when the saves need telling about: a damaged file
// was set aside (and what the game went on from), or progress cannot be saved. Each is shown
// once; the notice fades by itself and takes no touches.
namespace vf {
class Node;
}

class SaveNotice {
  public:
    SaveNotice() = delete;

    static constexpr int kZOrder = 1000;
    // The atlas map's name for the notices' atlas, loaded over whatever screen is up.
    static constexpr const char* kAtlases = "SaveNotice";
    static constexpr float kShownSeconds = 5.0f;

    // Adds every notice now due to `parent`, stacked below its visible top.
    static void showIfDue(vf::Node* parent);
    // Shows what is due on the running scene whenever a save fails ("save_failed").
    static void watchFailedSaves();
};

#pragma once
// One meteorite strike from start to end: a volley of one to six rocks, each down its own lane
// after a warning of a little over two seconds. The strike removes itself after its last rock.
#include "engine/core/Scene.h"
#include "game/enemies/FightLists.h"

#include <vector>

class MeteoroliteLayer : public vf::Layer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "MeteoroliteLayer";
    // Fills the six lanes: the inner boundaries of the visible width cut into seven.
    MeteoroliteLayer();
    ~MeteoroliteLayer() override;
    static vf::Ref<MeteoroliteLayer> create();

    // Sizes the volley by the distance flown and starts its rocks, at once or a second apart.
    void StartAndAutoCleanup(long distance);
    // One lane's warning and its rock; a timer call whose argument is not used.
    void StartOneMeteoroliteTransaction(float dt);
    void PlayMeteoroliteLauchEffect();
    // One rock has finished its fall; the last one ends the strike.
    void OneMeteoroliteTransactionEnd();
    // Every rock of this strike in launch order, fallen ones included, until the strike ends.
    MeteoroliteList* GetMeteorolitesVector() { return &meteorolites_; }

    const std::vector<float>& getLanes() const { return lanes_; }
    int getPendingCount() const { return pendingCount_; }

    // How long a lane is marked before its rock starts to fall.
    static constexpr float kFallDelay = 2.1f;

  private:
    // x of the lanes this strike has not used yet.
    std::vector<float> lanes_;
    MeteoroliteList meteorolites_;
    // Rocks whose fall has not finished yet.
    int pendingCount_ = 0;
};

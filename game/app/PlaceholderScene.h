#pragma once
// TEMPORARY: an empty scene standing in for a screen that is not built yet (the home scene,
// the game scene). SceneFactory hands it out until the real screen lands.
#include "engine/core/Scene.h"

#include <string>

class PlaceholderScene : public vf::Scene {
  public:
    // `standsFor` is the class name of the screen it replaces, e.g. "HomeScene".
    static vf::Ref<PlaceholderScene> create(const std::string& standsFor);
    const std::string& getStandsFor() const { return standsFor_; }

  private:
    std::string standsFor_;
};

#pragma once
// The one place that decides which scene class the screens lead to, so that a screen landing
// later is wired in here alone. Declared here, below every screen, and defined at the top of
// the game (game/app/SceneFactory.cpp), so a screen can lead to any other without including it.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// A new home scene (the launch splash and the menus go there).
vf::Ref<vf::Scene> createHomeScene();
// A new loading scene (START on the home scene and on the hangar go there).
vf::Ref<vf::Scene> createLoadingScene();
// A new game scene (the loading scene goes there); the home scene when the round cannot be
// built.
vf::Ref<vf::Scene> createGameScene();
// From now on a menu screen in front when the window takes another shape (a phone turned, a
// window resized) is built again for the new shape at once: the home screen and the hangar,
// only with nothing over them, so no panel, guide or round loses what it holds. The others
// are drawn in the largest part of the new shape they fill until the next screen.
void buildMenusAgainForNewShapes();

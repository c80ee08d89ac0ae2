/*
 * Makes an empty scene that remembers and logs which screen it stands for.
 */
#include "game/app/PlaceholderScene.h"

#include "engine/services/Log.h"

vf::Ref<PlaceholderScene> PlaceholderScene::create(const std::string& standsFor) {
    auto scene = vf::make<PlaceholderScene>();
    scene->standsFor_ = standsFor;
    vf::logDebug("placeholder scene standing in for %s", standsFor.c_str());
    return scene;
}

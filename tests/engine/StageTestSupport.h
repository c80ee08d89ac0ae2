#pragma once
// A bare stage for engine tests: a running empty scene and a frame stepper.
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

#include <gtest/gtest.h>

namespace vf::test {

class StageTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    void SetUp() override {
        Stage::instance().reset();
        Stage::instance().setFrameSize({768, 1136});
        scene = Scene::create();
        Stage::instance().runWithScene(scene);
        step();
    }
    void TearDown() override {
        scene.reset();
        Stage::instance().reset();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Stage::instance().frame(kFrame);
    }
    Ref<Node> addNode() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
    Ref<Scene> scene;
};

} // namespace vf::test

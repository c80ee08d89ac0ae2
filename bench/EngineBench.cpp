// The engine's cost per frame: a scene of 500 sprites each running one action, stepped with and
// without drawing. Numbers are measured here and printed; no test asserts on time.
#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/core/DrawList.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace vf;

// Fills the one shared Stage with moving sprites and empties it again when destroyed. Two of these
// must not be alive together, since each resets the same stage.
struct SpriteScene {
    explicit SpriteScene(int count) {
        Stage& stage = Stage::instance();
        stage.reset();
        stage.setFrameSize({768, 1136});
        std::vector<uint8_t> pixels(64 * 64 * 4, 200);
        Ref<Texture> tex = Texture::fromPixels("bench.png", 64, 64, std::move(pixels));
        Ref<SpriteFrame> frame = SpriteFrame::create("bench", tex, Rect(0, 0, 32, 32));
        scene = Scene::create();
        for (int i = 0; i < count; ++i) {
            auto s = Sprite::createWithSpriteFrame(frame.get());
            // Rows of 25: sprite 26 is at (30, 55). With 500 sprites the last is at (720, 1045),
            // so all start inside the 768x1136 frame.
            s->setPosition(float(i % 25) * 30, float(i / 25) * 55);
            // Durations run from 1.0 to 1.6 seconds, so the sprites do not all change direction in
            // the same frame.
            const float d = 1.0f + float(i % 7) * 0.1f;
            // The two moves cancel out, so the sprites stay near their start however many
            // iterations are run.
            s->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(d, {0, -40}), MoveBy::create(d, {0, 40})})));
            scene->addChild(s);
        }
        stage.runWithScene(scene);
        // One frame before timing starts keeps first-frame work out of the results.
        stage.frame(1.0f / 60);
    }
    ~SpriteScene() {
        // Lets go of this reference first, so that the reset below works on a scene no longer held
        // here.
        scene.reset();
        Stage::instance().reset();
    }
    Ref<Scene> scene;
};

// The baseline: what the next benchmark takes beyond this is the cost of building the draw list.
void BM_Frame500SpritesNoDrawing(benchmark::State& state) {
    SpriteScene s(500);
    for (auto _ : state) Stage::instance().frame(1.0f / 60);
    state.SetLabel("update + actions + timers");
}
BENCHMARK(BM_Frame500SpritesNoDrawing)->Unit(benchmark::kMicrosecond);

void BM_Frame500SpritesDrawList(benchmark::State& state) {
    SpriteScene s(500);
    // Reused by all iterations instead of being constructed inside the timed loop.
    DrawList list;
    for (auto _ : state) {
        Stage::instance().frame(1.0f / 60);
        Stage::instance().render(list);
        // Marks the result as used, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetLabel("frame + walking the tree into a draw list");
}
BENCHMARK(BM_Frame500SpritesDrawList)->Unit(benchmark::kMicrosecond);

void BM_Frame500SpritesSoftwareRender(benchmark::State& state) {
    SpriteScene s(500);
    DrawList list;
    SoftwareRenderer renderer;
    for (auto _ : state) {
        Stage::instance().frame(1.0f / 60);
        Stage::instance().render(list);
        auto image = renderer.render(list, Stage::instance());
        benchmark::DoNotOptimize(image);
    }
    state.SetLabel("frame + software rendering at 768x1136");
}
BENCHMARK(BM_Frame500SpritesSoftwareRender)->Unit(benchmark::kMillisecond);

} // namespace

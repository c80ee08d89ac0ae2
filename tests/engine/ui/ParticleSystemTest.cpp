#include "engine/ui/ParticleSystem.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/Plist.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>

namespace vf::test {
namespace {

class ParticleSystemTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        saved = FileSystem::instance().searchPaths();
        FileSystem::instance().setSearchPaths({VF_TEST_FIXTURES});
        randomSeed(7);
    }
    void TearDown() override {
        FileSystem::instance().setSearchPaths(saved);
        UiTest::TearDown();
    }
    // A system of a white pixel described by `xml`, in the scene.
    Ref<ParticleSystem> addSystem(const std::string& xml) {
        auto texture = Texture::fromPixels("particle-test.png", 1, 1, std::vector<uint8_t>(4, 255));
        auto dict = parsePlist(xml);
        auto system = make<ParticleSystem>();
        EXPECT_TRUE(dict && system->initWithDictionary(*dict, texture)) << xml;
        scene->addChild(system);
        return system;
    }
    std::vector<std::string> saved;
};

TEST_F(ParticleSystemTest, a_burst_emits_ends_and_removes_itself) {
    auto burst = ParticleSystem::create("ui/burst.plist");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->getTotalParticles(), 10u);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.2f);
    ASSERT_TRUE(burst->getTexture());
    EXPECT_EQ(burst->getTexture()->name(), "ui/dot.png");
    burst->setPosition(300, 400);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);

    size_t most = 0;
    // Twelve steps of 1/60 s make 0.2 s, just the duration of the burst. The highest count is
    // tracked on the way because a count at one moment could miss the peak.
    for (int i = 0; i < 12; ++i) {
        step();
        most = std::max(most, burst->getParticleCount());
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 10u);
    EXPECT_FALSE(burst->isActive()); // 0.2 s of emission are over

    // Particles start at the emitter (within its spread) and head up.
    const DrawList list = render();
    ASSERT_GT(list.quadCount(), 0u);
    EXPECT_EQ(list.commands()[0].texture, burst->getTexture());
    const Coverage c = coverage(list.vertices());
    EXPECT_GT(c.bounds.getMaxY(), 400);
    // Particles on both sides of x = 300 show that the emitter's position is used and that they
    // spread around it.
    EXPECT_LT(c.bounds.getMinX(), 300);
    EXPECT_GT(c.bounds.getMaxX(), 300);

    step(60); // every particle lives 0.6 s at most
    // The test's own reference keeps the system alive after it has left the scene, so it can still
    // be asked for its count and parent.
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, missing_files_give_no_system_and_one_log_line) {
    LogCapture log;
    EXPECT_EQ(ParticleSystem::create("ui/absent.plist"), nullptr);
    // The second request for the same missing file must fail again without another log line, or an
    // effect started often would flood the log.
    EXPECT_EQ(ParticleSystem::create("ui/absent.plist"), nullptr);
    EXPECT_EQ(log.count("ui/absent.plist"), 1u);
    // Here the property list is found but its picture is not, so the log line names the picture.
    EXPECT_EQ(ParticleSystem::create("ui/no_texture.plist"), nullptr);
    EXPECT_EQ(log.count("absent.png"), 1u);
}

TEST_F(ParticleSystemTest, particle_counts_from_the_file_are_held_to_sane_values) {
    auto texture = Texture::fromPixels("particle-test.png", 1, 1, std::vector<uint8_t>(4, 255));
    struct Case {
        const char* count;
        size_t expected;
        size_t warnings;
    };
    for (const Case& c : {Case{"1e30", ParticleSystem::kParticleLimit, 1}, Case{"-5", 0, 0},
                          Case{"nan", 0, 0}, Case{"250", 250, 0}, Case{"2000", ParticleSystem::kParticleLimit, 0},
                          Case{"2001", ParticleSystem::kParticleLimit, 1}}) {
        SCOPED_TRACE(c.count);
        auto xml = std::string("<plist><dict><key>maxParticles</key><real>") + c.count +
                   "</real></dict></plist>";
        auto dict = parsePlist(xml);
        ASSERT_TRUE(dict);
        LogCapture log;
        auto system = make<ParticleSystem>();
        ASSERT_TRUE(system->initWithDictionary(*dict, texture));
        EXPECT_EQ(system->getTotalParticles(), c.expected);
        EXPECT_EQ(log.count("maxParticles"), c.warnings);
    }
}

TEST_F(ParticleSystemTest, extreme_values_from_the_file_neither_hang_nor_spread) {
    // A lifespan this short asks for births faster than the counter can count down; a NaN or
    // an infinity would have stalled births or reached every vertex.
    auto texture = Texture::fromPixels("particle-test.png", 1, 1, std::vector<uint8_t>(4, 255));
    // 1e300 is a finite double but lies beyond the range of a float, so it turns into an infinity
    // if it is narrowed unchecked. The other values bring in NaN and both infinities directly.
    auto dict = parsePlist("<plist><dict><key>maxParticles</key><integer>500</integer>"
                           "<key>particleLifespan</key><real>1e-30</real>"
                           "<key>particleLifespanVariance</key><real>nan</real>"
                           "<key>speed</key><real>inf</real><key>startParticleSize</key><real>1e300</real>"
                           "<key>gravityy</key><real>-inf</real></dict></plist>");
    ASSERT_TRUE(dict);
    auto system = make<ParticleSystem>();
    // Bad numbers must not make loading fail; they are dealt with one by one and the system still
    // starts.
    ASSERT_TRUE(system->initWithDictionary(*dict, texture));
    system->setPosition(300, 400);
    scene->addChild(system);
    step(3);
    EXPECT_LE(system->getParticleCount(), 500u);
    const DrawList list = render();
    // isfinite is false for NaN as well as for either infinity, so one check per coordinate covers
    // them.
    for (const Vertex& v : list.vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

// The pool fills to its size and never past it: with lives longer than the mean, births wait
// for room.
TEST_F(ParticleSystemTest, the_pool_fills_to_its_size_and_no_further) {
    auto system = addSystem("<plist><dict><key>maxParticles</key><integer>40</integer>"
                            "<key>particleLifespan</key><real>1</real><key>particleLifespanVariance</key><real>0.9</real><key>startParticleSize</key>"
                            "<real>4</real></dict></plist>");
    size_t most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        step();
        most = std::max(most, system->getParticleCount());
    }
    EXPECT_EQ(most, 40u);
}

// A frame between two steps draws each particle part way along its last step (its move, size
// and colour are linear in time); one born in that step has no place before it and is drawn as
// it is, and a system that sat the step out (paused) is drawn as it stands.
TEST_F(ParticleSystemTest, particles_are_drawn_part_way_along_the_last_step_and_newborns_where_they_are) {
    // Straight up at 600 units a second, growing by 60 a second, one birth a second.
    auto system = addSystem("<plist><dict><key>maxParticles</key><integer>2</integer>"
                            "<key>particleLifespan</key><real>2</real><key>angle</key><real>90</real>"
                            "<key>speed</key><real>600</real><key>startParticleSize</key><real>10</real>"
                            "<key>finishParticleSize</key><real>130</real></dict></plist>");
    // Quad corners as the draw list holds them: (x - h, y - h) first, then (x + h, y - h).
    const auto drawn = [&](float blend) {
        DrawList out;
        Stage::instance().render(out, blend);
        std::vector<std::pair<float, float>> centreAndSize; // y of the centre, size
        const auto& v = out.vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            centreAndSize.push_back({(v[i].y + v[i + 2].y) / 2, v[i + 1].x - v[i].x});
        return centreAndSize;
    };
    while (system->getParticleCount() == 0) step();
    // Born in the step just run: drawn as it is at any blend.
    EXPECT_EQ(drawn(0.5f), drawn(1));
    step();
    const auto whole = drawn(1), half = drawn(0.5f);
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_EQ(half.size(), 1u);
    EXPECT_NEAR(whole[0].first - half[0].first, 600.0f / 60 / 2, 1e-3); // half a step's rise
    EXPECT_NEAR(whole[0].second - half[0].second, 60.0f / 60 / 2, 1e-3); // half a step's growth
    system->pause();
    step();
    EXPECT_EQ(drawn(0.5f), drawn(1)) << "sat the step out";
}

// What the asset check reports is what the loader above refuses, clamps or replaces.
TEST(ParticleProblemsTest, each_value_the_engine_would_refuse_clamp_or_replace_is_named) {
    const std::string texture = "<key>textureFileName</key><string>p.png</string>";
    const struct {
        std::string entries;
        const char* problem; // nullptr: plays as written
    } cases[] = {
        {texture + "<key>maxParticles</key><integer>2000</integer>", nullptr},
        {texture + "<key>maxParticles</key><integer>2001</integer>", "maxParticles 2001 is more than 2000"},
        {texture + "<key>maxParticles</key><integer>1</integer>", nullptr},
        {texture + "<key>maxParticles</key><real>0.5</real>", "maxParticles is not at least 1"},
        {texture + "<key>maxParticles</key><real>nan</real>", "maxParticles is not a finite number"},
        {"<key>maxParticles</key><integer>5</integer>", "names no texture"},
        {texture + "<key>maxParticles</key><integer>5</integer><key>speed</key><real>inf</real>",
         "speed is not a finite number"},
        {texture + "<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>0</real>",
         "no particle ever lives"},
        {texture + "<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>-1</real>"
                   "<key>particleLifespanVariance</key><real>2</real>",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        auto dict = parsePlist("<plist><dict>" + c.entries + "</dict></plist>");
        ASSERT_TRUE(dict);
        const std::vector<std::string> problems = ParticleSystem::problemsOf(*dict);
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
    }
}

} // namespace
} // namespace vf::test

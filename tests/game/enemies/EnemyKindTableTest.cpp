// The kinds' table against the rest of the house: every enum value has one row, and the
// pictures the rows name are the ones the asset generator draws into the enemies atlas and the
// asset manifest asks for. A kind added to one and not the other fails here.
#include "game/enemies/EnemyKindTable.h"
#include "game/app/AssetManifest.h"
#include "tests/support/SourceAtlasMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

const char* const kEnemyAtlas = "Images/GameScene/enemies.plist";

std::set<std::string> tablePictures() {
    std::set<std::string> out;
    for (const EnemyKind& kind : allEnemyKinds()) {
        out.insert(kind.frameName());
        out.insert(kind.shadowFrameName());
    }
    return out;
}

// The plane frames the generator put into the enemies atlas (its life bar frames left out).
std::set<std::string> generatedPlanes() {
    std::ifstream in(std::filesystem::path(VF_SOURCE_DIR) / "assets" / kEnemyAtlas,
                     std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::regex key(R"(<key>(enemy_[A-Za-z0-9_]+\.png)</key>)");
    std::set<std::string> out;
    for (std::sregex_iterator m(text.begin(), text.end(), key), end; m != end; ++m)
        if ((*m)[1].str().rfind("enemy_life_", 0) != 0) out.insert((*m)[1].str());
    return out;
}

} // namespace

TEST(EnemyKindTableTest, every_enemy_type_has_exactly_one_row_in_enum_order) {
    const std::vector<EnemyKind>& kinds = allEnemyKinds();
    ASSERT_EQ(kinds.size(), 22u);
    for (int type = EnemyTypeMoney; type <= EnemyTypeRand4; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(kinds[size_t(type - EnemyTypeMoney)].type, type);
        ASSERT_NE(findEnemyKind(EnemyType(type)), nullptr);
        EXPECT_EQ(findEnemyKind(EnemyType(type))->type, type);
    }
    EXPECT_EQ(findEnemyKind(EnemyType(EnemyTypeMoney - 1)), nullptr);
    EXPECT_EQ(findEnemyKind(EnemyType(EnemyTypeRand4 + 1)), nullptr);
}

TEST(EnemyKindTableTest, the_generator_draws_exactly_the_pictures_the_kinds_wear) {
    const std::set<std::string> generated = generatedPlanes();
    ASSERT_FALSE(generated.empty()) << "no plane frames in " << kEnemyAtlas;
    EXPECT_EQ(generated, tablePictures());
}

TEST(EnemyKindTableTest, the_manifest_asks_for_every_kind_picture_from_the_enemies_atlas) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "cn" : "en");
        std::set<std::string> asked;
        for (const AssetManifest::AtlasFrame& f : AssetManifest::frames(sourceAtlasMap(), chinese)) {
            if (std::find(f.atlases.begin(), f.atlases.end(), kEnemyAtlas) != f.atlases.end())
                asked.insert(f.frame);
        }
        for (const std::string& picture : tablePictures())
            EXPECT_TRUE(asked.count(picture)) << picture;
    }
}

/*
 * Fills a run report with known values and looks for pieces of the JSON made from it. The pieces
 * are searched one by one, so the test fixes how keys and values are spelled but not the order of
 * the top-level keys.
 */
#include "game/harness/Report.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportTest, json_carries_every_key_and_escapes_names) {
    RunReport r;
    r.seed = 11;
    r.simSeconds = 2;
    r.frames = 120;
    r.windowWidth = 1280;
    r.windowHeight = 720;
    r.rounds.push_back({4200, 3100, 37, 1, 3, false});
    r.screens = {"HomeScene", "SlotLayer"};
    r.missingAssets = {"odd\"name.png"};
    // Comes out as 16 hex digits, so 0xabc gets thirteen leading zeros.
    r.stateHash = 0xabc;
    r.coinBalance = 4888;
    const std::string j = r.toJson();
    for (const char* key : {"\"seed\":11", "\"sim_seconds\":2.000", "\"frames\":120", "\"wall_seconds\":", "\"window\":{\"width\":1280,\"height\":720}",
                            "\"rounds\":[{\"distance\":4200,\"points\":3100,\"coins\":37,\"crashes\":1,\"fighter\":3",
                            "\"screens\":[\"HomeScene\",\"SlotLayer\"]", "\"missing_assets\":[\"odd\\\"name.png\"]",
                            "\"state_hash\":\"0000000000000abc\"", "\"coin_balance\":4888"})
        EXPECT_NE(j.find(key), std::string::npos) << key << " in " << j;
}

} // namespace

// The fuzz targets' own functions over a small committed corpus (tests/reliability/corpus/
// <target>/: inputs the fuzzers found, each a path they had not taken) and the real files they
// are seeded with, so the properties the fuzzers check hold in every build, without libFuzzer.
#include "engine/services/Log.h"
#include "fuzz/AtlasTarget.h"
#include "fuzz/PlistTarget.h"
#include "fuzz/StoreFileTarget.h"
#include "fuzz/StoreOpsTarget.h"
#include "fuzz/TapeTarget.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Target = std::function<vf::fuzz::Problem(const uint8_t*, size_t)>;

// An error opening the folder goes into `ec` instead of being thrown, and the list comes back
// empty, so callers that need input check for that themselves.
std::vector<std::string> filesIn(const std::string& folder, const std::string& extension = "") {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
            files.push_back(entry.path().string());
    // Directory iteration has no fixed order; sorting makes each run take the inputs in the same
    // one.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> corpus(const std::string& target) {
    return filesIn(std::string(VF_SOURCE_DIR) + "/tests/reliability/corpus/" + target);
}

// A target answers with an empty Problem when its properties held. The check is an EXPECT, so one
// bad input is reported with its path and the remaining ones still run.
void runOver(const std::vector<std::string>& inputs, const Target& target) {
    vf::LogCapture quiet;
    for (const std::string& path : inputs) {
        const std::string bytes = vf::test::readAll(path);
        const vf::fuzz::Problem problem = target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(problem, "") << path;
    }
}

// The list is chosen by extension alone, so property lists that are not atlases also reach the
// atlas target, which has to hold its properties on them too.
std::vector<std::string> realPropertyLists() {
    std::vector<std::string> files = filesIn(VF_SOURCE_ASSETS, ".plist");
    for (const std::string& f : filesIn(VF_TEST_FIXTURES, ".plist"))
        files.push_back(f);
    return files;
}

TEST(FuzzCorpusTest, property_list_reader_keeps_its_properties_on_the_corpus_and_the_game_files) {
    const std::vector<std::string> found = corpus("plist");
    // Without this check a missing or misplaced corpus folder would give no inputs and the test
    // would pass without running anything.
    ASSERT_FALSE(found.empty());
    runOver(found, vf::fuzz::plistTarget);
    runOver(realPropertyLists(), vf::fuzz::plistTarget);
}

TEST(FuzzCorpusTest, atlas_loading_keeps_its_properties_on_the_corpus_and_the_game_atlases) {
    vf::fuzz::AtlasHarness harness(VF_SOURCE_ASSETS);
    ASSERT_TRUE(harness.ready());
    // The lambda holds the harness by reference, so one harness serves every input of both runs
    // and must outlive `target`.
    const Target target = [&](const uint8_t* d, size_t n) { return harness.run(d, n); };
    const std::vector<std::string> found = corpus("atlas");
    ASSERT_FALSE(found.empty());
    runOver(found, target);
    runOver(realPropertyLists(), target);
}

TEST(FuzzCorpusTest, store_reader_gives_back_what_its_writer_wrote_on_the_corpus_and_the_saves) {
    const std::vector<std::string> found = corpus("store_file");
    ASSERT_FALSE(found.empty());
    runOver(found, vf::fuzz::storeFileTarget);
    // Only the corpus list is asserted to be non-empty; this second list adds whatever regular
    // files the fixture folder holds, at any depth.
    runOver(filesIn(std::string(VF_TEST_FIXTURES) + "/store"), vf::fuzz::storeFileTarget);
}

TEST(FuzzCorpusTest, store_operations_with_failing_flushes_keep_their_properties_on_the_corpus) {
    const std::vector<std::string> found = corpus("store_ops");
    ASSERT_FALSE(found.empty());
    runOver(found, vf::fuzz::storeOpsTarget);
}

TEST(FuzzCorpusTest, tape_reader_keeps_its_properties_on_the_corpus_and_the_committed_tapes) {
    const std::vector<std::string> found = corpus("tape");
    ASSERT_FALSE(found.empty());
    runOver(found, vf::fuzz::tapeTarget);
    runOver(filesIn(std::string(VF_SOURCE_DIR) + "/tests/tapes", ".tape"), vf::fuzz::tapeTarget);
}

} // namespace

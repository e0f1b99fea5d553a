// Replays every finding of the fuzz targets, and the examples they start from, through the
// checks the targets make.
#include "DiagramExercise.h"
#include "ModelFixture.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Archive.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace norvane::test {
namespace {

using FuzzFindingsTest = ModelFixture;

// Opens in binary mode so the bytes reach the loader exactly as stored, and copies the whole
// stream buffer into one string.
std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(FuzzFindingsTest, EveryFindingLoadsSoundlyOrIsRejected)
{
    std::vector<std::filesystem::path> files;
    for (const char *dir : {NORVANE_TEST_DATA "/fuzz", NORVANE_EXAMPLES}) {
        for (const auto &entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() == ".erd")
                files.push_back(entry.path());
        }
    }
    // Guards against a missing or empty data set, which would let the loop pass without checking
    // anything.
    ASSERT_GT(files.size(), 2u);
    for (const auto &path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string bytes = ReadFile(path);
        // Each load starts from the same object identifier counter, so a file's outcome does not
        // depend on the files loaded before it.
        ResetNextObjectId(0);
        std::unique_ptr<NorvaneDoc> doc;
        try {
            doc = LoadDiagram(bytes);
        } catch (const ArchiveError &) {
            // A file the archive rejects passes; only a file that loads must pass every check.
            continue;
        }
        EXPECT_EQ(fuzz::LostRecords(bytes, *doc), "");
        EXPECT_EQ(fuzz::OffThePlane(*doc), "");
        EXPECT_EQ(fuzz::BrokenReferences(*doc), "");
        EXPECT_EQ(fuzz::UnstableStore(*doc), "");
        EXPECT_EQ(fuzz::UseFaults(*doc), "");
        // The placement and store checks run again after the use and edit exercises, so those
        // exercises must leave the diagram as sound as they found it.
        EXPECT_EQ(fuzz::OffThePlane(*doc), "");
        EXPECT_EQ(fuzz::UnstableStore(*doc), "");
        EXPECT_EQ(fuzz::EditFaults(*doc), "");
        EXPECT_EQ(fuzz::UnstableStore(*doc), "");
        EXPECT_EQ(fuzz::DeletionFaults(*doc), "");
    }
}

} // namespace
} // namespace norvane::test

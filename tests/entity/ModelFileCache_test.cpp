// The held files of a job's update must give exactly what the entity file operations give on a file
// rewritten after every change: the same lookups along the way and the same bytes at the end.
#include "entity/ModelFileCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/EntityParser.h"
#include "entity/EntityFile.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// Pieces of entity files, ordinary and odd: quotes in ids, keywords in names and table rows, an entity
// that never closes, a NUL byte, bare LF line ends, no line end at the end of the file.
const std::vector<std::string> kLines = {
    "FLBO id 'A' st 0 ty 1 q_ dw 0 2.5 0 flbo",
    "FLBO id 'B' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 1 <\r\ntble flbo",
    "FLBO id 'C' ci 'N1' flbo",
    "FLBO id 'A' nm 'second A' flbo",
    "D2PT id 'A' ty 0 h_ wd 0 1 0 d2pt",
    "D2PT id 'P' ci 'A' ty 1 q_ dt 1 0 0\nTBLE\n'2005/01/01;00:00:00' 2 <\ntble d2pt",
    "* FLBO id 'A' a comment flbo",
    "  FLBO id 'D' nm 'FLBO flbo' ci 'C' flbo",
    "FLBO nm 'no id' flbo",
    "FLBO id 'E' ty 0\r\n h_ wd 0 3 0 flbo",
    "FLBO id 'open' ty 0",
    std::string("binary\0", 7),
};
// Ids the files never hold ("new"), one with a quote inside it, and the empty id.
const std::vector<std::string> kIds = {"A", "B", "C", "D", "E", "P", "new", "B'1", ""};
// The '$' is replaced by the picked id. The bodies include one without an id, one holding its
// closing word, one holding another entity's text, one with a table placeholder and one with a
// full table.
const std::vector<std::string> kBodies = {
    "id '$' ty 1 q_ dw 0 .5 0",
    "id '$' ci 'C' st 0",
    "id 'other' ty 0",
    "nm 'no id at all'",
    "id '$' nm 'closes early' flbo ty 0",
    "id '$' ty 0\r\nD2PT id 'A' inside d2pt",
    "id '$' ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n??tble",
    "id '$' ty 1\r\nTBLE\r\n'2005/01/01;00:00:00' 1 <\r\ntble",
};
// Ordinary rows; a comment with LF ends and keyword text among the rows; and an empty PRN, which
// gives no rows.
const std::vector<std::string> kPrnTexts = {
    "'2005/01/01;00:00:00' 3.5 <\r\n'2005/01/02;00:00:00' 4 <\r\n",
    "* comment\n'2005/01/01;00:00:00' 1 <\ntble flbo\nFLBO id 'A' row d2pt\n",
    "",
};

// Draws an index from 0 to size-1, so the list must not be empty.
std::string Pick(std::mt19937& random, const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// Up to six pieces, with LF ends in about a quarter of files. The final line end is dropped in a
// quarter of them, which needs a non-empty text.
std::string RandomFile(std::mt19937& random) {
    const std::string lineEnd = random() % 4 == 0 ? "\n" : "\r\n";
    std::string text;
    const int lines = static_cast<int>(random() % 7);
    for (int i = 0; i < lines; ++i) {
        text += Pick(random, kLines) + lineEnd;
    }
    if (!text.empty() && random() % 4 == 0) {
        text.resize(text.size() - lineEnd.size());
    }
    // Saved by another program with a byte-order mark.
    return random() % 5 == 0 ? "\xEF\xBB\xBF" + text : text;
}

// Only the first '$' is replaced; a body without one keeps its own id, which may differ from the
// id asked for.
std::string WithId(std::string body, const std::string& id) {
    if (const std::size_t at = body.find('$'); at != std::string::npos) {
        body.replace(at, 1, id);
    }
    return body;
}

// dir is declared first so the path members below can call dir.file during initialisation.
class ModelFileCacheTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string onDisk = dir.file("direct.dat");
    std::string held = dir.file("held.dat");
    std::string prn = dir.file("table.prn");
    std::string network = dir.file("network.cn");
};

// Each seed writes the same start text to two files and runs twelve random steps. Every step goes
// once through the cache on held and once straight through EntityFile on onDisk, and the results
// must match. The cache writes nothing before Flush, so its answers must already include its
// pending changes.
TEST_F(ModelFileCacheTest, GivesWhatTheFileOperationsGiveAfterEveryChange) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        const std::string start = RandomFile(random);
        test::WriteFile(onDisk, start);
        test::WriteFile(held, start);
        ModelFileCache files;
        for (int step = 0; step < 12; ++step) {
            const std::string keyword = random() % 3 == 0 ? "D2PT" : "FLBO";
            const std::string id = Pick(random, kIds);
            const std::string body = WithId(Pick(random, kBodies), id);
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // Replace, replace with a PRN table, an attribute search, or the two lookups plus the
            // held size.
            switch (random() % 4) {
                case 0:
                    ASSERT_EQ(files.ReplaceEntity(held, keyword, id, body),
                              EntityFile::ReplaceEntity(onDisk, keyword, id, body))
                        << where;
                    break;
                case 1:
                    test::WriteFile(prn, Pick(random, kPrnTexts));
                    ASSERT_EQ(files.ReplaceEntityWithTable(held, keyword, id, body, prn),
                              EntityFile::ReplaceEntityWithTable(onDisk, keyword, id, body, prn))
                        << where;
                    break;
                case 2: {
                    const std::string value = Pick(random, kIds);
                    bool ok = false;
                    bool found = false;
                    // Expected: whether any entity of the keyword has ci equal to the value in the
                    // directly rewritten file.
                    for (const std::string& entity : EntityFile::ReadAllEntities(onDisk, keyword, ok)) {
                        found = found || EntityParser::GetAttributeValue(entity, "ci") == value;
                    }
                    ASSERT_EQ(files.HasAttributeValue(held, keyword, "ci", value), found) << where;
                    break;
                }
                default:
                    ASSERT_EQ(files.FindEntity(held, keyword, id),
                              EntityFile::FindEntity(onDisk, keyword, id))
                        << where;
                    ASSERT_EQ(files.ReadEntity(held, keyword, id),
                              EntityFile::ReadEntity(onDisk, keyword, id))
                        << where;
                    // The cache's unflushed text must have the same length as the file rewritten
                    // on disk.
                    ASSERT_EQ(files.TextSize(held), test::ReadFile(onDisk).size()) << where;
            }
        }
        std::string error;
        ASSERT_TRUE(files.Flush(error)) << error;
        // On a mismatch the start text is printed so the seed's input can be seen.
        ASSERT_EQ(test::ReadFile(held), test::ReadFile(onDisk)) << "seed " << seed << " from:\n" << start;
    }
}

}  // namespace
}  // namespace vld

namespace vld {
namespace {

// The two changes stay in memory until Flush. Removing the network file, which was only read,
// shows that Flush writes back only files that changed.
TEST_F(ModelFileCacheTest, WritesOnlyChangedFilesAndOnlyAtTheFlush) {
    test::WriteFile(held, "FLBO id 'A' ty 0 flbo\r\n");
    test::WriteFile(network, "FLBO id 'A' ci 'N1' flbo\r\n");
    ModelFileCache files;
    EXPECT_TRUE(files.HasAttributeValue(network, "FLBO", "ci", "N1"));
    ASSERT_TRUE(files.ReplaceEntity(held, "FLBO", "A", "id 'A' ty 1"));
    ASSERT_TRUE(files.ReplaceEntity(held, "FLBO", "B", "id 'B' ty 2"));
    EXPECT_EQ(test::ReadFile(held), "FLBO id 'A' ty 0 flbo\r\n");
    EXPECT_EQ(files.FindEntity(held, "FLBO", "A"), "id 'A' ty 1");
    std::filesystem::remove(network);  // read, never changed: not written back

    std::string error;
    ASSERT_TRUE(files.Flush(error));
    EXPECT_EQ(test::ReadFile(held), "FLBO id 'A' ty 1 flbo\r\nFLBO id 'B' ty 2 flbo\r\n");
    EXPECT_FALSE(std::filesystem::exists(network));
    test::WriteFile(held, "");
    // The file was emptied on disk after the flush; reading "" shows the cache read it again
    // instead of keeping the old text.
    EXPECT_EQ(files.FindEntity(held, "FLBO", "A"), "") << "a flush lets go of what it held";
}

// A held text exists only in memory, yet Exists, ReadText and a PRN table read see it as a file,
// and Flush writes it out as well.
TEST_F(ModelFileCacheTest, HeldTextsAreReadBeforeTheDisk) {
    ModelFileCache files;
    const std::string temporary = dir.file("tmpVBF.$$$");
    EXPECT_FALSE(files.Exists(temporary));
    files.HoldText(temporary, "'2005/01/01;00:00:00' 7 <\r\n");
    EXPECT_TRUE(files.Exists(temporary));
    EXPECT_EQ(files.ReadText(temporary), "'2005/01/01;00:00:00' 7 <\r\n");
    EXPECT_FALSE(std::filesystem::exists(temporary));

    test::WriteFile(held, "FLBO id 'A' ty 0 flbo\r\n");
    ASSERT_TRUE(files.ReplaceEntityWithTable(held, "FLBO", "A", "id 'A' ty 1\r\nTBLE\r\n??tble", temporary));
    std::string error;
    ASSERT_TRUE(files.Flush(error));
    EXPECT_EQ(test::ReadFile(held), "FLBO id 'A' ty 1\r\nTBLE\r\n'2005/01/01;00:00:00' 7 <\r\ntble flbo\r\n");
    EXPECT_EQ(test::ReadFile(temporary), "'2005/01/01;00:00:00' 7 <\r\n");
}

// Nothing is read from a file that is missing, so nothing is waiting to be written and Flush
// succeeds without creating it.
TEST_F(ModelFileCacheTest, AFileThatCannotBeReadIsNeitherFoundNorChanged) {
    ModelFileCache files;
    const std::string missing = dir.file("missing.dat");
    EXPECT_EQ(files.FindEntity(missing, "FLBO", "A"), "");
    EXPECT_FALSE(files.TextSize(missing));
    EXPECT_FALSE(files.HasAttributeValue(missing, "FLBO", "ci", ""));
    EXPECT_FALSE(files.ReplaceEntity(missing, "FLBO", "A", "id 'A'"));
    std::string error;
    EXPECT_TRUE(files.Flush(error));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// One file fails to flush. Flush gives false and names that file in error, and the other changed
// file is still written.
TEST_F(ModelFileCacheTest, AFailedWriteNamesTheFileAndStillWritesTheOthers) {
    test::WriteFile(held, "FLBO id 'A' ty 0 flbo\r\n");
    test::WriteFile(onDisk, "FLBO id 'A' ty 0 flbo\r\n");
    ModelFileCache files;
    ASSERT_TRUE(files.ReplaceEntity(held, "FLBO", "A", "id 'A' ty 1"));
    ASSERT_TRUE(files.ReplaceEntity(onDisk, "FLBO", "A", "id 'A' ty 1"));
    // A folder now stands where the file was: nothing can be renamed over it.
    std::filesystem::remove(held);
    std::filesystem::create_directory(held);

    std::string error;
    EXPECT_FALSE(files.Flush(error));
    EXPECT_NE(error.find("held.dat"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(held));
    EXPECT_EQ(test::ReadFile(onDisk), "FLBO id 'A' ty 1 flbo\r\n");
    // Only onDisk and the held folder remain; no temporary file from the failed write is left in
    // the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
        << "no temporary file left";
}

}  // namespace
}  // namespace vld

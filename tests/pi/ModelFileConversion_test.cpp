/*
 * Tests ModelFileConversion through the frame RunModelFileConversion, using a model file and a PI
 * file written to a temporary folder. The fixture's Convert runs the steps in the order the code
 * needs. Start reads both files, KeepDefinitions keeps the model's own text for each id without a
 * series, WriteTableEntity writes a table for each id with one, and Commit replaces the model
 * file. The tests check the model text, its .bak backup, the messages gathered in log and the
 * files left in the folder when a step fails or Commit is skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pi/ConversionMessages.h"
#include "pi/ModelFileConversion.h"
#include "pi/PiTestFiles.h"

namespace vld {
namespace {

using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

using Lines = std::vector<std::string>;

class ModelFileConversionTest : public ::testing::Test {
  protected:
    void WriteModel(const std::string& text) { test::WriteFile(model, text); }
    // PiDocument wraps the given series text in a whole PI document.
    void WritePi(const std::string& series) { test::WriteFile(xml, PiDocument(series)); }

    // A converter in the frame: a table for every id with a series, the others kept.
    bool Convert(const std::vector<std::string>& ids, bool commit = true) {
        // Whatever the lambda returns is what Convert returns. An absent model file is reported by
        // this frame as error 53, not by the lambda, as
        // AMissingModelFileIsReportedAsTheFrameSFailure shows.
        return RunModelFileConversion(log.messages, "ConvertTest", [&] {
            const auto conversion = ModelFileConversion::Start(log.messages, "ConvertTest", xml, model);
            // Start gives null when the PI file cannot be read, and no backup has been made at
            // that point.
            if (!conversion) {
                return false;
            }
            std::vector<std::string> kept;
            // Ids with no series are kept: with ids A, B, C and a series for A only, kept becomes
            // B, C.
            for (const std::string& id : ids) {
                if (conversion->SeriesOf(id) == nullptr) {
                    kept.push_back(id);
                }
            }
            // Each kept id found in the model logs a level 4 "Kept ... Original definition used."
            // line. An id absent from the model gives "1: Missing ..." and a false result, so the
            // conversion stops before any table is written.
            if (!conversion->KeepDefinitions("FLBO", kept, {"Kept ", "Missing ", 1})) {
                conversion->Complain("Stopped. ");
                return false;
            }
            for (const std::string& id : ids) {
                if (const clsSeries* series = conversion->SeriesOf(id)) {
                    // The tables follow the kept entities in the file, in the order of ids; the
                    // writer appends the TBLE rows and closing lines in CRLF to the header given
                    // here.
                    conversion->WriteTableEntity("FLBO", "id '" + id + "' ty 1 q_ dt 1\r\n", *series);
                }
            }
            // Without Commit the model file keeps its old text.
            if (commit) {
                conversion->Commit();
            }
            return true;
        });
    }

    test::TempDir dir;
    test::ConversionMessages log;
    // The model and PI file share the folder with the backup, which is why the tests count three
    // entries at the end.
    std::string model = dir.file("boundary.dat");
    std::string xml = dir.file("flow.xml");
};

// Entity A uses the dw form and B a table with one row. All lines end in LF only, so the expected
// output shows which text is copied from here and which is written anew in CRLF.
constexpr const char* kOld =
    "FLBO id 'A' ty 1 q_ dw 0 1 0 flbo\n"
    "FLBO id 'B' ty 1 q_ dt 1 PDIN 0 0 '' pdin\nTBLE\n'2009/01/01;00:00:00' 4 <\ntble flbo\n";

TEST_F(ModelFileConversionTest, KeptEntitiesComeWholeBeforeTheNewTablesAndTheOldFileIsTheBackup) {
    WriteModel(kOld);
    // The second series of A and the missing value of the first give nothing.
    WritePi(PiSeries("A", "Q",
                     PiEvent("2009-01-01", "00:00:00", "2.5") + PiEvent("2009-01-01", "01:00:00", "-999")) +
            PiSeries("A", "Q", PiEvent("2009-01-01", "00:00:00", "7")));
    ASSERT_TRUE(Convert({"A", "B"}));
    // B is copied whole with its inner LF lines and closed with CRLF, then A is written as a table
    // holding only 2.5.
    EXPECT_EQ(test::ReadFile(model),
              "FLBO id 'B' ty 1 q_ dt 1 PDIN 0 0 '' pdin\nTBLE\n'2009/01/01;00:00:00' 4 <\ntble flbo\r\n"
              "FLBO id 'A' ty 1 q_ dt 1\r\nTBLE\r\n'2009/01/01;00:00:00' 2.5 <\r\ntble flbo\r\n");
    // The backup is the model file exactly as it was before the conversion.
    EXPECT_EQ(test::ReadFile(model + ".bak"), kOld);
    EXPECT_EQ(log.Take(),
              (Lines{"4: Converting " + xml + " to boundary.dat", "4: Kept B. Original definition used."}));
}

TEST_F(ModelFileConversionTest, AStoppedConversionLeavesTheModelFileAsItWas) {
    WriteModel(kOld);
    WritePi(PiSeries("A", "Q", PiEvent("2009-01-01", "00:00:00", "2.5")));
    // C is in neither file, so KeepDefinitions fails; the backup below still exists, so its
    // writing does not wait for Commit.
    EXPECT_FALSE(Convert({"A", "B", "C"}));
    EXPECT_EQ(test::ReadFile(model), kOld);
    EXPECT_EQ(test::ReadFile(model + ".bak"), kOld);
    EXPECT_EQ(log.Take(), (Lines{"4: Converting " + xml + " to boundary.dat",
                                 "4: Kept B. Original definition used.", "1: Missing C.", "1: Stopped. "}));
    // Nothing is left beside the model file but its backup (and the PI file).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(ModelFileConversionTest, ASecondRunKeepsOnlyTheLatestBackup) {
    WriteModel(kOld);
    WritePi(PiSeries("A", "Q", PiEvent("2009-01-01", "00:00:00", "2.5")));
    ASSERT_TRUE(Convert({"A", "B"}));
    const std::string first = test::ReadFile(model);
    // The second run converts the output of the first and, with the same series, writes the same
    // text; the backup then holds the first run's output rather than kOld.
    ASSERT_TRUE(Convert({"A", "B"}));
    EXPECT_EQ(test::ReadFile(model + ".bak"), first);
    EXPECT_EQ(test::ReadFile(model), first);
}

// However the conversion ends, and whether or not the model file has another name too, a later write in
// place of the model file (as a copy over it makes) leaves the backup as it was.
TEST_F(ModelFileConversionTest, TheBackupIsAFileOfItsOwn) {
    struct Row {
        std::vector<std::string> ids;
        bool commit;
        bool secondName;
    };
    // The rows are a full conversion, one stopped by the missing C and one without Commit,
    // followed by the first two again with the model file hard-linked under a second name.
    for (const Row& row : std::vector<Row>{{{"A", "B"}, true, false},
                                           {{"A", "B", "C"}, true, false},
                                           {{"A", "B"}, false, false},
                                           {{"A", "B"}, true, true},
                                           {{"A", "B", "C"}, true, true}}) {
        SCOPED_TRACE(::testing::Message() << row.ids.size() << " ids, commit " << row.commit
                                          << ", second name " << row.secondName);
        // The link from an earlier row is removed so create_hard_link does not meet an existing
        // name; removing an absent file just returns false.
        std::filesystem::remove(dir.file("other name"));
        WriteModel(kOld);
        if (row.secondName) {
            std::filesystem::create_hard_link(model, dir.file("other name"));
        }
        WritePi(PiSeries("A", "Q", PiEvent("2009-01-01", "00:00:00", "2.5")));
        // Only the two-id rows succeed; C makes the three-id rows fail.
        EXPECT_EQ(Convert(row.ids, row.commit), row.ids.size() == 2);
        // A backup sharing its data with the model file, as another link to it would, would now
        // show this text.
        test::WriteFile(model, "written in place");
        EXPECT_EQ(test::ReadFile(model + ".bak"), kOld);
    }
}

TEST_F(ModelFileConversionTest, AnUnreadablePiFileMakesNoBackup) {
    WriteModel(kOld);
    test::WriteFile(xml, "<TimeSeries><series>");
    EXPECT_FALSE(Convert({"A"}));
    EXPECT_EQ(test::ReadFile(model), kOld);
    EXPECT_FALSE(std::filesystem::exists(model + ".bak"));
    const Lines lines = log.Take();
    // Only the last line is fixed; the ones before it hold whatever the parser reported.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "1: Critical error in routine modBatch.ConvertTest");
}

TEST_F(ModelFileConversionTest, AMissingModelFileIsReportedAsTheFrameSFailure) {
    WritePi(PiSeries("A", "Q", PiEvent("2009-01-01", "00:00:00", "2.5")));
    EXPECT_FALSE(Convert({"A"}));
    // The frame logs the start at level 4 and the failure at level 3, naming the model path.
    EXPECT_EQ(log.Take(),
              (Lines{"4: Converting " + xml + " to boundary.dat",
                     "3: Error 53 (File not found: " + model + ") in procedure mod_Batch.ConvertTest"}));
    // The failed run creates no model file either.
    EXPECT_FALSE(std::filesystem::exists(model));
}

TEST_F(ModelFileConversionTest, AnUncommittedConversionLeavesNoTemporaryFile) {
    WriteModel(kOld);
    WritePi(PiSeries("A", "Q", PiEvent("2009-01-01", "00:00:00", "2.5")));
    EXPECT_TRUE(Convert({"A", "B"}, false));
    EXPECT_EQ(test::ReadFile(model), kOld);
    // The three entries are the model, the PI file and the backup, so no temporary file of the
    // conversion remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(ModelFileConversionTest, SeriesAreFoundByTheirExactLocation) {
    WriteModel(kOld);
    WritePi(PiSeries("a", "Q", PiEvent("2009-01-01", "00:00:00", "1")) +
            PiSeries("A", "Q", PiEvent("2009-01-01", "00:00:00", "2")));
    const auto conversion = ModelFileConversion::Start(log.messages, "ConvertTest", xml, model);
    ASSERT_NE(conversion, nullptr);
    // Lookup by location is exact in case, so "a" and "A" are different series; values are counted
    // from 1.
    ASSERT_NE(conversion->SeriesOf("A"), nullptr);
    EXPECT_EQ(conversion->SeriesOf("A")->sngValues(1), 2.0f);
    EXPECT_EQ(conversion->SeriesOf("a")->sngValues(1), 1.0f);
    EXPECT_EQ(conversion->SeriesOf("B"), nullptr);
}

}  // namespace
}  // namespace vld

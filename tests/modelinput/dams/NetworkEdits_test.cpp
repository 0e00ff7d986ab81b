// The pieces every writer of new network objects shares: new ids, the weir's entities, the reach-segment
// and grid-point lookup in network.gr, and the dimensions read from result files.
#include <gtest/gtest.h>

#include <sstream>

#include "modelinput/dams/LocationDimensions.h"
#include "modelinput/dams/NetworkEditFixture.h"
#include "modelinput/dams/NetworkGridPoints.h"
#include "modelinput/dams/NewObjectIds.h"
#include "modelinput/dams/WeirEntities.h"
#include "pi/clsSeries.h"
#include "results/ResultFileObject.h"

namespace vld::test {
namespace {

using NetworkEdits = NetworkEditFixture;

// Each case rewrites network.obi with the listed ids and makes a fresh cache, so it runs on its
// own. The cases show three rules. A free proposal is kept as written. A taken one becomes the
// lowest free whole number counting from 1. A proposal longer than 40 characters becomes a number
// even when nothing is in use.
TEST_F(NetworkEdits, NewIdsAreUniqueAgainstNetworkObi) {
    struct Case {
        std::string proposed;
        std::string obi;  // the OBID ids in use
        std::string expected;
    };
    // TimestampedId puts the fixture clock's fourteen digits (year, month, day, hour, minute,
    // second) before the suffix, so every proposal in the same second on one segment is the same
    // string.
    const std::string stamp = TimestampedId(now, "_R1_1");
    ASSERT_EQ(stamp, "20240305070809_R1_1");
    // Exactly 40 characters are kept; the 41-character variant below is replaced by "1" with an
    // empty obi file.
    const std::string forty(40, 'x');
    const Case cases[] = {
        {stamp, "", stamp},
        {stamp, stamp, "1"},
        {stamp, stamp + " 1", "2"},
        {forty, "", forty},
        {forty + "y", "", "1"},
        // Ids are compared as written: another letter case is another id.
        {"a", "A", "a"},
    };
    for (const Case& c : cases) {
        // The ids are split on whitespace and each gets one OBID line, so an empty list leaves
        // network.obi empty but present.
        std::string obi;
        std::istringstream used(c.obi);
        for (std::string id; used >> id;) {
            obi += "OBID id '" + id + "' ci 'T' obid\r\n";
        }
        WriteFile(Work("network.obi"), obi);
        // A new cache per case makes MakeObjectIdUnique read the network.obi just written, not one
        // held from an earlier case.
        ModelFileCache held;
        std::string id = c.proposed;
        std::string message;
        EXPECT_TRUE(MakeObjectIdUnique(held, Work("network.obi"), id, message)) << c.proposed;
        EXPECT_EQ(id, c.expected) << c.proposed;
    }
}

TEST_F(NetworkEdits, NewIdNeedsNetworkObi) {
    // Without network.obi no id can be checked, so the call returns false and names the full path
    // of the missing file.
    std::filesystem::remove(Work("network.obi"));
    std::string id = "x";
    std::string message;
    EXPECT_FALSE(MakeObjectIdUnique(files, Work("network.obi"), id, message));
    EXPECT_EQ(message, "File not exists: " + Work("network.obi"));
}

// Two weirs in one job, the second proposed in the same second on the same segment: the held files
// give the second the next free id, and each file is whole afterwards, byte for byte.
TEST_F(NetworkEdits, WeirsAreWrittenWhole) {
    // Two crest points: -0.25 is written as -.25 without a leading zero, and 1234567.8f comes out
    // rounded to 1234568 in both the control table and the prn file.
    clsSeries crest;
    crest.SetValCounter(2);
    crest.dtEventDate(1) = MakeTimestamp({2005, 1, 1});
    crest.sngValues(1) = -0.25f;
    crest.dtEventDate(2) = MakeTimestamp({2005, 1, 1, 12});
    crest.sngValues(2) = 1234567.8f;
    // Both passes propose the same id on the same segment before anything is flushed. The second
    // gets '1', so the uniqueness check sees objects still held in the update's cache, not only
    // the file on disk.
    for (int weir = 1; weir <= 2; ++weir) {
        std::string id = TimestampedId(now, "_R1_1");
        std::string message;
        // The name given here becomes the nm of the network.st STRU, and R1 with 200 become its ci
        // and lc.
        ASSERT_TRUE(CreateDamInNetwork(update, "clsFlowDam", "Temporary dam object at reachseg R1_1", id,
                                       "R1", 200, message))
            << message;
        // The names given here get the id appended ("Temporary dam object 1"), and -0.5 and 10
        // become cl -.5 and cw 10 in struct.def. The struct.dat entry points dd and cj at the
        // weir's own id.
        ASSERT_TRUE(CreateWeirData(
            update, "clsFlowDam",
            {id, "Temporary dam object", "Time controller at dam", -0.5f, 10.0f, "tmpflowdam.prn"}, crest,
            message))
            << message;
    }
    // Nothing reaches the work directory before Flush, so each comparison below sees both weirs
    // together.
    Flush();
    const std::string t = "20240305070809_R1_1";
    // New OBID lines are appended after the existing ones in creation order, with class VLD_WEIR.
    EXPECT_EQ(ReadFile(Work("network.obi")),
              kObi + "OBID id '" + t + "' ci 'VLD_WEIR' obid\r\nOBID id '1' ci 'VLD_WEIR' obid\r\n");
    EXPECT_EQ(ReadFile(Work("network.st")),
              kNetworkSt + "STRU id '" + t +
                  "' nm 'Temporary dam object at reachseg R1_1'  ci 'R1' lc 200 stru\r\n" +
                  "STRU id '1' nm 'Temporary dam object at reachseg R1_1'  ci 'R1' lc 200 stru\r\n");
    EXPECT_EQ(ReadFile(Work("struct.dat")),
              kStructDat + "STRU id '" + t + "' nm 'Temporary dam object " + t + "'  dd '" + t +
                  "' ca 1 cj '" + t +
                  "' stru\r\nSTRU id '1' nm 'Temporary dam object 1'  dd '1' ca 1 cj '1' stru\r\n");
    EXPECT_EQ(ReadFile(Work("struct.def")),
              kStructDef + "STDS id '" + t + "' nm 'Temporary dam object " + t +
                  "'  ty 6 cl -.5 cw 10 ce 1 sc 1 rt 0  stds\r\n" +
                  "STDS id '1' nm 'Temporary dam object 1'  ty 6 cl -.5 cw 10 ce 1 sc 1 rt 0  stds\r\n");
    // Both controllers carry the same table rows, taken from the crest series in order.
    const std::string rows = "'2005/01/01;00:00:00' -.25 <\r\n'2005/01/01;12:00:00' 1234568 <\r\n";
    EXPECT_EQ(
        ReadFile(Work("control.def")),
        kControlDef + "CNTL id '" + t + "' nm 'Time controller at dam " + t +
            "' ct 0 ac 1 ca 0 cf 1 mc 0 bl 1 ti tv\r\nTBLE\r\n" + rows + "tble cntl\r\n" +
            "CNTL id '1' nm 'Time controller at dam 1' ct 0 ac 1 ca 0 cf 1 mc 0 bl 1 ti tv\r\nTBLE\r\n" +
            rows + "tble cntl\r\n");
    // The prn file goes to the current directory (cmtwork), not the work directory, and holds only
    // the table rows.
    EXPECT_EQ(ReadFile(Current("tmpflowdam.prn")), rows);
}

TEST_F(NetworkEdits, WeirFailuresNameTheOwnersProcedure) {
    // With struct.dat gone, CreateWeirData cannot add the weir's data.
    std::filesystem::remove(Work("struct.dat"));
    std::string message;
    clsSeries crest;
    EXPECT_FALSE(CreateWeirData(update, "clsFlowDambreak", {"X", "o", "c", 0, 1, "t.prn"}, crest, message));
    EXPECT_TRUE(message.starts_with("Error 75 (")) << message;
    // The procedure in the message comes from the class name passed in, so each owner's failures
    // name its own CreateDamData.
    EXPECT_TRUE(message.ends_with(") in procedure clsFlowDambreak.CreateDamData")) << message;
}

TEST_F(NetworkEdits, GridPointsAndSegmentsAreFoundInNetworkGr) {
    const NetworkGridPoints grid(files.ReadAllEntities(Work("network.gr"), "GRID"));
    // Segment ids match without regard to letter case here, unlike the object ids checked against
    // network.obi.
    const auto first = grid.FindSegment("r1_1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reachId, "R1");
    // A segment runs from the grid point that names it (N1 at 0) to the next point on the same
    // reach (G1 at 400).
    EXPECT_EQ(first->upstreamPoint, "N1");
    EXPECT_EQ(first->upstreamDistance, 0);
    EXPECT_EQ(first->downstreamPoint, "G1");
    EXPECT_EQ(first->downstreamDistance, 400);
    const auto second = grid.FindSegment("R1_2");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->upstreamDistance, 400);
    EXPECT_EQ(second->downstreamPoint, "N2");
    // Both an unknown id and an empty one give no segment.
    EXPECT_FALSE(grid.FindSegment("R9_1"));
    EXPECT_FALSE(grid.FindSegment(""));

    // N2 ends R1 and starts R2: the first reach that lists it counts.
    const auto n2 = grid.FindPoint("n2");
    ASSERT_TRUE(n2);
    // The reach and distance come from the first GRID entity that lists N2, R1, where N2 lies at
    // 1000.
    EXPECT_EQ(n2->reachId, "R1");
    EXPECT_EQ(n2->distance, 1000);
    EXPECT_EQ(n2->x, 1000);
    const auto n5 = grid.FindPoint("N5");
    ASSERT_TRUE(n5);
    // N5 lies 5000 along R2 but has x 6000, so x comes from the point's own coordinate column, not
    // from its distance.
    EXPECT_EQ(n5->x, 6000);
    EXPECT_FALSE(grid.FindPoint("N9"));
}

TEST_F(NetworkEdits, DimensionsComeFromTheFirstStepOfTheWorkOrCaseFile) {
    // Values are addressed as location, parameter, step, counting from 1; location 1 is R1_1 and
    // parameter 3 is Width.
    ResultData data({"R1_1", "R1_2"}, {"Begin level", "End level", "Width"},
                    {MakeTimestamp({2005, 1, 1}), MakeTimestamp({2005, 1, 2})});
    data.values.at(1, 1, 1) = -2;
    data.values.at(1, 2, 1) = -3;
    data.values.at(1, 3, 2) = 99;  // a width of the second step only: missing at the first
    ResultFileObject results;
    // PutData returns 0 on success.
    ASSERT_EQ(results.PutData(Case("reachdim.his"), data, {"", "", ""}), 0);

    // Only the case directory holds reachdim.his, so the case path is returned.
    EXPECT_EQ(FindDimensionsFile(Work(""), Case(""), "reachdim.his"), Case("reachdim.his"));
    WriteFile(Work("reachdim.his"), "");  // an empty file in the work directory does not count
    // The empty work-directory file is passed over, so the case file is still returned.
    EXPECT_EQ(FindDimensionsFile(Work(""), Case(""), "reachdim.his"), Case("reachdim.his"));
    // Neither directory has calcdim.his, which gives an empty string.
    EXPECT_EQ(FindDimensionsFile(Work(""), Case(""), "calcdim.his"), "");

    // Only the first step is kept. R1_1 gets its two levels but not the width of 99 set at step 2.
    const LocationDimensions dimensions = LocationDimensions::Read(Case("reachdim.his"));
    using Values = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(dimensions.Parameters("R1_1"), (Values{{"Begin level", -2.0f}, {"End level", -3.0f}}));
    // R1_2 has no values at the first step and gives an empty list, as an unknown location does.
    EXPECT_EQ(dimensions.Parameters("R1_2"), Values{});
    EXPECT_EQ(dimensions.Parameters("R9"), Values{});
    // The empty work-directory file cannot be read as a result file, so Read throws Failure
    // instead of returning no dimensions.
    EXPECT_THROW(LocationDimensions::Read(Work("reachdim.his")), Failure);
}

}  // namespace
}  // namespace vld::test

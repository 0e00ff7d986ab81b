// The rainfall-runoff lists and writers of the job input update, on a small rainfall-runoff case.
#include <gtest/gtest.h>

#include "modelinput/AllowedParameters.h"
#include "modelinput/JobUpdateFixture.h"
#include "modelinput/RRDefinitionLists.h"

namespace vld {
namespace {

using T = enmSubParType;

// U1 quotes every reference and has 'ig 1' with a table id, while U2 leaves its references
// unquoted and has 'ig 0' with a level; U2's name 'sp' equals the seepage keyword, so a writer
// that rewrites 'sp' must skip the name.
const std::string kUnpaved =
    "UNPV id 'U1' na 16 ar 1 0 0 ga 100 lv 1 co 3 su 0 sd 'ST1' sp 'S1' ic 'I1' ed 'E1' ad 'A1' ig 1 'G1' "
    "unpv\r\n"
    "UNPV id 'U2' nm 'sp' ga 50 sd ST1 sp S1 ic I1 ed E1 ad A1 ig 0 1.5 unpv\r\n";
// S1 and S2 share the label 'clay', so the listing must tell them apart: the first keeps the bare
// label and the second becomes 'clay_S2'.
const std::string kSeepage =
    "SEEP id 'S1' nm 'clay' co 1 sp 0.2 seep\r\nSEEP id 'S2' nm 'clay' co 1 sp 0.5 seep\r\n"
    "SEEP id 'S3' nm 'sand' co 1 sp 1.0 seep\r\n";
// The Alfa and Ernst definitions share one file; the unpaved list still offers one entry per kind
// and area.
const std::string kAlfa = "ALFA id 'A1' nm 'fast' af 5 alfa\r\nERNS id 'E1' nm 'slow' cvi 1 erns\r\n";
// G1 ('winter') is what U1 points at, so choosing 'summer' must switch U1's 'ig 1' to G2.
const std::string kGroundwater =
    "IG_T id 'G1' nm 'winter' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 1.2 <\r\ntble ig_t\r\n"
    "IG_T id 'G2' nm 'summer' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 1.8 <\r\ntble ig_t\r\n";
// Demand and discharge tables share the label 'mill' but are listed under different
// sub-parameters, so the same label never clashes across kinds.
const std::string kIndustry =
    "DEMD id 'D1' nm 'mill' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 1 <\r\ntble demd\r\n"
    "DISC id 'C1' nm 'mill' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 2 0 <\r\ntble disc\r\n";
// The boundary table's label equals its id, which the list shows as "N1 ''".
const std::string kBound3b =
    "BN_T id 'N1' nm 'N1' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' .5 0 <\r\ntble bn_t\r\n";
// H1 is an H0_T record, not an OW_T, so it must never be taken as an open water table; W2 has no
// TBLE block at all, so writing it has to add one before 'ow_t'.
const std::string kOpenWater =
    "H0_T id 'H1' nm 'h' TBLE\r\n'2005/01/01;00:00:00' 0 <\r\ntble h0_t\r\n"
    "OW_T id 'W1' nm 'lake' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' -1 <\r\ntble ow_t\r\n"
    "OW_T id 'W2' nm 'pond' PDIN 0 0 '' pdin ow_t\r\n";

class RRWritersTest : public test::JobUpdateFixture {
  protected:
    // Puts the case files into the work folder and marks the rainfall-runoff module as in use,
    // since the lists are only filled for such a case.
    RRWritersTest() {
        const std::map<std::string, std::string> files = {
            {"unpaved.3b", kUnpaved},      {"unpaved.sep", kSeepage},   {"unpaved.alf", kAlfa},
            {"unpaved.tbl", kGroundwater}, {"industry.tbl", kIndustry}, {"bound3b.tbl", kBound3b},
            {"OPENWATE.TBL", kOpenWater},
        };
        for (const auto& [name, content] : files) {
            test::WriteFile(Work(name), content);
        }
        // The job reads labels from this member, so GetAllowedParameters and the run must share
        // the same lists object.
        settings.RRLists = &lists;
        batch.CaseDir = Work("");
        batch.CaseSettings.Modules.ThreeB = true;
    }

    // Lists the case as the editor does, then runs one sub-parameter.
    bool RunOne(enmSubParType type, const std::string& id, const std::string& value) {
        // Listing first fills the lists, which the run needs to turn a label such as 'clay_S2'
        // into its id.
        std::vector<AllowedParameter> list;
        GetAllowedParameters(messages, names, batch, list, lists);
        // Clearing the boxes and parameters lets each call see only its own messages and run only
        // one parameter.
        sink.boxes.clear();
        batch.Parameters.clear();
        Add(type, id, value);
        return Run();
    }

    RRDefinitionLists lists;
};

TEST_F(RRWritersTest, ListsNameDefinitionsByLabelAndAreasByKind) {
    std::vector<AllowedParameter> list;
    GetAllowedParameters(messages, names, batch, list, lists);
    EXPECT_EQ(list, (std::vector<AllowedParameter>{
                        {"Rainfall File", T::rainfallfile},
                        {"Evaporation file", T::evapfile},
                        {"RR - restart file", T::rrrestart},
                        {"U1 'Alfa definition'", T::rr_up_alfadef},
                        {"U2 'Alfa definition'", T::rr_up_alfadef},
                        {"U1 'Ernst definition'", T::rr_up_ernstdef},
                        {"U2 'Ernst definition'", T::rr_up_ernstdef},
                        {"U1 'Seepage definition'", T::rr_up_seepdef},
                        {"U2 'Seepage definition'", T::rr_up_seepdef},
                        {"U1 'Init. gw.tbl. def.'", T::rr_up_initdef},
                        {"U2 'Init. gw.tbl. def.'", T::rr_up_initdef},
                        {"mill 'Industry demand table'", T::rr_indusdemandtable},
                        {"mill 'Industry discharge table'", T::rr_indusdischargetable},
                        {"N1 ''", T::rr_boundarytable},
                    }));
    // Duplicate labels after the first get '_' and their id appended, and the keys come out
    // sorted.
    EXPECT_EQ(lists.Of(RRDefinitionKind::Seepage).Keys(),
              (std::vector<std::string>{"clay", "clay_S2", "sand"}));
    EXPECT_EQ(*lists.Of(RRDefinitionKind::Seepage).Find("clay_S2"), "S2");
    EXPECT_EQ(*lists.IndustryDischarge.Find("mill"), "C1");
    // A well-formed case produces no message boxes at all.
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(RRWritersTest, BrokenDefinitionsAreReportedAndLeftOut) {
    // Holds a repeated id, a record without nm, a record without id and a last record cut off
    // before 'seep'.
    test::WriteFile(Work("unpaved.sep"),
                    "SEEP id 'S1' nm 'clay' seep\r\nSEEP id 'S1' nm 'loam' seep\r\nSEEP id 'S4' seep\r\n"
                    "SEEP nm 'x' seep\r\nSEEP id 'S5' nm 'cut' co 1");
    std::vector<AllowedParameter> list;
    GetRRUnpavedDefinitions(messages, names, batch.CaseDir, list, lists);
    // Only the first S1 gives a key: S4 has no name, the id-less record is dropped, and the
    // unterminated S5 record yields neither a key nor a message.
    EXPECT_EQ(lists.Of(RRDefinitionKind::Seepage).Keys(), (std::vector<std::string>{"clay"}));
    const std::string file = Work("unpaved.sep");
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{
                  "Definition SEEP 'S1' in " + file + " occurs twice; only the first one is used.",
                  "Definition SEEP 'S4' in " + file + " has no name (nm); it can be chosen by its id only.",
                  "A SEEP definition without id in " + file + " is left out of the list.",
              }));

    // Without the file, each record kind is reported on its own and nothing is listed.
    std::filesystem::remove(Work("industry.tbl"));
    list.clear();
    sink.boxes.clear();
    GetRRIndustryTables(messages, names, batch.CaseDir, list, lists);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{"Could not read the DEMD records from " + Work("industry.tbl"),
                                        "Could not read the DISC records from " + Work("industry.tbl")}));
    EXPECT_EQ(sink.boxes[0].title, "Error:");
}

// The value may be a label or a plain id, and the object id may carry its quoted description or be
// bare, as with 'U1'.
TEST_F(RRWritersTest, UnpavedAreaPointsAtTheDefinitionTheClassNames) {
    struct Case {
        enmSubParType type;
        std::string objectId;
        std::string value;
        // Only a substring is checked, because the rest of the file stays as it was.
        std::string expected;  // in the new unpaved.3b; empty when the job fails
        std::string message;   // the description of the failure
    };
    const std::string file = Work("unpaved.3b");
    // Traced: 'clay' resolves to S1 and 'clay_S2' to S2; 'loam' and 'S1 ' (no trimming) match
    // nothing; U2 has no 'ig 1' to replace, and no storage list exists because there is no
    // unpaved.sto.
    const Case cases[] = {
        {T::rr_up_seepdef, "U1 'Seepage definition'", "clay", "sd 'ST1' sp 'S1' ic", ""},
        {T::rr_up_seepdef, "U1 'Seepage definition'", "clay_S2", "sd 'ST1' sp 'S2' ic", ""},
        {T::rr_up_seepdef, "U1", "S3", "sp 'S3' ic", ""},
        {T::rr_up_seepdef, "U2 'Seepage definition'", "clay_S2", "U2' nm 'sp' ga 50 sd ST1 sp S2 ic", ""},
        {T::rr_up_alfadef, "U2 'Alfa definition'", "fast", "ad A1 ig 0 1.5 unpv", ""},
        {T::rr_up_ernstdef, "U1 'Ernst definition'", "E1", "ed 'E1'", ""},
        {T::rr_up_initdef, "U1 'Init. gw.tbl. def.'", "summer", "ig 1 'G2' unpv", ""},
        {T::rr_up_initdef, "U2 'Init. gw.tbl. def.'", "summer", "",
         "Unpaved area 'U2' in " + file + " has no 'ig 1' to point at another IG_T definition"},
        {T::rr_up_seepdef, "U1 'Seepage definition'", "loam", "",
         "'loam' is neither the label nor the id of a SEEP definition in " + Work("unpaved.sep")},
        {T::rr_up_seepdef, "U1 'Seepage definition'", "S1 ", "",
         "'S1 ' is neither the label nor the id of a SEEP definition in " + Work("unpaved.sep")},
        {T::rr_up_stordef, "U1 'Storage definition'", "ST1", "",
         "'ST1' is neither the label nor the id of a STDF definition in " + Work("unpaved.sto")},
        {T::rr_up_seepdef, "U9 'Seepage definition'", "clay", "", "No unpaved area 'U9' in " + file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectId + " " + c.value);
        // A success rewrites the file, so each case starts again from the same content.
        test::WriteFile(file, kUnpaved);
        EXPECT_EQ(RunOne(c.type, c.objectId, c.value), c.message.empty());
        const std::string written = test::ReadFile(file);
        if (c.message.empty()) {
            EXPECT_NE(written.find(c.expected), std::string::npos) << written;
            EXPECT_EQ(sink.Prompts(),
                      std::vector<std::string>{"Updating of input file conversion completed."});
        } else {
            // A failed case must leave the unpaved file byte for byte as it was.
            EXPECT_EQ(written, kUnpaved);
            ASSERT_FALSE(sink.boxes.empty());
            EXPECT_EQ(sink.boxes[0].prompt,
                      "Error 5 (" + c.message + ") in procedure mod_Batch.WriteRR_UP_Data");
        }
    }
}

// The job value is the path of a time-table file whose rows, test::kRows, replace the rows of the
// chosen record.
TEST_F(RRWritersTest, TimeTablesByLabelOrById) {
    struct Case {
        enmSubParType type;
        std::string objectId;
        std::string file;
        std::string expected;  // in the new file; empty when the job fails
        std::string message;
    };
    const std::string industry = Work("industry.tbl");
    const std::string bound = Work("bound3b.tbl");
    // 'D1' works by id, but 'C1' is the id of a DISC record, so it is no DEMD table; a label is
    // looked up in the lists, while a bare id is looked up in the file.
    const Case cases[] = {
        {T::rr_indusdemandtable, "mill 'Industry demand table'", industry,
         "DEMD id 'D1' nm 'mill' PDIN 0 0 '' pdin\r\nTBLE\r\n" + test::kRows + "tble demd\r\nDISC", ""},
        {T::rr_indusdemandtable, "D1", industry, "pdin\r\nTBLE\r\n" + test::kRows + "tble demd", ""},
        {T::rr_indusdischargetable, "mill 'Industry discharge table'", industry,
         "DISC id 'C1' nm 'mill' PDIN 0 0 '' pdin\r\nTBLE\r\n" + test::kRows + "tble disc", ""},
        {T::rr_boundarytable, "N1 ''", bound,
         "BN_T id 'N1' nm 'N1' PDIN 0 0 '' pdin\r\nTBLE\r\n" + test::kRows, ""},
        {T::rr_indusdemandtable, "D7", industry, "",
         "Error in WriteRRTimeTbl: No DEMD table with id 'D7' in " + industry},
        {T::rr_indusdemandtable, "C1", industry, "",
         "Error in WriteRRTimeTbl: No DEMD table with id 'C1' in " + industry},
        {T::rr_boundarytable, "N2 ''", bound, "",
         "Error in WriteRRTimeTbl: No BN_T table labelled 'N2' in " + bound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectId);
        // Both files are reset because a success in an earlier case changed one of them.
        test::WriteFile(industry, kIndustry);
        test::WriteFile(bound, kBound3b);
        EXPECT_EQ(RunOne(c.type, c.objectId, dir.file("q.prn")), c.message.empty());
        const std::string written = test::ReadFile(c.file);
        if (c.message.empty()) {
            EXPECT_NE(written.find(c.expected), std::string::npos) << written;
        } else {
            // On failure the target file is unchanged and the only message is the description of
            // the failure.
            EXPECT_EQ(written, c.file == industry ? kIndustry : kBound3b);
            EXPECT_EQ(sink.Prompts(), std::vector<std::string>{c.message});
        }
    }

    // A missing time-table file fails before any record is looked for.
    EXPECT_FALSE(RunOne(T::rr_indusdemandtable, "D1", dir.file("none.prn")));
    EXPECT_EQ(sink.Prompts().back(), "File with time-table does not exist: " + dir.file("none.prn"));
}

TEST_F(RRWritersTest, OpenWaterTableIsFilledOrReplaced) {
    const std::string file = Work("OPENWATE.TBL");
    // W1 has its single row replaced; W2 had no table, so a TBLE block ending in 'tble' is
    // inserted before its 'ow_t'.
    ASSERT_TRUE(RunOne(T::rr_openwater_target_level_timetable, "W1", dir.file("q.prn")));
    ASSERT_TRUE(RunOne(T::rr_openwater_target_level_timetable, "W2", dir.file("q.prn")));
    // The H0_T record before them is copied through unchanged.
    EXPECT_EQ(test::ReadFile(file),
              "H0_T id 'H1' nm 'h' TBLE\r\n'2005/01/01;00:00:00' 0 <\r\ntble h0_t\r\n"
              "OW_T id 'W1' nm 'lake' PDIN 0 0 '' pdin\r\nTBLE\r\n" +
                  test::kRows + "tble ow_t\r\nOW_T id 'W2' nm 'pond' PDIN 0 0 '' pdin\r\nTBLE\r\n" +
                  test::kRows + "tble ow_t\r\n");

    struct Case {
        std::string objectId;
        std::string table;
        std::string message;
    };
    // An empty object id, a missing table file, an unknown id and an id that names a non-OW_T
    // record each fail with their own message.
    const Case failures[] = {
        {"", dir.file("q.prn"), "Error in WriteRR_OpenWater_Tbl: Veldo ObjectId not defined for table"},
        {"W1", dir.file("none.prn"), "File with time-table does not exist: " + dir.file("none.prn")},
        {"W9", dir.file("q.prn"), "Error in WriteRR_OpenWater_Tbl: No existing table found for ID W9"},
        {"H1", dir.file("q.prn"), "Error in WriteRR_OpenWater_Tbl: No existing table found for ID H1"},
    };
    // After the two successes, every failure must leave this content as it is.
    const std::string before = test::ReadFile(file);
    for (const Case& c : failures) {
        EXPECT_FALSE(RunOne(T::rr_openwater_target_level_timetable, c.objectId, c.table));
        EXPECT_EQ(sink.Prompts().back(), c.message);
        EXPECT_EQ(test::ReadFile(file), before);
    }
}

// The command-line run fills the lists only when a set that is not deleted holds a sub-parameter
// that needs them, and the rainfall-runoff module is on.
TEST_F(RRWritersTest, CommandLineRunFillsTheListsOnlyWhenASetNeedsThem) {
    // A rainfall file needs no definition lists, so nothing is read.
    Add(T::rainfallfile, "", "storm.bui");
    FillRRDefinitionListsForRun(messages, names, batch, lists);
    EXPECT_EQ(lists.Of(RRDefinitionKind::Seepage).Count(), 0u);

    // The last argument marks the set as deleted, so its seepage parameter does not count.
    Add(T::rr_up_seepdef, "U1 'Seepage definition'", "clay_S2", "sub", true);
    FillRRDefinitionListsForRun(messages, names, batch, lists);
    EXPECT_EQ(lists.Of(RRDefinitionKind::Seepage).Count(), 0u);  // its set is deleted

    Add(T::rr_boundarytable, "N1 ''", "q.prn");
    // A boundary table needs the lists, but with the module off they stay empty.
    batch.CaseSettings.Modules.ThreeB = false;
    FillRRDefinitionListsForRun(messages, names, batch, lists);
    EXPECT_EQ(lists.BoundaryTables.Count(), 0u);

    batch.CaseSettings.Modules.ThreeB = true;
    // With the module on, one fill serves both the seepage and the boundary lists.
    FillRRDefinitionListsForRun(messages, names, batch, lists);
    EXPECT_EQ(*lists.Of(RRDefinitionKind::Seepage).Find("clay_S2"), "S2");
    EXPECT_EQ(*lists.BoundaryTables.Find("N1"), "N1");
    EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
}  // namespace vld

/*
 * Checks what a job run writes for water-quality sub-parameters. A PI series replaces the data
 * rows of the matching substance in Boundwq.dat and keeps the earlier text in Boundwq.dat_org. A
 * plain table or a missing file fails the job with a prompt and leaves Boundwq.dat unchanged. The
 * whole-file types build Boundwq.dat and wqmeteo.mwq from a PI file and point the case description
 * at the new meteo file. The fixture writes the work files that each run reads, and AddSeries must
 * follow the Add it refines.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "modelinput/JobUpdateFixture.h"
#include "pi/PiTestFiles.h"

namespace vld {
namespace {

using T = enmSubParType;
using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

// One item B1 with a single Salinity row. Expected outputs reuse this text up to its first "'2005"
// row, so the header must stay ahead of every data row.
const std::string kBoundwq =
    "; boundaries\r\nITEM\r\nUSEFOR 'B1' 'B1'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' "
    "'Salinity'\r\n"
    "DATA 'Salinity'\r\n'2005/01/01-00:00:00' 1.5\r\n";

std::string SalinityPi() {
    // Three daily events with -999 in the middle. The expected Boundwq.dat holds only the 30 and
    // 32.5 rows, so the -999 event is left out.
    return PiDocument(PiSeries("B1", "Salinity",
                               PiEvent("2005-01-01", "00:00:00", "30") +
                                   PiEvent("2005-01-02", "00:00:00", "-999") +
                                   PiEvent("2005-01-03", "00:00:00", "32.5")));
}

class WaterQualityWritersTest : public test::JobUpdateFixture {
  protected:
    WaterQualityWritersTest() {
        test::WriteFile(Work("Boundwq.dat"), kBoundwq);
        test::WriteFile(dir.file("casedraw.cmt"), "0\r\n");
        test::WriteFile(dir.file("descprot.cmt"), "#\r\n101 EVENT.#\r\n102 QUELNA.#\r\n");
        // Lists a.bui and a.mwq. WholeFilesFromPiFiles expects only the second entry to be
        // replaced.
        test::WriteFile(CaseDescription(), "#1\r\nI a.bui\r\nI a.mwq\r\n");
    }
    std::string CaseDescription() const { return (cmtwork / "casedesc.cmt").string(); }
    // A sub-parameter whose class is a series of a PI file.
    void AddSeries(T type, const std::string& id, const std::string& location, const std::string& parameter) {
        // Rewrites salinity.xml on each call, so a test may call AddSeries more than once.
        test::WriteFile(dir.file("salinity.xml"), SalinityPi());
        Add(type, id, dir.file("salinity.xml"));
        // Sets the series on the last class of the last sub-parameter of the last parameter, which
        // is the one Add has just appended.
        batch.Parameters.back().SubParameters.back().Classes.back().Series = {location, parameter};
    }
};

TEST_F(WaterQualityWritersTest, APiSeriesReplacesTheRowsOfItsSubstance) {
    AddSeries(T::_1dwq_boundary_concentration_timetbl, "B1", "B1", "Salinity");
    ASSERT_TRUE(Run()) << testing::PrintToString(sink.Prompts());
    // The header up to the first data row stays as it was. The PI rows follow with dates in the
    // file's own form, then a blank line.
    EXPECT_EQ(test::ReadFile(Work("Boundwq.dat")),
              kBoundwq.substr(0, kBoundwq.find("'2005")) +
                  "'2005/01/01-00:00:00' 30\r\n'2005/01/03-00:00:00' 32.5\r\n\r\n");
    EXPECT_EQ(test::ReadFile(Work("Boundwq.dat_org")), kBoundwq);
}

TEST_F(WaterQualityWritersTest, ATableWithoutTheItemsSubstanceFailsTheJob) {
    struct Case {
        std::string value, message;
    };
    // A plain time table, not a PI series, for the first case.
    test::WriteFile(dir.file("table.prn"), "'2005/01/01;00:00:00' 1 <\r\n");
    const Case cases[] = {
        {dir.file("table.prn"),
         "Item not found in file " + Work("Boundwq.dat") + " for item B1 for parameter "},
        {dir.file("missing.prn"), "File with time-table does not exist: " + dir.file("missing.prn")},
    };
    for (const Case& c : cases) {
        // Clears the prompts and parameters of the previous case, so Prompts().back() is this
        // case's message.
        sink.boxes.clear();
        batch.Parameters.clear();
        Add(T::_1dwq_boundary_concentration_timetbl, "B1", c.value);
        EXPECT_FALSE(Run());
        EXPECT_EQ(sink.Prompts().back(), c.message);
        // A failed run must leave the boundary file exactly as the fixture wrote it.
        EXPECT_EQ(test::ReadFile(Work("Boundwq.dat")), kBoundwq);
    }
    sink.boxes.clear();
    batch.Parameters.clear();
    // The 2D type looks for 2dbndwq.dat, which the fixture never writes.
    AddSeries(T::_2dwq_boundary_concentration_timetbl, "B1", "B1", "Salinity");
    EXPECT_FALSE(Run());
    EXPECT_EQ(sink.Prompts().back(), "Water quality file does not exist: " + Work("2dbndwq.dat"));
}

TEST_F(WaterQualityWritersTest, WholeFilesFromPiFiles) {
    test::WriteFile(dir.file("salinity.xml"), SalinityPi());
    // Both whole-file types read the same PI file.
    Add(T::_1dwq_boundary_concentration_timetbl_file, "", dir.file("salinity.xml"));
    Add(T::wq_meteofile, "", dir.file("salinity.xml"));
    ASSERT_TRUE(Run()) << testing::PrintToString(sink.Prompts());
    // Written from scratch: no "; boundaries" line, a space after each quoted name, and three
    // spaces after DATA.
    EXPECT_EQ(
        test::ReadFile(Work("Boundwq.dat")),
        "ITEM\r\nUSEFOR 'B1' 'B1' \r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' 'Salinity' \r\n"
        "DATA   'Salinity' \r\n'2005/01/01-00:00:00' 30\r\n'2005/01/03-00:00:00' 32.5\r\n\r\n");
    EXPECT_EQ(test::ReadFile((cmtwork / "wqmeteo.mwq").string()),
              "FUNCTIONS   'Salinity' \r\nLINEAR DATA\r\n'2005/01/01-00:00:00' 30\r\n'2005/01/03-00:00:00' "
              "32.5\r\n\r\n");
    // Only the second entry changes, to the relative path of wqmeteo.mwq.
    EXPECT_EQ(test::ReadFile(CaseDescription()), "#1\r\nI a.bui\r\nI .\\wqmeteo.mwq \r\n");
}

}  // namespace
}  // namespace vld

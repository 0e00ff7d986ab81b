// The rainfall-runoff converters: bound3b.tbl, OPENWATE.TBL, struct3b.tbl and the greenhouse usage table.
#include <gtest/gtest.h>

#include <filesystem>

#include "pi/ConversionMessages.h"
#include "pi/GreenhouseConversion.h"
#include "pi/PiTestFiles.h"
#include "pi/RRTableConversion.h"

namespace vld {
namespace {

using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

using Lines = std::vector<std::string>;

// Two hourly values of one series; "-999" is its missing value.
std::string Two(const std::string& location, const std::string& parameter, const std::string& first,
                const std::string& second) {
    // The two events fall at 00:00 and 01:00 on 2009-01-01. PiSeries' default header declares -999
    // as the missing value.
    return PiSeries(location, parameter,
                    PiEvent("2009-01-01", "00:00:00", first) + PiEvent("2009-01-01", "01:00:00", second));
}

// Three BN_T nodes, N1 to N3, each with one row dated 2005 and LF line ends. In N2, TBLE shares
// the line with pdin.
constexpr const char* kBound3b =
    "BN_T id 'N1' nm 'sea' PDIN 0 0 '' pdin\nTBLE\n'2005/01/01;00:00:00' 1 0 <\ntble bn_t\n"
    "BN_T id 'N2' nm 'river' PDIN 0 0 '' pdin TBLE\n'2005/01/01;00:00:00' 2 0 <\ntble bn_t\n"
    "BN_T id 'N3' nm 'lake' PDIN 0 0 '' pdin\nTBLE\n'2005/01/01;00:00:00' 3 0 <\ntble bn_t\n";

class RRTableConversionTest : public ::testing::Test {
  protected:
    // Writes the file into the temp dir and returns its path, so the converters get full paths.
    std::string Model(const std::string& name, const std::string& text) {
        test::WriteFile(dir.file(name), text);
        return dir.file(name);
    }
    void WritePi(const std::string& series) { test::WriteFile(xml, PiDocument(series)); }

    test::TempDir dir;
    test::ConversionMessages log;
    std::string xml = dir.file("rr.xml");
};

// N9 matches no node, so its series are skipped. The parameter names H.meting.hoogte and Chloride
// count as level and salinity.
TEST_F(RRTableConversionTest, BoundaryTablesTakeLevelAndSalinityPerNode) {
    const std::string model = Model("bound3b.tbl", kBound3b);
    WritePi(Two("N1", "H.meting.hoogte", "1.5", "1.25") + Two("N1", "Chloride", "200", "-999") +
            Two("N2", "H.meting.hoogte", "-999", "2.5") + Two("N2", "Chloride", "300", "310") +
            Two("N9", "H.meting.hoogte", "9", "9") + Two("N9", "Chloride", "9", "9"));
    ASSERT_TRUE(ConvertXML2RR_BoundTblFile(log.messages, model, xml));
    // N3 has no series, so it is kept first with its original text. N1 and N2 follow, rewritten
    // with CRLF. N1 keeps only 00:00 (salinity missing at 01:00), and N2 keeps only 01:00 (level
    // missing at 00:00).
    EXPECT_EQ(
        test::ReadFile(model),
        "BN_T id 'N3' nm 'lake' PDIN 0 0 '' pdin\nTBLE\n'2005/01/01;00:00:00' 3 0 <\ntble bn_t\r\n"
        "BN_T id 'N1' nm 'sea' PDIN 0 0 '' pdin\r\nTBLE\r\n'2009/01/01;00:00:00' 1.5 200 <\r\ntble bn_t\r\n"
        "BN_T id 'N2' nm 'river' PDIN 0 0 '' pdin\r\nTBLE\r\n'2009/01/01;01:00:00' 2.5 310 <\r\ntble "
        "bn_t\r\n");
    // The original model is saved beside it as .bak.
    EXPECT_EQ(test::ReadFile(model + ".bak"), kBound3b);
    EXPECT_EQ(log.Take(),
              (Lines{
                  "4: Converting " + xml + " to bound3b.tbl",
                  "4: No bound table defined in XML file for node N3. Original definition used.",
                  "2: Salinity missing at 1 times for node N1; those times are left out of its table.",
                  "4: Parsing BN_T N1_Chloride",
                  "4: Parsing BN_T N2_Chloride",
              }));
}

TEST_F(RRTableConversionTest, BoundaryInputThatDoesNotFitIsRefusedAndTheFileKept) {
    const std::string stopped = "1: Stopped converting because input not consistent. ";
    const std::string criteria = stopped + "The number of series found does not meet the criteria.";
    struct Case {
        std::string series;
        std::string message;
    };
    // The cases are: an odd fifth series, two level series for one node, three series for one
    // node, unequal event counts, no level-like parameter and no salinity-like one. The names
    // level, WaterLevel and salinity are all accepted.
    const Case cases[] = {
        {Two("N1", "level", "1", "2") + Two("N1", "salinity", "1", "2") + Two("N2", "level", "1", "2") +
             Two("N2", "salinity", "1", "2") + Two("N3", "level", "1", "2"),
         criteria},
        {Two("N1", "level", "1", "2") + Two("N1", "level", "1", "2"), criteria},
        {Two("N1", "level", "1", "2") + Two("N1", "salinity", "1", "2") + Two("N1", "temp", "1", "2"),
         criteria},
        {Two("N1", "level", "1", "2") + PiSeries("N1", "salinity", PiEvent("2009-01-01", "00:00:00", "1")),
         stopped + "The number of timesteps should be the same for all series."},
        {Two("N1", "Q", "1", "2") + Two("N1", "salinity", "1", "2"),
         stopped + "No parameter found for 'water level'"},
        {Two("N1", "WaterLevel", "1", "2") + Two("N1", "temp", "1", "2"),
         stopped + "No parameter found for 'salinity'"},
    };
    const std::string model = Model("bound3b.tbl", kBound3b);
    for (const Case& c : cases) {
        WritePi(c.series);
        EXPECT_FALSE(ConvertXML2RR_BoundTblFile(log.messages, model, xml));
        EXPECT_EQ(log.Take().back(), c.message);
        // Every refused input leaves the model byte for byte as it was.
        EXPECT_EQ(test::ReadFile(model), kBound3b);
    }

    // Truncated XML is reported as a critical error, and the model is kept.
    test::WriteFile(xml, "<TimeSeries><series><header>");
    EXPECT_FALSE(ConvertXML2RR_BoundTblFile(log.messages, model, xml));
    EXPECT_EQ(log.Take().back(), "1: Critical error in routine modBatch.ConvertXML2RR_BoundTblFile");
    EXPECT_EQ(test::ReadFile(model), kBound3b);
}

TEST_F(RRTableConversionTest, AnEntityWithoutIdStopsTheConversionAndTheFileIsKept) {
    // An entity with no id stops the conversion before anything is written.
    const std::string old = std::string(kBound3b) + "BN_T nm 'nameless' PDIN 0 0 '' pdin bn_t\n";
    const std::string model = Model("bound3b.tbl", old);
    WritePi(Two("N1", "level", "1", "2") + Two("N1", "salinity", "1", "2"));
    EXPECT_FALSE(ConvertXML2RR_BoundTblFile(log.messages, model, xml));
    EXPECT_EQ(log.Take().back(), "1: Stopped converting due to missing boundarys. ");
    EXPECT_EQ(test::ReadFile(model), old);

    const std::string truncated =
        std::string(kBound3b) + "BN_T id 'N4' PDIN 0 0 '' pdin\nTBLE\n'2005/01/01;00:00:00' 3";
    Model("bound3b.tbl", truncated);
    EXPECT_FALSE(ConvertXML2RR_BoundTblFile(log.messages, model, xml));
    EXPECT_EQ(test::ReadFile(model), truncated);
}

TEST_F(RRTableConversionTest, OpenWaterKeepsLevelsFirstAndReportsAnEmptySeries) {
    const std::string old =
        "OW_T id 'W1' nm 'lake' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' -1 <\r\ntble ow_t\r\n"
        "H0_T id 'H1' nm 'h' TBLE\r\n'2005/01/01;00:00:00' 0 <\r\ntble h0_t\r\n"
        "OW_T id 'W2' nm 'pond' PDIN 0 0 '' pdin TBLE\r\n'2005/01/01;00:00:00' -2 <\r\ntble ow_t\r\n"
        "OW_T id 'W3' nm 'ditch' PDIN 0 0 '' pdin ow_t\r\n";
    const std::string model = Model("OPENWATE.TBL", old);
    // W2 has no series and is kept. W3's values are all -999.
    WritePi(Two("W1", "TargetLevel", "-.5", "-.75") + Two("W3", "TargetLevel", "-999", "-999"));
    // The call returns false because W3 is empty, yet the file is still rewritten.
    EXPECT_FALSE(ConvertXML2RR_OpenWater_Tbl_file(log.messages, model, xml));
    // Kept entries (the H0_T and W2) stay first. W1 moves after them with its two rows, and W3
    // gets an empty TBLE/tble table.
    EXPECT_EQ(test::ReadFile(model),
              "H0_T id 'H1' nm 'h' TBLE\r\n'2005/01/01;00:00:00' 0 <\r\ntble h0_t\r\n"
              "OW_T id 'W2' nm 'pond' PDIN 0 0 '' pdin TBLE\r\n'2005/01/01;00:00:00' -2 <\r\ntble ow_t\r\n"
              "OW_T id 'W1' nm 'lake' PDIN 0 0 '' pdin\r\nTBLE\r\n'2009/01/01;00:00:00' -.5 <\r\n"
              "'2009/01/01;01:00:00' -.75 <\r\ntble ow_t\r\n"
              "OW_T id 'W3' nm 'ditch' PDIN 0 0 '' pdin\r\nTBLE\r\ntble ow_t\r\n");
    EXPECT_EQ(log.Take(),
              (Lines{
                  "4: Converting " + xml + " to OPENWATE.TBL",
                  "4: No openwater table defined in XML file for OW_T node W2. Original definition used.",
                  "4: Parsing OW_T W1",
                  "1: No values in time series for W3",
              }));
}

TEST_F(RRTableConversionTest, ControllerTablesKeepSwitchLevelsAndCloseKeptOnes) {
    // SWLV and INST I1 have no series and stay in front with their LF text. I2 had no table and
    // gets one built from the series.
    const std::string model = Model(
        "struct3b.tbl",
        "SWLV id 'S1' TBLE\n1 2 <\ntble swlv\nINST id 'I1' PDIN 1 0 '' pdin\nTBLE\n'2005/01/01;00:00:00' 1 "
        "<\ntble inst\nINST id 'I2' PDIN 1 0 '' pdin inst\n");
    WritePi(Two("I2", "Setting", "0", "1"));
    ASSERT_TRUE(ConvertXML2RR_TimeController_Tbl_file(log.messages, model, xml));
    EXPECT_EQ(
        test::ReadFile(model),
        "SWLV id 'S1' TBLE\n1 2 <\ntble swlv\r\n"
        "INST id 'I1' PDIN 1 0 '' pdin\nTBLE\n'2005/01/01;00:00:00' 1 <\ntble inst\r\n"
        "INST id 'I2' PDIN 1 0 '' pdin\r\nTBLE\r\n'2009/01/01;00:00:00' 0 <\r\n'2009/01/01;01:00:00' 1 <\r\n"
        "tble inst\r\n");
}

class GreenhouseConversionTest : public RRTableConversionTest {
  protected:
    GreenhouseConversionTest() {
        // The chain runs from KasDefinition K1 in the ini, through kasdef's ki KI1 and kg KG1, to
        // INIT KI1 and GEBR KG1. The PI input holds only a series for "elsewhere".
        files = {Model("kasdef.3b", "KASD id 'K1' ki 'KI1' kg 'KG1' kasd\r\n"),
                 Model("kasinit.3b", "INIT id 'KI1' ar 1 init\r\n"), Model("kasgebr.3b", kUsage)};
        Model("kesto_3b.ini", "[Options]\r\nKasDefinition=K1\r\n");
        WritePi(Two("elsewhere", "Usage", "4", "5"));
    }
    bool Convert() {
        return ConvertXML2GreenhouseWaterUsageFile(log.messages, xml, files, "kesto_3b.ini",
                                                   dir.path().string());
    }

    static constexpr const char* kUsage =
        "GEBR id 'KG0' TBLE\r\n'2005/01/01;00:00:00' 1 <\r\ntble gebr\r\n"
        "GEBR id 'KG1' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 2 <\r\ntble gebr\r\n";
    GreenhouseFiles files;
    // The ini is passed by bare name, so the current directory is moved into the temp dir for the
    // test.
    test::ScopedCurrentDirectory current{dir.path()};
};

TEST_F(GreenhouseConversionTest, ForeignLocationUsesTheFirstSeries) {
    ASSERT_TRUE(Convert());
    // GEBR KG0 stays as it was. KG1 takes the two values 4 and 5 from the only series.
    EXPECT_EQ(
        test::ReadFile(files.KasGebrDataFile),
        "GEBR id 'KG0' TBLE\r\n'2005/01/01;00:00:00' 1 <\r\ntble gebr\r\n"
        "GEBR id 'KG1' PDIN 0 0 '' pdin\r\nTBLE\r\n'2009/01/01;00:00:00' 4 <\r\n'2009/01/01;01:00:00' 5 <\r\n"
        "tble gebr\r\n");
    // The converter appends NewFormatKasdata=-1 to the ini.
    EXPECT_EQ(test::ReadFile(dir.file("kesto_3b.ini")),
              "[Options]\r\nKasDefinition=K1\r\nNewFormatKasdata=-1\r\n");
    const Lines lines = log.Take();
    // The first three log lines are skipped. The rest show each lookup in the chain succeeding
    // before the fallback to the first series.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              (Lines{"4: Defined KasDefinition 'K1'in kesto3b.ini is found in kas definition file" +
                         files.KasDefFile,
                     "4: Defined KasInit definition 'KI1' found in kas init file" + files.KasInitDataFile,
                     "4: Defined KasGebruik definition 'KG1' found in kas init file" + files.KasGebrDataFile,
                     "1: No locationID found in XML input file that matches the defined kg ID",
                     "1: To continue, the first time series is used: elsewhere"}));
}

TEST_F(GreenhouseConversionTest, ChecksInTheirOrder) {
    const std::string critical =
        "1: Critical error in routine modBatch.ConvertXML2GreenhouseWaterUsageFile: file does not exist = ";
    struct Case {
        std::function<void()> breakIt;
        std::string last;
    };
    // The list follows the order of the checks: the ini key, the existence of the definition, init
    // and usage files, the three ids, and finally the XML parse. Each case breaks exactly one of
    // them.
    const Case cases[] = {
        {[&] { Model("kesto_3b.ini", "[Options]\r\nNewFormatKasdata=-1\r\n"); },
         "1: No [Options]KasDefinition defined in kesto3b.ini file. This is required when using the "
         "NewFormatKasdata. See the veldo manual."},
        {[&] { std::filesystem::remove(files.KasDefFile); }, critical + files.KasDefFile},
        {[&] { std::filesystem::remove(files.KasInitDataFile); }, critical + files.KasInitDataFile},
        {[&] { std::filesystem::remove(files.KasGebrDataFile); }, critical + files.KasGebrDataFile},
        {[&] { Model("kasdef.3b", "KASD id 'K2' ki 'KI1' kg 'KG1' kasd\r\n"); },
         "1: Defined KasDefinition 'K1'in kesto3b.ini is not found in kas definition file" +
             files.KasDefFile},
        {[&] { Model("kasinit.3b", "INIT id 'KI2' init\r\n"); },
         "1: Defined KasInit definition 'KI1' not found in kas init file" + files.KasInitDataFile},
        {[&] { Model("kasgebr.3b", "GEBR id 'KG0' gebr\r\n"); },
         "1: Defined KasGebruik definition 'KG1' not found in kas init file" + files.KasGebrDataFile},
        {[&] { test::WriteFile(xml, "<TimeSeries"); },
         "1: Critical error in routine modBatch.ConvertXML2GreenhouseWaterUsageFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // Every file is rebuilt first, so each case starts from the same valid state before its
        // one break.
        Model("kesto_3b.ini", "[Options]\r\nKasDefinition=K1\r\nNewFormatKasdata=-1\r\n");
        Model("kasdef.3b", "KASD id 'K1' ki 'KI1' kg 'KG1' kasd\r\n");
        Model("kasinit.3b", "INIT id 'KI1' ar 1 init\r\n");
        Model("kasgebr.3b", kUsage);
        WritePi(Two("KG1", "Usage", "4", "5"));
        c.breakIt();
        // The usage file is captured before Convert, unless this case removed it.
        const std::string usage =
            std::filesystem::exists(files.KasGebrDataFile) ? test::ReadFile(files.KasGebrDataFile) : "";
        EXPECT_FALSE(Convert());
        EXPECT_EQ(log.Take().back(), c.last);
        // When the usage file exists, a failed conversion must leave it unchanged.
        if (!usage.empty()) {
            EXPECT_EQ(test::ReadFile(files.KasGebrDataFile), usage);
        }
    }
}

}  // namespace
}  // namespace vld

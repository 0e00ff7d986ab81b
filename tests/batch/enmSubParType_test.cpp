/*
 * Checks the sub-parameter type enumeration and its helper functions: the XML string for each
 * number, which types need an object id, the editor prompts built from two directory arguments,
 * the PI-XML file name test, and the enumeration's own consistency check. Every helper is called
 * directly with values cast from int. That lets out-of-range numbers such as -1 and
 * kSubParTypeCount be probed alongside valid ones. The consistency check reports through a
 * Reporter into a RecordingSink, and an empty box list means no message was raised.
 */
#include "batch/enmSubParType.h"

#include <gtest/gtest.h>

#include <set>

#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

TEST(SubParType, NumbersAndStringsFollowTheEnumeration) {
    // These rows sample the range rather than list every value. Each pair ties an enumeration
    // number to its expected XML string, with 0 and the last value 70 as the two ends.
    const std::pair<int, const char*> rows[] = {
        {0, "undefined"},
        {1, "rainfallfile"},
        {4, "flow_hc_boundary"},
        {19, "flow_latdiref"},
        {20, "ovlboundline_hc"},
        {29, "rr_up_seepdef"},
        {37, "evapfile"},
        {45, "1dwq_fraction_concentration_timetbl"},
        {52, "1d_flow_dam"},
        {60, "1d_flow_profile_def"},
        {70, "rr_boundarytable_file"},
    };
    for (const auto& [value, text] : rows) {
        EXPECT_EQ(SubParTypeXmlString(static_cast<enmSubParType>(value)), text) << value;
    }
    EXPECT_EQ(static_cast<int>(enmSubParType::_1d_flow_dam), 52);
    // The last enumerator equals kSubParTypeCount - 1, so the count is one past the highest value.
    // With 70 as the last row, the count is 71, which the next check probes as the first value out
    // of range.
    EXPECT_EQ(static_cast<int>(enmSubParType::rr_boundarytable_file), kSubParTypeCount - 1);
    // Values just past either end of the enumeration give an empty string instead of failing.
    EXPECT_EQ(SubParTypeXmlString(static_cast<enmSubParType>(71)), "");
    EXPECT_EQ(SubParTypeXmlString(static_cast<enmSubParType>(-1)), "");
}

TEST(SubParType, ObjectIdTypesAreExactlyTheListedOnes) {
    std::set<int> expected;
    // These inclusive ranges expand into the expected set: 4..9, 11..36 and 38..48, plus the
    // single values 57 and 60. Values such as 10 and 37 are left out.
    for (const auto& [first, last] : {std::pair{4, 9}, {11, 36}, {38, 48}, {57, 57}, {60, 60}}) {
        for (int value = first; value <= last; ++value) {
            expected.insert(value);
        }
    }
    // Runs from -1 to kSubParTypeCount inclusive, so one value below and one above the enumeration
    // are also checked, and both are expected to need no object id.
    for (int value = -1; value <= kSubParTypeCount; ++value) {
        EXPECT_EQ(NeedsObjectId(static_cast<enmSubParType>(value)), expected.count(value) == 1) << value;
    }
}

TEST(SubParType, EditorPromptsFillInTheDirectories) {
    // The first directory argument fills the rainfall paths under its Fixed folder, and the second
    // fills the restart path under work. In each call the unused argument gets a short text that
    // does not appear in the expected prompt.
    EXPECT_EQ(EditorPrompt(enmSubParType::rainfallfile, "C:\\Veldo", "P"),
              "Enter rainfall files (C:\\Veldo\\Fixed\\*.bui, C:\\Veldo\\Fixed\\*.rks).");
    EXPECT_EQ(EditorPrompt(enmSubParType::ovl_restart, "M", "D:\\proj.lit"),
              "Enter 2DFLOW-restart files (D:\\proj.lit\\work\\*.res), but without extension!");
    EXPECT_EQ(EditorPrompt(enmSubParType::flow_latbrref, "M", "P"),
              "Enter id of reference table from ref. table list for Lateral Flow.");
    EXPECT_EQ(EditorPrompt(enmSubParType::rtc_par3, "M", "P"),
              "Enter file in *.prn format with time table for RTC Time Table");
    // Types without a prompt, undefined among them, give an empty string.
    EXPECT_EQ(EditorPrompt(enmSubParType::_1d_flow_profile_def, "M", "P"), "");
    EXPECT_EQ(EditorPrompt(enmSubParType::undefined, "M", "P"), "");
}

TEST(SubParType, PiXmlFilesAreKnownByTheExtensionAfterTheFirstPoint) {
    // Matching ignores case and directories. Only an extension of exactly xml after the file
    // name's first point counts, so run.v2.xml, a point inside a directory name and 1.5 are all
    // rejected.
    EXPECT_TRUE(IsPiXmlFile("C:\\flox\\rain.XML"));
    EXPECT_TRUE(IsPiXmlFile("series.xml"));
    EXPECT_FALSE(IsPiXmlFile("rain.bui"));
    EXPECT_FALSE(IsPiXmlFile("run.v2.xml"));
    EXPECT_FALSE(IsPiXmlFile("C:\\a.xml\\rain.bui"));
    EXPECT_FALSE(IsPiXmlFile("1.5"));
}

TEST(SubParType, InternalEnumerationIsConsistent) {
    test::RecordingSink sink;
    Reporter messages(sink);
    // Returns true when the internal tables agree, and the empty box list shows that no message
    // was raised while checking.
    EXPECT_TRUE(CheckInternalEnumerationSubParType(messages));
    EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
}  // namespace vld

// The two viewer commands on a small stored run, with the stand-in viewers of tools/suite, which log
// their calls to the file VLDBATCH_VIEWER_LOG names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/viewers/MapViewerLaunch.h"
#include "app/viewers/SideViewLaunch.h"
#include "base/PathUtilities.h"
#include "results/ResultFileObject.h"
#include "results/SampleResults.h"
#include "run/AppContext.h"
#include "services/IniAccess.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Each test runs with the temporary folder as current directory. The program ini names both
// viewers, the net folder holds the viewer ini template, and the batch has three jobs. Each job's
// results folder holds a calcpnt.his with 2 locations, 1 parameter and 3 steps, and only job 1 has
// a name. Members are built in declaration order: sink before ctx, which takes it, and dir before
// inDir, which enters it.
class ViewerCommandsTest : public ::testing::Test {
  protected:
    ViewerCommandsTest() : ctx(sink), inDir(dir.path()) {
        ::setenv("VLDBATCH_VIEWER_LOG", dir.file("viewer.log").c_str(), 1);
        ctx.ProgramIniFile = dir.file("vldbatch.ini");
        Setting("MapViewer", std::string(VLDBATCH_SUITE_DIR) + "/map_viewer");
        Setting("SideViewer", std::string(VLDBATCH_SUITE_DIR) + "/side_viewer");
        Setting("SideViewIniFile", "sideview.ini");
        ctx.Environment.NetDir = Folder("net");
        Folder("net/programs/ini");
        // The map command copies this template into CmtWorkDir. It empties Number of Models,
        // SideView EXE and, without water quality, Wevlon Couple. It keeps other keys such as Kept
        // and adds SideView DataEditID and UserObjectFile.
        WriteFile(
            dir.file("net/programs/ini/wvnmerdr.ini"),
            "[DataEdit Connections]\r\nNumber of Models=3\r\n[Model Connections]\r\nSideView EXE=sv.exe\r\n"
            "Wevlon Couple=couple.ini\r\nKept=1\r\n");
        BatchDefinition& batch = ctx.Batch;
        batch.CaseDir = Folder("project/1");
        batch.SettingsFile = dir.file("project/1/settings.dat");
        WriteFile(batch.SettingsFile, "[General]\r\nQuelna=0\r\n");
        batch.CmtWorkDir = Folder("project/cmt work");
        batch.DataPath = Folder("results");
        batch.NumberOfJobs = 3;
        // The StoreDir entries stay empty here. The commands still find job 2 under
        // results/Job00002, as the first map test expects.
        batch.JobName.Recreate(3);
        batch.JobName.Set(1, "first");
        batch.StoreDir.Recreate(3);
        for (int job = 1; job <= 3; ++job) {
            const std::string store = Folder("results/Job0000" + std::to_string(job));
            ResultFileObject().PutData(JoinPath(store, "calcpnt.his"), test::SampleResults(2, 1, 3),
                                       {"", "", ""});
        }
    }
    ~ViewerCommandsTest() override { ::unsetenv("VLDBATCH_VIEWER_LOG"); }

    std::string Folder(const std::string& relative) const {
        fs::create_directories(dir.path() / relative);
        return dir.file(relative);
    }
    void Setting(const std::string& key, const std::string& value) {
        bool ok = false;
        // The ok flag is not checked; a failed write would show up as a wrong viewer path in the
        // tests.
        IniAccess::WriteIniValue("General", key, value, ctx.ProgramIniFile, ok);
    }
    std::string Log() const {
        return fs::exists(dir.file("viewer.log")) ? ReadFile(dir.file("viewer.log")) : "";
    }

    test::RecordingSink sink;
    test::TempDir dir;
    AppContext ctx;
    test::ScopedCurrentDirectory inDir;
};

// A missing wevlon.dlf gives one warning box with buttons 48. The .wvc connection file and the ini
// copy are still written, the viewer still starts with CmtWorkDir as its folder, and the current
// directory is the same afterwards.
TEST_F(ViewerCommandsTest, WithoutADataListTheMapIsStillShownFromTheCaseManagersWorkFolder) {
    const std::string store = dir.file("results/Job00002");
    const std::string cmt = ctx.Batch.CmtWorkDir;
    ShowResultsInMaps(ctx, 2);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "Required DLF file not found!");
    EXPECT_EQ(sink.boxes[0].buttons, 48);
    EXPECT_EQ(sink.boxes[0].title, "Warning:");
    EXPECT_EQ(ReadFile(cmt + "/vldbatch.wvc"), "WVC1.0\r\n..\\fixed\\veldo.map\r\n\"" + ctx.Batch.CaseDir +
                                                   "/network.ntw\"\r\n\"" + store + "/wevlon.dlf\"\r\n");
    EXPECT_EQ(ReadFile(cmt + "/wvnmerdr.ini"),
              "[DataEdit Connections]\r\nNumber of Models=0\r\n[Model Connections]\r\nSideView EXE=\r\n"
              "Wevlon Couple=\r\nKept=1\r\nSideView DataEditID=\r\nUserObjectFile=\r\n");
    EXPECT_EQ(Log(), "map_viewer start\r\ndirectory: " + cmt + "\r\narguments: \"" + cmt +
                         "/wvnmerdr.ini\" \"" + cmt +
                         "/vldbatch.wvc\" /nosplash\r\nconnection: WVC1.0\r\n"
                         "connection: ..\\fixed\\veldo.map\r\nconnection: \"" +
                         ctx.Batch.CaseDir + "/network.ntw\"\r\nconnection: \"" + store +
                         "/wevlon.dlf\"\r\ndata list missing: " + store +
                         "/wevlon.dlf\r\nmap_viewer end\r\n");
    EXPECT_EQ(fs::current_path(), dir.path());
}

TEST_F(ViewerCommandsTest, WaterQualityAddsItsPointsAndKeepsTheCoupling) {
    // Quelna=1 puts the case's wvnqlna.poi line between the network and the data list and keeps
    // Wevlon Couple from the template. The relative ..\work path in the data list is logged as
    // resolved into the job's results folder.
    WriteFile(ctx.Batch.SettingsFile, "[General]\r\nQuelna=1\r\n");
    WriteFile(dir.file("results/Job00001/wevlon.dlf"), "h=..\\work\\calcpnt.his\r\n");
    ShowResultsInMaps(ctx, 1);
    EXPECT_TRUE(sink.boxes.empty());
    const std::string cmt = ctx.Batch.CmtWorkDir;
    const std::string store = dir.file("results/Job00001");
    EXPECT_EQ(ReadFile(cmt + "/vldbatch.wvc"), "WVC1.0\r\n..\\fixed\\veldo.map\r\n\"" + ctx.Batch.CaseDir +
                                                   "/network.ntw\"\r\n\"" + ctx.Batch.CaseDir +
                                                   "/wvnqlna.poi\"\r\n\"" + store + "/wevlon.dlf\"\r\n");
    EXPECT_NE(ReadFile(cmt + "/wvnmerdr.ini").find("Wevlon Couple=couple.ini\r\n"), std::string::npos);
    EXPECT_NE(Log().find("  h: " + store + "\\calcpnt.his (exists)\r\n"), std::string::npos);
}

TEST_F(ViewerCommandsTest, TheMapCommandStopsWithTheMessageOfWhatIsMissing) {
    struct Case {
        std::string viewer;
        bool withTemplate;
        std::string message;
    };
    const std::string ini = dir.file("vldbatch.ini");
    const std::string iniTemplate = ctx.Environment.NetDir + "/programs/ini/wvnmerdr.ini";
    // The first two cases need the template and the third removes it. In each case only that
    // message appears, and the empty log afterwards shows that no viewer was ever started.
    const Case cases[] = {
        {"", true,
         "No viewer defined in inifile " + ini +
             "\r\nUse key [General]MapViewer=... to define the viewer executable."},
        {dir.file("no viewer"), true, "Viewer can not be found or is not defined!"},
        {std::string(VLDBATCH_SUITE_DIR) + "/map_viewer", false,
         "Error in Form frmMain.mnuWevlon_Click: 53\r\nFile not found: " + iniTemplate},
    };
    const std::string text = ReadFile(iniTemplate);
    for (const Case& c : cases) {
        sink.boxes.clear();
        Setting("MapViewer", c.viewer);
        c.withTemplate ? WriteFile(iniTemplate, text) : static_cast<void>(fs::remove(iniTemplate));
        WriteFile(dir.file("results/Job00001/wevlon.dlf"), "@x\r\n");
        ShowResultsInMaps(ctx, 1);
        EXPECT_EQ(sink.Prompts(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(Log(), "");
    // Job 0 is outside the batch and gives one box; its text is not checked.
    ShowResultsInMaps(ctx, 0);
    EXPECT_EQ(sink.boxes.size(), 1u);
}

TEST_F(ViewerCommandsTest, EverySideViewPathGetsOneViewerRunInTurn) {
    ctx.Batch.SideViewPaths = {dir.file("a path.ids"), dir.file("b.ids"), dir.file("c.ids")};
    WriteFile(dir.file("a path.ids"), "loc 2\r\n");
    // The pair {3, 1} is merged into results/tmpHis.his, and each side view path gets its own
    // viewer run, one after another. The working folder passed is that of the first job in the
    // pair, Job00003. Columns follow the pair's order: job 3 has no name and shows as "Job 3",
    // while job 1 shows its name "first". Only "a path.ids" exists, so the other two runs log that
    // they cannot read their path.
    ShowResultsInSideView(ctx, {3, 1});
    EXPECT_TRUE(sink.boxes.empty());
    const std::string merged = dir.file("results/tmpHis.his");
    std::string expected;
    for (const char* path : {"a path.ids", "b.ids", "c.ids"}) {
        expected += "side_viewer start\r\ndirectory: " + dir.path().string() +
                    "\r\narguments: 'sideview.ini' '/IDS:" + dir.file(path) + "' '/UserFile:" + merged +
                    "' /UserFileParIdx:-1 /showmax '/WorkDir:" + dir.file("results/Job00003") + "'\r\n";
        expected += path == std::string("a path.ids")
                        ? "side view of " + dir.file(path) + " from " + merged +
                              "\r\n  point | Job 3 | first\r\n  loc 2 | 2001.750 | 2001.750\r\n"
                        : "cannot read the path " + dir.file(path) + " or the results " + merged + "\r\n";
        expected += "side_viewer end\r\n";
    }
    EXPECT_EQ(Log(), expected);
}

// Every case stops before any viewer runs, so the old tmpHis.his is never shown. Unlike the map
// command, the missing-viewer message has no second line. Job 4 is inside NumberOfJobs but has no
// results folder, so its file cannot be read.
TEST_F(ViewerCommandsTest, TheSideViewStopsWithTheMessageOfWhatIsMissingAndNeverShowsAnOldMerge) {
    struct Case {
        std::string viewer;
        std::vector<std::string> paths;
        bool flipped;
        int secondJob;
        std::string message;
    };
    const std::string ini = dir.file("vldbatch.ini");
    const std::string viewer = std::string(VLDBATCH_SUITE_DIR) + "/side_viewer";
    const std::string unreadable = dir.file("results/Job00004/calcpnt.his");
    const Case cases[] = {
        {viewer,
         {"a.ids"},
         true,
         2,
         "The Function TablesFlipped cannot be used in combination with this action. Quitting"},
        {"", {"a.ids"}, false, 2, "No viewer defined in inifile " + ini},
        {dir.file("none"), {"a.ids"}, false, 2, "Viewer can not be found or is not defined!"},
        {viewer, {}, false, 2, "No SideView Path(s) specified!"},
        {viewer, {"a.ids"}, false, 4, "Results file of job 4 can not be read: " + unreadable},
    };
    WriteFile(dir.file("results/tmpHis.his"), "a merge of other jobs");
    ctx.Batch.NumberOfJobs = 4;
    for (const Case& c : cases) {
        sink.boxes.clear();
        Setting("SideViewer", c.viewer);
        ctx.Batch.SideViewPaths = c.paths;
        ctx.Environment.ShowTablesFlipped = c.flipped;
        ShowResultsInSideView(ctx, {1, c.secondJob});
        EXPECT_EQ(sink.Prompts(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(Log(), "");
}

// Moving DataPath away leaves the jobs readable through StoreDir. Writing the merge into the
// missing DataPath fails, so its message is shown and the viewer is not started.
TEST_F(ViewerCommandsTest, AMissingDataPathStopsTheSideViewAfterItsMessage) {
    ctx.Batch.SideViewPaths = {"a.ids"};
    fs::rename(ctx.Batch.DataPath, dir.file("elsewhere"));
    ctx.Batch.StoreDir.Set(1, dir.file("elsewhere/Job00001"));
    ctx.Batch.StoreDir.Set(2, dir.file("elsewhere/Job00002"));
    ShowResultsInSideView(ctx, {1, 2});
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"Function call PutData unsuccessful."});
    EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace vld

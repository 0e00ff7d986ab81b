// The map viewer and the side view on a finished demo run, as a new user tries them: the built
// vldbatch runs the demo batch, then view_results does what the window's two commands do. The stand-in
// viewers log their calls to the file VLDBATCH_VIEWER_LOG names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "app/OpenBatchFile.h"
#include "app/StartRoutine.h"
#include "app/viewers/SideViewLaunch.h"
#include "app/viewers/ViewerSelection.h"
#include "e2e/DemoRun.h"
#include "platform/LocalTime.h"
#include "run/AppContext.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class ResultViewersTest : public ::testing::Test {
  protected:
    // The demo runs once; every test views a fresh copy of the finished run.
    static void SetUpTestSuite() {
        demo = std::make_unique<test::DemoRun>();
        // The demo must exit with 0, so every copy starts from a finished run with all job results
        // stored.
        ASSERT_EQ(demo->Run(), 0);
    }
    static void TearDownTestSuite() { demo.reset(); }

    ResultViewersTest() {
        // With the recursive option, the contents of the demo folder land in the test's own
        // folder. Paths built by Path() therefore point into the copy, never into the shared run.
        fs::copy(demo->dir.path(), run.path(), fs::copy_options::recursive);
        ::setenv("VLDBATCH_VIEWER_LOG", Path("viewer.log").c_str(), 1);
    }
    ~ResultViewersTest() override { ::unsetenv("VLDBATCH_VIEWER_LOG"); }

    // weakly_canonical also resolves names that do not exist yet, such as viewer.log before the
    // first launch. Expected strings built from Path() are canonical, the same form the program
    // prints.
    std::string Path(const std::string& relative) const {
        return fs::weakly_canonical(run.path() / relative);
    }
    // Calls view_results with the ini and batch file first and the viewer commands after them, in
    // the run copy as working folder. It returns the program's exit status.
    int ViewResults(const std::vector<std::string>& commands) {
        std::vector<std::string> arguments{"vldbatch.ini", "demo.xml"};
        arguments.insert(arguments.end(), commands.begin(), commands.end());
        return test::RunProgram(VLDBATCH_VIEW_RESULTS_EXE, arguments, run.path().string());
    }
    // An absent log reads as empty, so searches on it simply fail instead of throwing when no
    // viewer ran.
    std::string Log() const { return fs::exists(Path("viewer.log")) ? ReadFile(Path("viewer.log")) : ""; }

    // Shared by every test of the suite; it lives from SetUpTestSuite to TearDownTestSuite.
    static inline std::unique_ptr<test::DemoRun> demo;
    test::TempDir run;
};

// "--sideview 2-3,5" selects jobs 2, 3 and 5, merged into one tmpHis.his. Each of the two paths,
// river and polder, must give exactly one side viewer launch. Both launches name the store folder
// of job 2 as work folder.
TEST_F(ResultViewersTest, EachSideViewPathGivesOneViewerRunWithTheReferenceJobsStoreFolder) {
    ASSERT_EQ(ViewResults({"--sideview", "2-3,5"}), 0);
    const std::string merged = Path("results/tmpHis.his");
    std::string expected;
    // Each pass checks that the log starts with everything matched so far plus this path's launch
    // header. It then grows expected up to and including the next "side_viewer end\r\n", which is
    // 17 characters long, so the second pass checks the second launch directly after the first.
    for (const char* path : {"river", "polder"}) {
        expected +=
            "side_viewer start\r\ndirectory: " + run.path().string() +
            "\r\narguments: 'programs\\ini\\sideview.ini' '/IDS:DEMO.lit/fixed/" + path +
            ".ids' '/UserFile:" + merged +
            "' /UserFileParIdx:-1 /showmax '/WorkDir:" + Path("results/Job00002") +
            "'\r\nside view of DEMO.lit/fixed/" + path + ".ids from " + merged +
            "\r\n  point | low inflow, storm surge | mid inflow, normal sea | high inflow, normal sea\r\n";
        ASSERT_EQ(Log().find(expected), 0u) << Log();
        // Three points of the path, each with a level per job, then the end of the run.
        expected = Log().substr(0, Log().find("side_viewer end\r\n", expected.size()) + 17);
    }
    // After both passes the log must hold the two launches and nothing more.
    EXPECT_EQ(Log(), expected);
    // Each table line has three separators (point plus three jobs), and each launch writes four
    // lines: the header and three points. Two launches give 2 * 4 * 3 = 24.
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '|'), 2 * 4 * 3);
}

// The map of job 2 draws its network and points from the case folder DEMO.lit/1 and its data list
// from the job's store folder. It starts in the case manager's cmtwork folder. The data list is
// read before the run so the saved original can be compared afterwards.
TEST_F(ResultViewersTest, TheMapOfAJobGetsItsFilesAndStartsInTheCaseManagersWorkFolder) {
    const std::string cmt = Path("DEMO.lit/cmtwork");
    const std::string store = Path("results/Job00002");
    const std::string caseDir = Path("DEMO.lit/1");
    const std::string original = ReadFile(store + "/wevlon.dlf");
    ASSERT_EQ(ViewResults({"--map", "2"}), 0);

    // The generated view file lists the map relative to cmtwork, then the network, the point file
    // and the job's data list as absolute quoted paths.
    EXPECT_EQ(ReadFile(cmt + "/vldbatch.wvc"), "WVC1.0\r\n..\\fixed\\veldo.map\r\n\"" + caseDir +
                                                   "/network.ntw\"\r\n\"" + caseDir + "/wvnqlna.poi\"\r\n\"" +
                                                   store + "/wevlon.dlf\"\r\n");
    const std::string patched = ReadFile(store + "/wevlon.dlf");
    // Each entry of the patched data list names its file inside the job's store folder.
    EXPECT_EQ(patched, "[Wevlon Data List]\r\nWater levels and discharges=" + store +
                           "\\calcpnt.his\r\nReach segments=" + store +
                           "/reachseg.his\r\nInput log=" + store + "\\inputlog.txt\r\n");
    // The data list as stored before patching is kept beside it under the "_org" suffix.
    EXPECT_EQ(ReadFile(store + "/wevlon.dlf_org"), original);
    const std::string ini = ReadFile(cmt + "/wvnmerdr.ini");
    for (const char* key : {"Number of Models=0\r\n", "SideView DataEditID=\r\n", "SideView EXE=\r\n",
                            "UserObjectFile=\r\n", "Wevlon Couple=wqcouple.ini\r\n", "1 Model=Flow\r\n"}) {
        EXPECT_NE(ini.find(key), std::string::npos) << key;
    }
    const std::string log = Log();
    // The viewer is started in cmtwork with the ini and view files as absolute paths. Everything
    // before the first "connection: " line must match exactly.
    EXPECT_EQ(log.substr(0, log.find("connection: ")), "map_viewer start\r\ndirectory: " + cmt +
                                                           "\r\narguments: " + cmt + "/wvnmerdr.ini " + cmt +
                                                           "/vldbatch.wvc /nosplash\r\n");
    for (const char* entry : {"Water levels and discharges: ", "Reach segments: ", "Input log: "}) {
        EXPECT_NE(log.find(entry), std::string::npos);
    }
    // With the three entries found above, exactly three parentheses and no "(missing)" means the
    // viewer found each listed file in the store.
    EXPECT_EQ(std::count(log.begin(), log.end(), '('), 3);
    EXPECT_EQ(log.find("(missing)"), std::string::npos) << log;

    // Without water quality: four lines and the coupling cleared; the second call keeps the first
    // patched text in "_org".
    std::string settings = ReadFile(caseDir + "/settings.dat");
    // 9 is the length of "quelna=-1", so only that setting's value changes in the case's
    // settings.dat.
    settings.replace(settings.find("quelna=-1"), 9, "quelna=0");
    WriteFile(caseDir + "/settings.dat", settings);
    ASSERT_EQ(ViewResults({"--map", "2"}), 0);
    // The point file line is gone, leaving the map, network and data list.
    EXPECT_EQ(ReadFile(cmt + "/vldbatch.wvc"), "WVC1.0\r\n..\\fixed\\veldo.map\r\n\"" + caseDir +
                                                   "/network.ntw\"\r\n\"" + store + "/wevlon.dlf\"\r\n");
    EXPECT_NE(ReadFile(cmt + "/wvnmerdr.ini").find("Wevlon Couple=\r\n"), std::string::npos);
    // Patching an already patched data list gives the same text again.
    EXPECT_EQ(ReadFile(store + "/wevlon.dlf"), patched);
    EXPECT_EQ(ReadFile(store + "/wevlon.dlf_org"), patched);
}

// Job 3 loses its result file and data list, and tmpHis.his already holds other text. The side
// view of jobs 2-3 must stop before merging or launching. The map of job 3 still starts and ends
// after reporting the missing data list, and the whole call exits with 1.
TEST_F(ResultViewersTest, AJobWithoutItsStoredFilesStopsTheSideViewAndStillShowsTheMap) {
    fs::remove(Path("results/Job00003/calcpnt.his"));
    fs::remove(Path("results/Job00003/wevlon.dlf"));
    WriteFile(Path("results/tmpHis.his"), "a merge of other jobs");
    ASSERT_EQ(ViewResults({"--sideview", "2-3", "--map", "3"}), 1);
    // The old merged file is left untouched, so the merge never began.
    EXPECT_EQ(ReadFile(Path("results/tmpHis.his")), "a merge of other jobs");
    const std::string log = Log();
    EXPECT_EQ(log.find("side_viewer"), std::string::npos);
    EXPECT_NE(log.find("data list missing: " + Path("results/Job00003") + "/wevlon.dlf\r\nmap_viewer end"),
              std::string::npos);
}

// ---- The merged file, byte for byte against the documented layout ----

// A stored result file as the layout describes it, read plainly.
struct PlainResultFile {
    // Reads a stored result file by fixed offsets. The parameter and location counts sit at bytes
    // 160 and 164. The data follows the 20-byte parameter names and 24-byte location records, and
    // each step is a 4-byte time plus 4 bytes per location and parameter. Example: 2 parameters
    // and 3 locations give data = 168 + 40 + 72 = 280 and step = 4 + 24 = 28.
    explicit PlainResultFile(const std::string& path) : bytes(ReadFile(path)) {
        parameters = Int(160);
        locations = Int(164);
        data = 168 + 20 * parameters + 24 * locations;
        step = 4 + 4 * locations * parameters;
        // Integer division ignores any trailing bytes that do not fill a whole step.
        steps = (bytes.size() - data) / step;
    }
    std::int32_t Int(std::size_t at) const {
        std::int32_t value;
        // memcpy reads the 4 bytes in the machine's own byte order without needing an aligned
        // address.
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    std::string StepTime(std::size_t s) const { return bytes.substr(data + s * step, 4); }
    // Within a step the values are grouped by location, so the first parameter of location L
    // starts after the time at 4 + 4 * L * parameters. With 2 parameters, location 1 starts at
    // offset 12 of the step.
    std::string FirstParameter(std::size_t s, int location) const {
        return bytes.substr(data + s * step + 4 + 4 * static_cast<std::size_t>(location * parameters), 4);
    }
    std::string LocationRecords() const { return bytes.substr(168 + 20 * parameters, 24 * locations); }

    std::string bytes;
    int parameters, locations;
    std::size_t data, step, steps;
};

// Cuts or pads text with blanks to exactly width characters. "by a.tester" at width 40 gives 11
// characters and 29 blanks.
std::string Field(std::string text, std::size_t width) {
    text.resize(std::min(text.size(), width));
    return text + std::string(width - text.size(), ' ');
}

// The four bytes of value in the machine's own byte order, matching how Int() reads them back.
std::string IntBytes(std::int32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// Runs the side view in process with a fixed user name, time zone and clock, so the header the
// merge writes is known in advance. The merged file is then rebuilt byte by byte from the three
// stored job files.
TEST_F(ResultViewersTest, TheMergedFileOfJobs2And3And5FollowsTheLayoutByteForByte) {
    ::setenv("USERNAME", "a.tester", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    platform::FixClock(1'700'000'000);  // 2023-11-14 22:13:20 UTC
    test::RecordingSink sink;
    AppContext ctx(sink);
    {
        // The ini and batch hold names relative to the run folder. The previous working folder
        // comes back when this block ends.
        test::ScopedCurrentDirectory inRun(run.path());
        ctx.ProgramIniFile = Path("vldbatch.ini");
        ReadGeneralSettings(ctx);
        ASSERT_TRUE(OpenBatchFile(ctx, "demo.xml"));
        ShowResultsInSideView(ctx,
                              SideViewJobs({5, 1, {{2, 1, 3, 1}, {5, 1, 5, 1}}}, ctx.Batch.NumberOfJobs));
    }
    // The clock is released only after the merge, so the header time is the fixed one.
    platform::FixClock(std::nullopt);
    // No message box was raised during reading, opening or merging.
    EXPECT_TRUE(sink.boxes.empty());

    const std::vector<std::string> names{"low inflow, storm surge", "mid inflow, normal sea",
                                         "high inflow, normal sea"};
    std::vector<PlainResultFile> jobs;
    for (const char* job : {"Job00002", "Job00003", "Job00005"}) {
        jobs.emplace_back(Path("results/" + std::string(job) + "/calcpnt.his"));
    }
    const PlainResultFile& first = jobs.front();
    // The merged header is three 40-character text lines and the first job's 40 bytes from offset
    // 120. It then holds 3 as the parameter count, one per job, and the first job's location
    // count, making it 168 bytes long like the layout read above.
    std::string expected = Field("This is merged his file containing water levels", 40) +
                           Field("It has been created on 2023-11-14 22:13:20", 40) +
                           Field("by a.tester", 40) + first.bytes.substr(120, 40) + IntBytes(3) +
                           IntBytes(first.locations);
    for (const std::string& name : names) {
        expected += Field(name, 20);
    }
    // Location records come from the first job unchanged. Each step takes its time from the first
    // job, then for every location the first parameter of each job, in job order.
    expected += first.LocationRecords();
    for (std::size_t s = 0; s < first.steps; ++s) {
        expected += first.StepTime(s);
        for (int location = 0; location < first.locations; ++location) {
            for (const PlainResultFile& job : jobs) {
                expected += job.FirstParameter(s, location);
            }
        }
    }
    // Checks that the copied 40-byte slice is the line starting "T0: " and that more than one step
    // is compared.
    EXPECT_EQ(first.bytes.substr(120, 4), "T0: ");
    EXPECT_GT(first.steps, 1u);
    EXPECT_EQ(ReadFile(Path("results/tmpHis.his")), expected);
    // The companion .hia file numbers the long parameter names from 1, one per job.
    EXPECT_EQ(ReadFile(Path("results/tmpHis.hia")),
              "[Long Parameters]\r\n1=" + names[0] + "\r\n2=" + names[1] + "\r\n3=" + names[2] + "\r\n");
}

}  // namespace
}  // namespace vld

// The restart writers of the job input update: copies, registry aliases and settings keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "modelinput/JobUpdateFixture.h"

namespace vld {
namespace {

using T = enmSubParType;

// The alias order is the order of the 'I' lines in the case description, so Registered()[k] is the
// file of alias k: 0 rainfall-runoff, 1 flow .rda, 2 flow .rdf, 3 overland, 4 and 5 the two water
// quality restarts.
const char* const kAliases[] = {"RSRR_IN.#", "RESA_IN.#", "RESB_IN.#", "RSOVLIN.#", "RSDWQIN.#", "2RSDWQI.#"};
// FromRestart=-1 means the case starts from a restart; without it, a restart file counts as
// inconsistent.
const std::string kSettings = "[InitialConditions]\r\nFromRestart=-1\r\n[Restart]\r\nRES_SELECTED=\r\n";
// RestartIn=0 is the value an RR restart must switch to -1.
const std::string kKesto = "[Options]\r\nRestartIn=0\r\n";

class RestartWritersTest : public test::JobUpdateFixture {
  protected:
    RestartWritersTest() {
        // The protocol numbers the aliases from 401 on, and the description holds one 'I' line per
        // alias in the same order.
        std::string protocol = "# protocol\r\nRESTART TASK\r\n";
        std::string description = "#1\r\nRESTART\r\n";
        for (std::size_t i = 0; i < std::size(kAliases); ++i) {
            protocol += std::to_string(401 + i) + " " + kAliases[i] + "\r\n";
            description += "I ..\\1\\initial" + std::to_string(i) + " 1\r\n";
        }
        test::WriteFile(dir.file("casedraw.cmt"), "1\r\nRESTART 0 0\r\n");
        test::WriteFile(dir.file("descprot.cmt"), protocol);
        test::WriteFile(CaseDescription(), description);
        test::WriteFile(Work("settings.dat"), kSettings);
        test::WriteFile(Work("kesto_3b.ini"), kKesto);
        MakeFolder("restarts");
        // The 'wet' restart has every part, including a levels file that a flow restart brings
        // into the work folder.
        for (const char* name : {"wet.rdf", "wet.rda", "wet.ovl", "wet.res", "1dlevels-in.xyz"}) {
            test::WriteFile(Restart(name), std::string("saved ") + name);
        }
        // The 'dry' restart has only its two flow files, with no levels file.
        MakeFolder("dry");
        test::WriteFile((dir.path() / "dry" / "dry.rdf").string(), "dry rdf");
        test::WriteFile((dir.path() / "dry" / "dry.rda").string(), "dry rda");
    }

    std::string CaseDescription() const { return (cmtwork / "casedesc.cmt").string(); }
    std::string Restart(const std::string& name) const { return (dir.path() / "restarts" / name).string(); }
    std::string Levels() const { return (cmtwork / "1dlevels-in.xyz").string(); }

    // Restart parameters have no object id; the value is the restart path.
    bool RunOne(enmSubParType type, const std::string& value) {
        sink.boxes.clear();
        batch.Parameters.clear();
        Add(type, "", value);
        return Run();
    }

    // The file names the case description now gives the aliases, in their order.
    std::vector<std::string> Registered() const {
        std::vector<std::string> files;
        std::string text = test::ReadFile(CaseDescription());
        // For a line such as "I ..\\1\\initial0 1" the name runs from after "I " to the next
        // space, giving "..\\1\\initial0".
        for (std::size_t at = text.find("\nI "); at != std::string::npos; at = text.find("\nI ", at + 1)) {
            const std::size_t begin = at + 3;
            files.push_back(text.substr(begin, text.find(' ', begin) - begin));
        }
        return files;
    }

    // Everything a failed restart must leave alone.
    std::vector<std::string> State() const {
        std::vector<std::string> state = {test::ReadFile(CaseDescription()),
                                          test::ReadFile(Work("settings.dat")),
                                          test::ReadFile(Work("kesto_3b.ini"))};
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Work(""))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        state.insert(state.end(), names.begin(), names.end());
        return state;
    }
};

TEST_F(RestartWritersTest, FlowRestartFromAnotherFolderIsCopiedAndBringsItsLevels) {
    test::WriteFile(Levels(), "levels of an earlier job");
    ASSERT_TRUE(RunOne(T::flowrestart, Restart("wet")));
    EXPECT_EQ(test::ReadFile(Work("wet.rdf")), "saved wet.rdf");
    EXPECT_EQ(test::ReadFile(Work("wet.rda")), "saved wet.rda");
    EXPECT_EQ(test::ReadFile(Levels()), "saved 1dlevels-in.xyz");
    const std::vector<std::string> files = Registered();
    // A restart from another folder is registered under its source path, with .rda at alias 1 and
    // .rdf at alias 2.
    EXPECT_EQ(files[1], Restart("wet.rda"));
    EXPECT_EQ(files[2], Restart("wet.rdf"));
    // The selected restart is stored as the base name without folder or extension.
    EXPECT_NE(test::ReadFile(Work("settings.dat")).find("RES_SELECTED=wet\r\n"), std::string::npos);

    // The dry restart has no levels file: the wet job's must not stay behind.
    ASSERT_TRUE(RunOne(T::flowrestart, (dir.path() / "dry" / "dry").string()));
    // A restart without a levels file removes the one that the earlier restart left in the work
    // folder.
    EXPECT_FALSE(std::filesystem::exists(Levels()));
    EXPECT_EQ(test::ReadFile(Work("dry.rda")), "dry rda");
}

TEST_F(RestartWritersTest, RestartInTheWorkFolderIsUsedWhereItLies) {
    test::WriteFile(Work("own.rdf"), "own rdf");
    test::WriteFile(Work("own.rda"), "own rda");
    test::WriteFile(Levels(), "levels of an earlier job");
    // The work path is written in upper case to show that a restart lying in the work folder is
    // recognised regardless of case.
    std::string work = Work("");
    for (char& c : work) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    ASSERT_TRUE(RunOne(T::flowrestart, work + "own"));
    // The path is registered as given, with no copy made.
    EXPECT_EQ(Registered()[1], work + "own.rda");
    EXPECT_FALSE(std::filesystem::exists(Levels()));

    // Without its .rda the restart is incomplete, so the run fails before it changes anything.
    std::filesystem::remove(Work("own.rda"));
    const std::vector<std::string> before = State();
    EXPECT_FALSE(RunOne(T::flowrestart, Work("own")));
    EXPECT_EQ(sink.Prompts(),
              std::vector<std::string>{"Flow restart file does not exist: " + Work("own.rda")});
    EXPECT_EQ(State(), before);
}

// Each failure is checked only by the start of its first message, and the files and work folder
// must be as before.
TEST_F(RestartWritersTest, FailuresChangeNothing) {
    struct Case {
        enmSubParType type;
        std::string value;
        std::string settings;  // settings.dat for the case
        std::string message;   // the first message
    };
    test::WriteFile(Restart("half.rdf"), "only half of a restart");
    // A missing FromRestart key counts like FromRestart=0; 'half' has only its .rdf, and a bare
    // name is looked for in the current folder rather than the work folder.
    const Case cases[] = {
        {T::flowrestart, Restart("wet"), "[InitialConditions]\r\nFromRestart=0\r\n",
         "Flow Restart file defined, but restart is not in use. Make this consistent."},
        {T::ovl_restart, Restart("wet"), "[InitialConditions]\r\n",
         "Flow Restart file defined, but restart is not in use. Make this consistent."},
        {T::flowrestart, Restart("none"), kSettings, "Could not copy Flow restart files: "},
        {T::flowrestart, Restart("half"), kSettings, "Could not copy Flow restart files: "},
        {T::flowrestart, "wet", kSettings,
         "Could not copy Flow restart files: "},  // no folder: the current one
        {T::_2dwq_restart, "wet.res", kSettings, "Could not copy 2DWAQ restart files."},
        {T::ovl_restart, Restart("none"), kSettings, "Could not copy 2DFLOW restart files."},
        {T::_1dwq_restart, Restart("none.res"), kSettings, "Could not copy 1DWAQ restart files."},
        {T::rrrestart, Restart("none.rrr"), kSettings,
         "RR restart file does not exist: " + Restart("none.rrr")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        test::WriteFile(Work("settings.dat"), c.settings);
        const std::vector<std::string> before = State();
        EXPECT_FALSE(RunOne(c.type, c.value));
        ASSERT_FALSE(sink.boxes.empty());
        EXPECT_EQ(sink.boxes[0].prompt.substr(0, c.message.size()), c.message);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(RestartWritersTest, RainfallRunoffRestartSwitchesRestartInOnce) {
    test::WriteFile(Restart("wet.rrr"), "rr state");
    ASSERT_TRUE(RunOne(T::rrrestart, Restart("wet.rrr")));
    // The RR restart turns RestartIn on and registers the .rrr file under the first alias.
    EXPECT_EQ(test::ReadFile(Work("kesto_3b.ini")), "[Options]\r\nRestartIn=-1\r\n");
    EXPECT_EQ(Registered()[0], Restart("wet.rrr"));

    // Section and key are matched regardless of case, and a nonzero value, even with a trailing
    // comment, is left untouched.
    test::WriteFile(Work("kesto_3b.ini"), "[options]\r\nrestartin = 1 ; on\r\n");
    ASSERT_TRUE(RunOne(T::rrrestart, Restart("wet.rrr")));
    EXPECT_EQ(test::ReadFile(Work("kesto_3b.ini")), "[options]\r\nrestartin = 1 ; on\r\n");

    std::filesystem::remove(Work("kesto_3b.ini"));
    // Without kesto_3b.ini the run fails and does not create the file.
    EXPECT_FALSE(RunOne(T::rrrestart, Restart("wet.rrr")));
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"Error 53 (File not found: " + Work("kesto_3b.ini") +
                                                       ") in procedure WriteRRrestart of Module mod_Batch"});
    EXPECT_FALSE(std::filesystem::exists(Work("kesto_3b.ini")));
}

TEST_F(RestartWritersTest, OverlandAndWaterQualityRestarts) {
    ASSERT_TRUE(RunOne(T::ovl_restart, Restart("wet")));
    EXPECT_EQ(test::ReadFile(Work("wet.ovl")), "saved wet.ovl");
    // The overland restart is copied and registered under its source path.
    EXPECT_EQ(Registered()[3], Restart("wet.ovl"));

    ASSERT_TRUE(RunOne(T::_1dwq_restart, Restart("wet.res")));
    EXPECT_EQ(test::ReadFile(Work("wet.res")), "saved wet.res");
    // The 1D water quality restart is registered under its work folder copy.
    EXPECT_EQ(Registered()[4], Work("wet.res"));

    // The copy lies in the work folder now: the second one registers the bare name.
    ASSERT_TRUE(RunOne(T::_2dwq_restart, Work("wet.res")));
    EXPECT_EQ(Registered()[5], "wet.res");
    const std::string settings = test::ReadFile(Work("settings.dat"));
    // Each restart kind stores the base name under its own settings key.
    for (const char* key : {"RSOVLIN=wet\r\n", "RESWQ_IN=wet\r\n", "RES2DWQ_IN=wet\r\n"}) {
        EXPECT_NE(settings.find(key), std::string::npos) << key;
    }
}

TEST_F(RestartWritersTest, AnAliasTheCaseLacksFailsTheJob) {
    // The case knows only the RR alias, so a flow restart cannot register its .rda.
    test::WriteFile(dir.file("descprot.cmt"), "# protocol\r\nRESTART TASK\r\n401 RSRR_IN.#\r\n");
    test::WriteFile(CaseDescription(), "#1\r\nRESTART\r\nI ..\\1\\initial0 1\r\n");
    const std::string settings = test::ReadFile(Work("settings.dat"));
    EXPECT_FALSE(RunOne(T::flowrestart, Restart("wet")));
    EXPECT_EQ(sink.Prompts().back(),
              "Could not set the case registry reference RESA_IN.# to " + Restart("wet.rda"));
    // The failed registration leaves settings.dat as it was.
    EXPECT_EQ(test::ReadFile(Work("settings.dat")), settings);
}

}  // namespace
}  // namespace vld

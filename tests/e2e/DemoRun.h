#pragma once

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "results/ResultFileObject.h"
#include "services/IniAccess.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vld::test {

// Polls until the condition holds, within a deadline generous enough for a loaded machine.
inline bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A fresh copy of examples/demo in a temporary folder, its ini pointing at the built stand-ins, run by the
// built executable in command-line mode as the forecasting system runs it.
class DemoRun {
  public:
    DemoRun() {
        std::filesystem::copy(VLDBATCH_SOURCE_DIR "/examples/demo", dir.path(),
                              std::filesystem::copy_options::recursive);
        std::string ini = ReadFile(Path("vldbatch.ini"));
        for (std::size_t at = ini.find("@SUITE_DIR@"); at != std::string::npos;
             at = ini.find("@SUITE_DIR@")) {
            ini.replace(at, 11, VLDBATCH_SUITE_DIR);
        }
        WriteFile(Path("vldbatch.ini"), ini);
    }

    std::string Path(const std::string& relative) const { return dir.file(relative); }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(dir.path() / relative); }

    std::string Setting(const std::string& key) const {
        return IniAccess::ReadIniValue("General", key, "", Path("vldbatch.ini"));
    }
    void SetSetting(const std::string& key, const std::string& value) {
        bool ok = false;
        IniAccess::WriteIniValue("General", key, value, Path("vldbatch.ini"), ok);
    }
    // Switches for the demo simulator on top of its configured command line.
    void SimulatorSwitches(const std::string& switches) {
        SetSetting("SimulateCall", Setting("SimulateCall") + " " + switches);
    }
    // Puts XML text into the demo batch just before the element that starts with the given tag.
    void InsertIntoBatch(const std::string& beforeTag, const std::string& text) {
        std::string batch = ReadFile(Path("demo.xml"));
        batch.insert(batch.find(beforeTag), text);
        WriteFile(Path("demo.xml"), batch);
    }

    int Run(const std::string& batchFile = "demo.xml", const std::vector<std::string>& options = {}) {
        std::vector<std::string> arguments{"vldbatch.ini", "/batch", batchFile};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunProgram(VLDBATCH_EXE, arguments, dir.path().string());
    }

    // The lines of the diagnostics file as their level, a blank and their text without the time
    // information.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const std::string file = Path("diagnostics/vldbatch_diagnostics.xml");
        xmlDocPtr doc = xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET);
        if (doc == nullptr) {
            return lines;
        }
        for (xmlNodePtr node = xmlDocGetRootElement(doc)->children; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE) {
                lines.push_back(Attribute(node, "level") + " " + WithoutTime(Attribute(node, "description")));
            }
        }
        xmlFreeDoc(doc);
        return lines;
    }
    // The lines up to level 3: what a run without /nodebug shows as errors, warnings and information.
    std::vector<std::string> Information() const {
        std::vector<std::string> lines;
        for (const std::string& line : Lines()) {
            if (line[0] != '4') {
                lines.push_back(line);
            }
        }
        return lines;
    }
    bool HasLine(const std::string& line) const {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    TempDir dir;

  private:
    static std::string Attribute(xmlNodePtr node, const char* name) {
        xmlChar* value = xmlGetProp(node, BAD_CAST name);
        std::string text = value ? reinterpret_cast<char*>(value) : "";
        xmlFree(value);
        return text;
    }
    static std::string WithoutTime(const std::string& text) {
        const std::size_t time = text.find(" : ");
        return time == std::string::npos ? text : text.substr(time + 3);
    }
};

// Every file the run saved under the data path, by its relative path: outputs and store folders. The
// titles of the result files saved (the merged one and an output's) hold the batch file's path and the
// time they were saved: they are left out, and so are the job records, which name the run's folder.
inline std::map<std::string, std::string> SavedFiles(const DemoRun& demo,
                                                     const std::string& dataPath = "results") {
    std::map<std::string, std::string> files;
    const std::filesystem::path root = demo.Path(dataPath);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && extension != ".values" && extension != ".done") {
            const std::string name = std::filesystem::relative(entry.path(), root).string();
            const std::string content = ReadFile(entry.path().string());
            const bool saved = extension == ".his" && entry.path().parent_path() == root;
            files[name] = saved ? content.substr(160) : content;
        }
    }
    return files;
}

// The highest value of a location's first parameter (the water level) in a result file; a location the
// file lacks fails the test.
inline float HighestLevel(const std::string& resultFile, const std::string& location) {
    ResultFileObject results;
    ResultData data;
    results.Open(resultFile, resultFile);
    EXPECT_EQ(results.GetAllData(resultFile, data), 0) << resultFile;
    const auto found = std::find(data.locations.begin(), data.locations.end(), location);
    if (found == data.locations.end()) {
        ADD_FAILURE() << location << " is not in " << resultFile;
        return 0.0f;
    }
    const int index = static_cast<int>(found - data.locations.begin()) + 1;
    float highest = -1e9f;
    for (int step = 1; step <= static_cast<int>(data.times.size()); ++step) {
        highest = std::max(highest, data.values.at(index, 1, step));
    }
    return highest;
}

}  // namespace vld::test

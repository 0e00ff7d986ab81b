// Does headless what the window's "Results in &SideView" and "Results in &Maps" do, on the stored job
// folders of a finished run:
//
//   view_results program.ini batch.xml [--sideview JOBS] [--map JOB] ...
//
// JOBS is a selection of grid rows as a person makes it: blocks "2-3" and single rows "5", separated
// by commas ("2-3,5" compares jobs 2, 3 and 5; job 2 is the reference job). The commands run in the
// order given, each like the window's: the same files are written and the same viewers started.
// Messages go to standard output as "title: text"; every question is answered Cancel.
// Exit status: 0 when no command said anything, 1 when one showed a message, 2 when the command line,
// the ini file or the batch file cannot be used.
#include <iostream>
#include <string>
#include <vector>

#include "app/OpenBatchFile.h"
#include "app/StartRoutine.h"
#include "app/viewers/MapViewerLaunch.h"
#include "app/viewers/SideViewLaunch.h"
#include "app/viewers/ViewerSelection.h"
#include "base/PathUtilities.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "services/FileUtilities.h"
#include "services/MessageSink.h"

namespace {

class PrintingSink : public vld::MessageSink {
  public:
    int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title) override {
        std::cout << title << (title.ends_with(':') ? " " : ": ") << prompt << "\n";
        shown = true;
        const int kind = buttons % 16;
        return kind == vld::MsgBox::OkOnly ? vld::Answer::Ok : vld::Answer::Cancel;
    }
    bool shown = false;
};

// "2-3,5" as the grid blocks rows 2 to 3 and row 5; false when it is not such a list.
bool ParseRows(const std::string& text, vld::GridSelection& selection) {
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const std::size_t dash = item.find('-');
        try {
            std::size_t used = 0;
            const int first = std::stoi(item.substr(0, dash), &used);
            const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
            if (dash == std::string::npos && used != item.size()) {
                return false;
            }
            selection.blocks.push_back({first, 1, last, 1});
            selection.activeRow = first;
        } catch (const std::exception&) {
            return false;
        }
        at = comma + 1;
    }
    return !selection.blocks.empty();
}

int Usage() {
    std::cerr << "usage: view_results program.ini batch.xml [--sideview 2-3,5] [--map 2] ...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 4 || arguments.size() % 2 != 0) {
        return Usage();
    }
    PrintingSink sink;
    vld::AppContext ctx(sink);
    ctx.ProgramIniFile = arguments[0];
    vld::MakeAbsolutePath(ctx.ProgramIniFile);
    if (!vld::FileExists(ctx.ProgramIniFile)) {
        std::cerr << "The ini file does not exist: " << ctx.ProgramIniFile << "\n";
        return 2;
    }
    vld::ReadGeneralSettings(ctx);
    if (!vld::OpenBatchFile(ctx, arguments[1])) {
        std::cerr << "The batch file could not be loaded: " << arguments[1] << "\n";
        return 2;
    }
    const bool flipped = ctx.Environment.ShowTablesFlipped;
    for (std::size_t i = 2; i < arguments.size(); i += 2) {
        vld::GridSelection selection;
        if (!ParseRows(arguments[i + 1], selection) ||
            (arguments[i] != "--sideview" && arguments[i] != "--map")) {
            return Usage();
        }
        if (arguments[i] == "--map") {
            // One job, as the active row (the active column of flipped tables).
            selection = {selection.activeRow, selection.activeRow, {}};
            vld::ShowResultsInMaps(ctx, vld::MapViewerJob(selection, flipped, ctx.Batch.NumberOfJobs));
        } else {
            vld::ShowResultsInSideView(ctx, vld::SideViewJobs(selection, ctx.Batch.NumberOfJobs));
        }
    }
    return sink.shown ? 1 : 0;
}

// The suite's map tool, as a stand-in for the network save of dams and dambreaks. Called as
//   map_tool [switches] /version                         answers its version after the return code
//   map_tool [switches] /open FILE                       checks that FILE can be opened
//   map_tool [switches] /startup DIR /ini FILE /open FILE ... /save NTW
// The save opens every file named and writes NTW: per opened file its name and the entities ("KEYW id")
// of the file and, for a network list, of the files it lists.
//
// Switches (besides the common ones of standin/StandInRun.h, such as --log and --return-file):
//   --version TEXT     the version to report (default 4.0.984)
//   --fail-open NAME   opening a file with this name fails (code 1)
//   --fail-save        the save fails (code 1)
#include <sstream>
#include <vector>

#include "base/TextLines.h"
#include "platform/FileSystem.h"
#include "standin/StandInRun.h"

namespace {

struct Call {
    bool version = false;
    std::vector<std::string> opens;
    std::string save;
};

Call ReadCall(const std::vector<std::string>& received) {
    Call call;
    for (std::size_t i = 0; i < received.size(); ++i) {
        const bool hasValue = i + 1 < received.size();
        if (received[i] == "/version") {
            call.version = true;
        } else if (received[i] == "/open" && hasValue) {
            call.opens.push_back(received[++i]);
        } else if (received[i] == "/save" && hasValue) {
            call.save = received[++i];
        }
    }
    return call;
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "KEYW id" for every line that starts an entity with an id.
void ListEntities(const std::string& text, std::string& out) {
    vld::TextLines lines(text);
    for (std::string_view line; lines.Next(line);) {
        std::istringstream in{std::string(line)};
        std::string keyword, id, value;
        in >> keyword >> id >> value;
        const bool entity =
            keyword.size() == 4 &&
            keyword.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos;
        if (entity && id == "id" && value.size() >= 2 && value.front() == '\'') {
            out += keyword + " " + value.substr(1, value.find('\'', 1) - 1) + "\r\n";
        }
    }
}

std::string Unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.find('"', 1) - 1) : text;
}

}  // namespace

int main(int argc, char** argv) {
    const vld::suite::StandInArguments arguments(argc, argv);
    return vld::suite::RunStandIn(arguments, [&]() -> vld::suite::StandInResult {
        const Call call = ReadCall(arguments.Received());
        if (call.version) {
            return {0, arguments.Value("--version", "4.0.984")};
        }
        std::string network;
        for (const std::string& file : call.opens) {
            auto text = vld::platform::ReadWholeFile(vld::platform::ResolveCase(file));
            if (!text || (arguments.Has("--fail-open") && FileName(file) == arguments.Value("--fail-open"))) {
                return {1, "cannot open " + file};
            }
            network += "FILE " + FileName(file) + "\r\n";
            ListEntities(*text, network);
            vld::TextLines lines(*text);
            for (std::string_view line; lines.Next(line);) {
                const std::string listed = Unquoted(std::string(line));
                auto listedText = listed.find('/') == std::string::npos
                                      ? std::nullopt
                                      : vld::platform::ReadWholeFile(vld::platform::ResolveCase(listed));
                if (listedText) {
                    ListEntities(*listedText, network);
                }
            }
        }
        if (call.save.empty()) {
            return {};
        }
        std::string error;
        if (arguments.Has("--fail-save") || !vld::platform::WriteFileAtomically(call.save, network, error)) {
            return {1, "cannot save " + call.save + " " + error};
        }
        return {};
    });
}

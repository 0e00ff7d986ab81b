/*
 * Builds the whole PRN table as text in memory, one line per time, and hands it to the platform
 * file writer in one call. Any failure while building or writing is reported and turned into
 * false.
 */
#include "results/VeldoPrnFile.h"

#include "base/Failure.h"
#include "base/NumberText.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"

namespace vld {

namespace {

const std::string& FirstName(const std::vector<std::string>& names) {
    // An empty id list cannot give the title, so it fails as a subscript error, which
    // WriteVeldoPrnFile reports.
    if (names.empty()) {
        throw Failure(9, "Subscript out of range");
    }
    return names.front();
}

std::string Header(const std::string& first, const std::string& list, const std::vector<std::string>& names) {
    std::string line = first + list;
    for (const std::string& name : names) {
        line += name + " ";
    }
    // With "* Parameter: Q", ", Locations:" and {A, B} the line is "* Parameter: Q, Locations:A B
    // " followed by CR LF.
    return line + "\r\n";
}

std::string ByParameter(const ResultData& data) {
    std::string text = Header("* Parameter: " + FirstName(data.parameters), ", Locations:", data.locations);
    for (int t = 1; t <= data.values.Times(); ++t) {
        // times.at throws when there are fewer times than the block holds, and the caller reports
        // this like any other failure.
        text += FormatDateTimeText(data.times.at(static_cast<std::size_t>(t) - 1), ';') + " ";
        for (int l = 1; l <= data.values.Locations(); ++l) {
            text += FormatShortSingle(data.values.at(l, 1, t)) + " ";
        }
        text += "\r\n";
    }
    return text;
}

std::string ByLocation(const ResultData& data) {
    std::string text = Header("* Location: " + FirstName(data.locations), ", Parameters:", data.parameters);
    for (int t = 1; t <= data.values.Times(); ++t) {
        text += "'" + FormatDateTimeText(data.times.at(static_cast<std::size_t>(t) - 1), ';') + "' ";
        for (int p = 1; p <= data.values.Parameters(); ++p) {
            text += FormatShortSingle(data.values.at(1, p, t)) + " ";
        }
        text += " <\r\n";
    }
    return text;
}

}  // namespace

bool WriteVeldoPrnFile(Reporter& messages, const std::string& path, const ResultData& data,
                       bool byParameter) {
    try {
        std::string error;
        // Nothing is written until the text builder has finished, so a throw while building leaves
        // the file as it was.
        if (!platform::WriteFileAtomically(path, byParameter ? ByParameter(data) : ByLocation(data), error)) {
            throw Failure(75, "Path/File access error: " + path + " (" + error + ")");
        }
        return true;
    } catch (...) {
        ReportMessage(
            messages,
            "Error while WriteVeldoPrnFile: " + CurrentFailure().description() + "\r\nOperation cancelled",
            MsgBox::Exclamation, "Error:", Level::Info, false);
        return false;
    }
}

}  // namespace vld

/*
 * Implements the job network: finding and reading the case's 2D overland grid, and saving the
 * network through the map tool. Grid look-ups go through Init2DGridValues. It reads network.d12 in
 * the work directory and picks the DOMN entity of the asked id with Get2DGrid. It then reads that
 * entity's ASCII raster into grid_ and keeps the id in gridId_, so later calls with the same id
 * reuse the grid. UpdateNetworkNtw creates a map tool client and checks its version. It opens
 * network.sob and, with rainfall-runoff, network.bbb, each first rewritten by ensureCorrectPaths,
 * then the grid file, and saves network.ntw. Failures give false with a message; a Failure thrown
 * below is caught and named with its procedure.
 */
#include "network/clsWevlon.h"

#include <vector>

#include "base/EntityParser.h"
#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextLines.h"
#include "platform/FileSystem.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Builds the message form used for a caught Failure: its number, its description and the
// procedure.
std::string UnexpectedError(const Failure& failure, const std::string& procedure) {
    return "Error " + std::to_string(failure.number) + " (" + failure.description() +
           ") in procedure clsWevlon." + procedure;
}

bool IsBlank(char c) {
    // Unlike the grid reader, '\n' counts as a blank here, since whole texts are scanned.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The bodies of the DOMN entities of a network.d12 text: what lies between an unquoted "DOMN" token and
// the next unquoted "domn".
std::vector<std::string> DomainBodies(const std::string& text) {
    // For "DOMN id 'D2_1' fnm 'g.asc' domn" the body is " id 'D2_1' fnm 'g.asc' ", the text
    // between the two tokens.
    std::vector<std::string> bodies;
    std::size_t bodyStart = std::string::npos;
    std::size_t position = 0;
    while (position < text.size()) {
        if (IsBlank(text[position])) {
            ++position;
            continue;
        }
        const std::size_t start = position;
        // Single-quoted text is skipped whole, so a DOMN inside quotes is not a token; an unclosed
        // quote ends the scan.
        if (text[position] == '\'') {
            const std::size_t close = text.find('\'', position + 1);
            position = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        while (position < text.size() && !IsBlank(text[position])) {
            ++position;
        }
        const std::string_view token(text.data() + start, position - start);
        // Matching is case-sensitive, a second DOMN before its domn is ignored, and a DOMN never
        // closed gives no body.
        if (token == "DOMN" && bodyStart == std::string::npos) {
            bodyStart = position;
        } else if (token == "domn" && bodyStart != std::string::npos) {
            bodies.push_back(text.substr(bodyStart, start - bodyStart));
            bodyStart = std::string::npos;
        }
    }
    return bodies;
}

// The first token of a list line: a double-quoted one may hold blanks.
std::string FirstToken(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    // A double-quoted token runs to the next double quote, blanks included, or to the line end
    // when none follows.
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        return std::string(line.substr(0, line.find('"')));
    }
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) {
        ++end;
    }
    return std::string(line.substr(0, end));
}

}  // namespace

clsWevlon::clsWevlon(Reporter& messages, WevlonSettings settings, MapToolClientFactory createClient)
    : messages_(messages), settings_(std::move(settings)), createClient_(std::move(createClient)) {}

bool clsWevlon::Get2DGrid(const std::string& d12File, std::string& gridId, std::string& gridFile,
                          std::string& message) {
    try {
        auto text = platform::ReadWholeFile(d12File);
        if (!text) {
            message = "File not found: " + d12File;
            return false;
        }
        std::string body;
        const std::vector<std::string> bodies = DomainBodies(*text);
        // With an id given, the last DOMN whose id matches is used; no match is an error even when
        // there is only one DOMN.
        if (!gridId.empty()) {
            for (const std::string& candidate : bodies) {
                if (EntityParser::GetAttributeValue(candidate, "id") == gridId) {
                    body = candidate;
                }
            }
            if (body.empty()) {
                message = "Grid " + gridId + " not found in " + d12File;
                return false;
            }
        } else if (bodies.empty()) {
            gridFile.clear();
            return true;
        } else if (bodies.size() > 1) {
            message = "Multiple grids are not supported yet by the network update tool. Operation cancelled.";
            ReportMessage(messages_, message, MsgBox::Information, "", Level::Error, true);
            return false;
        } else {
            body = bodies.front();
            // The id found is handed back, so the caller learns which grid it got.
            gridId = EntityParser::GetAttributeValue(body, "id");
        }
        // fnm is read only after EntityParser::RemoveTable has been applied to the body.
        EntityParser::RemoveTable(body);
        const std::string name = EntityParser::GetAttributeValue(body, "fnm");
        // A relative file name is taken against the work directory; an empty name stays empty and
        // fails below.
        gridFile = name.empty() ? name : ResolveRelativePath(name, settings_.WorkDir);
        if (name.empty() || !platform::IsRegularFile(gridFile)) {
            message = "Ascfile for grid " + gridId + " not found: " + gridFile + ". Operation cancelled.";
            ReportMessage(messages_, message, MsgBox::Information, "", Level::Error, true);
            return false;
        }
        return true;
    } catch (const Failure& failure) {
        message = UnexpectedError(failure, "Get2DGrid");
        return false;
    }
}

bool clsWevlon::Read2DGridValues(const std::string& gridFile, std::string& message) {
    // Cleared before the read so that, if the read fails, no earlier id still matches the now
    // empty grid.
    gridId_.clear();
    if (!grid_.Read(gridFile, message)) {
        return false;
    }
    ReportMessage(messages_, "ASC File read correctly: " + gridFile, MsgBox::Information, "", Level::Debug,
                  false);
    return true;
}

bool clsWevlon::Init2DGridValues(const std::string& gridId, std::string& message) {
    // Both a loaded grid and the same id are needed to skip the reload.
    if (grid_.Loaded() && gridId == gridId_) {
        return true;
    }
    // Copied because Get2DGrid fills in the id when none was asked for; the filled id is the one
    // kept.
    std::string id = gridId;
    std::string gridFile;
    if (!Get2DGrid(JoinPath(settings_.WorkDir, "network.d12"), id, gridFile, message) || gridFile.empty() ||
        !Read2DGridValues(gridFile, message)) {
        // Covers Get2DGrid succeeding without a grid file, which sets no message.
        if (message.empty()) {
            message = "No 2D grid " + gridId + " in " + JoinPath(settings_.WorkDir, "network.d12");
        }
        return false;
    }
    gridId_ = id;
    return true;
}

std::optional<float> clsWevlon::GetGridValue(const std::string& gridId, double x, double y, std::int64_t& row,
                                             std::int64_t& column, std::string& message) {
    if (!Init2DGridValues(gridId, message)) {
        return std::nullopt;
    }
    // Callers pass -1 to have the cell worked out; a row and column of 0 or more are used as
    // given, and outside ones are refused below.
    if (row < 0 || column < 0) {
        grid_.CellOf(x, y, row, column);
    }
    if (!grid_.Contains(row, column)) {
        message =
            "Incorrect function call in clsWevlon.IsMissingGridValue(): reference to point outside of grid";
        return std::nullopt;
    }
    auto value = grid_.Value(row, column);
    if (!value) {
        message =
            "Error 75 (the grid's temporary value file cannot be read) in procedure clsWevlon.GetGridValue";
    }
    return value;
}

std::optional<bool> clsWevlon::IsMissingGridValue(const std::string& gridId, double x, double y,
                                                  std::int64_t& row, std::int64_t& column,
                                                  std::string& message) {
    auto value = GetGridValue(gridId, x, y, row, column, message);
    if (!value) {
        return std::nullopt;
    }
    // noData is held as a float, like the values, so the exact comparison is between numbers
    // converted the same way.
    return *value == grid_.Header().noData;
}

bool clsWevlon::CellAt(const std::string& gridId, double x, double y, GridCell& cell, std::string& message) {
    // The -1 row and column make GetGridValue work the cell out from the point.
    cell = {-1, -1, std::nullopt, false};
    if (!Init2DGridValues(gridId, message)) {
        return false;
    }
    std::string outside;
    // A separate message takes the outside-the-grid text, which here is not an error.
    cell.value = GetGridValue(gridId, x, y, cell.row, cell.column, outside);
    // Inside the grid an empty value is an error, passed on with GetGridValue's message; outside
    // it the call succeeds with an empty value and noData false.
    if (!cell.value && grid_.Contains(cell.row, cell.column)) {
        message = outside;
        return false;
    }
    cell.noData = cell.value && *cell.value == grid_.Header().noData;
    return true;
}

bool clsWevlon::ensureCorrectPaths(const std::string& file, std::string& message) {
    auto text = platform::ReadWholeFile(file);
    if (!text) {
        message = "Error 53 (File not found: " + file + ") in procedure clsWevlon.ensureCorrectPaths";
        return false;
    }
    std::string rewritten;
    TextLines lines(*text);
    std::string_view line;
    bool first = true;
    while (lines.Next(line)) {
        // Leading blanks are skipped only to test for a '*' comment; a line of only blanks gives
        // an empty view.
        std::string_view trimmed = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
        // A line "D:\cases\river.sob 3" becomes the work directory joined with "river.sob", in
        // double quotes; anything after the first token is dropped.
        const bool names =
            !first && !trimmed.starts_with("*") &&
            (line.find('\\') != std::string_view::npos || line.find('/') != std::string_view::npos);
        if (names) {
            rewritten += "\"" + JoinPath(settings_.WorkDir, SplitPath(FirstToken(line)).fileName) + "\"";
        } else {
            rewritten += line;
        }
        // Every line ends in CR LF after the rewrite, whatever it ended with before.
        rewritten += "\r\n";
        first = false;
    }
    std::string error;
    // The rewritten text replaces the file before the map tool opens it.
    if (!platform::WriteFileAtomically(file, rewritten, error)) {
        message = "Error 75 (" + error + ") in procedure clsWevlon.ensureCorrectPaths";
        return false;
    }
    return true;
}

bool clsWevlon::OpenInMapTool(MapToolClient& client, const std::string& file, std::string& message) {
    std::string pathsMessage;
    // The list is rewritten before the map tool opens it, so its entries point at the work
    // directory.
    if (!ensureCorrectPaths(file, pathsMessage)) {
        message = "Error in ensureCorrectPaths " + pathsMessage;
        return false;
    }
    if (!client.OpenFile(file)) {
        message = "Wevlon could not open " + file;
        return false;
    }
    return true;
}

bool clsWevlon::OpenGrid(MapToolClient& client, std::string& message) {
    std::string gridId;
    std::string gridFile;
    const std::string d12File = JoinPath(settings_.WorkDir, "network.d12");
    // A case without a network.d12 has no grid, like one whose network.d12 holds no DOMN.
    if (platform::IsRegularFile(d12File) && !Get2DGrid(d12File, gridId, gridFile, message)) {
        return false;
    }
    if (gridFile.empty()) {
        ReportMessage(messages_, "Current network has no 2D grid.", MsgBox::Information, "", Level::Debug,
                      false);
        return true;
    }
    // The grid must have the id D2_1; any other id stops the update.
    if (gridId != "D2_1") {
        message = "The current 2D grid node should have the ID D2_1, but is: " + gridId;
        return false;
    }
    ReportMessage(messages_, "Current 2D grid has correct ID: " + gridId, MsgBox::Information, "",
                  Level::Debug, false);
    ReportMessage(messages_, "Current network has 2D grid: " + gridFile, MsgBox::Information, "",
                  Level::Debug, false);
    // The grid file is opened as is, without ensureCorrectPaths.
    if (!client.OpenFile(gridFile)) {
        message = "Wevlon could not open " + gridFile;
        return false;
    }
    return true;
}

bool clsWevlon::UpdateNetworkNtw(bool rainfallRunoffInUse, std::string& message) {
    try {
        std::string projectIni = settings_.WvnmerdIni;
        // Without a configured ini, wvnmerd.ini is looked for in the program ini's directory.
        if (projectIni.empty()) {
            projectIni = JoinPath(SplitPath(settings_.ProgramIniFile).directory, "wvnmerd.ini");
        }
        if (!platform::IsRegularFile(projectIni)) {
            message = "Defined wvnmerd.ini not found: " + projectIni;
            return false;
        }
        // The factory and Version may throw Failure, which the catch below turns into a message.
        std::unique_ptr<MapToolClient> client = createClient_();
        const std::string version = client->Version();
        if (!MapToolVersionSufficient(version)) {
            message =
                "Current version of WEVLON.EXE is too old, at least version 4.0.984 should be used. Current "
                "version is " +
                version;
            return false;
        }
        // Set before the opens and the save; the shell client passes both with its save call.
        client->SetStartUpPath(settings_.CmtWorkDir);
        client->SetWevlonProjectIniFile(projectIni);
        if (!OpenInMapTool(*client, JoinPath(settings_.WorkDir, "network.sob"), message)) {
            return false;
        }
        if (rainfallRunoffInUse &&
            !OpenInMapTool(*client, JoinPath(settings_.WorkDir, "network.bbb"), message)) {
            return false;
        }
        if (!OpenGrid(*client, message)) {
            return false;
        }
        const std::string ntw = JoinPath(settings_.WorkDir, "network.ntw");
        // Both old outputs are removed before the save, so a failed save leaves neither from an
        // earlier run, as far as the removal succeeded.
        platform::RemoveFile(ntw);
        platform::RemoveFile(JoinPath(settings_.WorkDir, "network.nvl"));
        if (!client->SaveFile(ntw)) {
            message = "Wevlon could not save " + ntw;
            return false;
        }
        return true;
    } catch (const Failure& failure) {
        message = UnexpectedError(failure, "UpdateNetworkNtw");
        return false;
    }
}

}  // namespace vld

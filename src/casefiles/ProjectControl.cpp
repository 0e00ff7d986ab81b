/*
 * Locks and unlocks a project through a marker file in its folder, and warns when the project's
 * version differs from the installed one. Locking removes the marker and unlocking writes it back
 * empty, so while the marker exists the project is free. Both routines first check that the
 * directory is set and exists. File errors are thrown as Failure 75 and reported inside the same
 * routine, so callers see only true or false.
 */
#include "casefiles/ProjectControl.h"

#include "app/AppContext.h"
#include "app/Failure.h"
#include "app/IniAccess.h"
#include "app/ReportMessage.h"
#include "casefiles/FileUtilities.h"
#include "casefiles/PathUtilities.h"
#include "casefiles/TextCase.h"
#include "casefiles/TextLines.h"
#include "modelinput/EntityParser.h"
#include "modelinput/EntityTokens.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

// A sentinel compared by value with the strings read, so a version text that reads exactly
// "<unknown>" also counts as unknown.
constexpr const char* kUnknownVersion = "<unknown>";

// Reports an empty or missing project directory.
bool ProjectFound(AppContext& ctx, const std::string& projectDir, const char* function, int emptyIcon) {
    // An empty path gets the caller's icon, while a path that is set but is not a directory always
    // gets the exclamation icon.
    if (projectDir.empty()) {
        ReportMessage(ctx, std::string("No project defined in function ") + function + "!", emptyIcon, "",
                      Level::Info, true);
        return false;
    }
    if (!platform::IsDirectory(projectDir)) {
        ReportMessage(ctx, "Project can not be found: " + projectDir, MsgBox::Exclamation, "", Level::Info,
                      false);
        return false;
    }
    return true;
}

std::string Marker(AppContext& ctx, const std::string& projectDir) {
    return JoinPath(projectDir, ctx.FileNames->ClosedCmt);
}

void ReportUnhandled(AppContext& ctx, const char* function, const Failure& failure) {
    ReportMessage(
        ctx,
        std::string("Unhandled error occurred in function ") + function + ":\r\n" + failure.description(),
        MsgBox::Critical, "", Level::Info, false);
}

// The second line of the project's version file after its ";"; unknown when the file cannot be read.
std::string ProjectVersion(const std::string& versionFile) {
    const std::optional<std::string> content = platform::ReadWholeFile(versionFile);
    if (!content) {
        return kUnknownVersion;
    }
    TextLines lines(*content);
    std::string_view line;
    // Needs a second line starting with ";". A shorter file, or a second line without it, gives an
    // empty version, which is not the unknown value and so is still compared.
    if (!lines.Next(line) || !lines.Next(line) || !line.starts_with(';')) {
        return {};
    }
    return std::string(entity::TrimBlanks(line.substr(1)));
}

// The version number of a version text: lower-cased, everything up to and including the first
// "version" dropped, and the first token of the rest.
std::string NormalisedVersion(const std::string& text) {
    // Lower-casing first lets "Version" match in any letter case. "Suite Version 3.5" becomes
    // "suite version 3.5", the split leaves " 3.5", and the result is "3.5".
    std::string rest = ToLowerAscii(text);
    EntityParser::NextToken(rest, "version");
    return EntityParser::NextToken(rest);
}

}  // namespace

bool LockProject(AppContext& ctx, const std::string& projectDir) {
    if (ctx.RunFromTempDirWithoutCMT) {
        return true;
    }
    if (!ProjectFound(ctx, projectDir, "LockProject", MsgBox::Exclamation)) {
        return false;
    }
    try {
        const std::string marker = Marker(ctx, projectDir);
        // A present marker means the project was free, and deleting it is the lock. A failed
        // delete is thrown and caught just below, so it is reported as unhandled and the lock
        // fails.
        if (FileExists(marker)) {
            if (!platform::RemoveFile(marker)) {
                throw Failure(75, "Path/File access error: " + marker);
            }
            return true;
        }
    } catch (const Failure& failure) {
        ReportUnhandled(ctx, "LockProject", failure);
        return false;
    }
    // Reached only when the marker is missing, that is, when the project is already locked.
    if (!ctx.BatchMode) {
        ReportMessage(ctx, "Project is already in use!\r\nOperation Cancelled.", MsgBox::Exclamation, "",
                      Level::Error, false);
        return false;
    }
    ReportMessage(ctx,
                  "Project was already in use, previous simulation probably crashed.\r\n"
                  "Project settings are corrected to continue the simulation.",
                  MsgBox::Information, "", Level::Warning, false);
    return true;
}

bool UnLockProject(AppContext& ctx, const std::string& projectDir) {
    if (ctx.RunFromTempDirWithoutCMT) {
        return true;
    }
    if (!ProjectFound(ctx, projectDir, "UnLockProject", MsgBox::Critical)) {
        return false;
    }
    const std::string marker = Marker(ctx, projectDir);
    // An existing marker means nothing holds the lock, so unlocking is refused rather than writing
    // the marker again.
    if (FileExists(marker)) {
        ReportMessage(ctx, "Project is not locked, when trying to unlock the project!", MsgBox::Exclamation,
                      "", Level::Info, false);
        return false;
    }
    try {
        std::string error;
        if (!platform::WriteFileAtomically(marker, "", error)) {
            throw Failure(75, error);
        }
        return true;
    } catch (const Failure& failure) {
        ReportUnhandled(ctx, "UnLockProject", failure);
        return false;
    }
}

bool CheckProjectVersion(AppContext& ctx, const std::string& projectDir) {
    if (ctx.RunFromTempDirWithoutCMT) {
        return true;
    }
    const auto versionInfo = [&](const char* key) {
        return IniAccess::ReadIniValue("Version Info", key, "", ctx.ProgramIniFile);
    };
    // The program ini's [Version Info] names the ini file, section and key that hold the installed
    // version, read with "<unknown>" as the default.
    const std::string suiteVersion =
        IniAccess::ReadIniValue(versionInfo("VeldoVersionSection"), versionInfo("VeldoVersionKey"),
                                kUnknownVersion, versionInfo("VeldoVersionFile"));
    const std::string projectVersion =
        ProjectVersion(JoinPath(projectDir, versionInfo("ProjectVersionFile")));
    // The warning is given only when both versions are known, and the run goes on either way.
    if (suiteVersion != kUnknownVersion && projectVersion != kUnknownVersion &&
        NormalisedVersion(suiteVersion) != NormalisedVersion(projectVersion)) {
        ReportMessage(
            ctx,
            "This project has to be updated to the actual VELDO version before the batch can be started."
            "\r\nVeldoVersion: " +
                suiteVersion + "\r\nProjectVersion: " + projectVersion,
            MsgBox::Exclamation, "Warning:", Level::Warning, true);
    }
    return true;
}

}  // namespace vld

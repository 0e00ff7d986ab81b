/*
 * Guards a project for a batch run with a marker file named by the case manager's registry, and
 * checks the project's version against the installed suite. Locking deletes the marker and
 * unlocking recreates it, each after checking that the project directory is given and exists. A
 * file error is thrown as Failure 75 and reported within the same routine, so callers get only
 * true or false. The reporter's BatchMode decides whether a project found locked is taken over.
 */
#include "casemanager/ProjectControl.h"

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "base/TextLines.h"
#include "casemanager/CaseManagerAccess.h"
#include "casemanager/clsFileNames.h"
#include "platform/FileSystem.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Compared by value, so a version actually read as "<unknown>" is treated like an unreadable one.
constexpr const char* kUnknownVersion = "<unknown>";

// Reports an empty or missing project directory.
bool ProjectFound(Reporter& messages, const std::string& projectDir, const char* function, int emptyIcon) {
    // The caller picks the icon for an unset project only, and a missing directory is always
    // reported with the exclamation icon.
    if (projectDir.empty()) {
        ReportMessage(messages, std::string("No project defined in function ") + function + "!", emptyIcon,
                      "", Level::Info, true);
        return false;
    }
    if (!platform::IsDirectory(projectDir)) {
        ReportMessage(messages, "Project can not be found: " + projectDir, MsgBox::Exclamation, "",
                      Level::Info, false);
        return false;
    }
    return true;
}

std::string Marker(const clsFileNames& names, const std::string& projectDir) {
    return JoinPath(projectDir, names.ClosedCmt);
}

void ReportUnhandled(Reporter& messages, const char* function, const Failure& failure) {
    ReportMessage(
        messages,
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
    // The first line is skipped and the second must begin with ";". Otherwise the result is an
    // empty version, which differs from the unknown value and so still takes part in the
    // comparison.
    if (!lines.Next(line) || !lines.Next(line) || !line.starts_with(';')) {
        return {};
    }
    return std::string(entity::TrimBlanks(line.substr(1)));
}

// The version number of a version text: lower-cased, everything up to and including the first
// "version" dropped, and the first token of the rest.
std::string NormalisedVersion(const std::string& text) {
    // For "Suite Version 3.5", lower-casing gives "suite version 3.5", dropping through "version"
    // leaves " 3.5", and the first token is "3.5".
    std::string rest = ToLowerAscii(text);
    EntityParser::NextToken(rest, "version");
    return EntityParser::NextToken(rest);
}

}  // namespace

bool LockProject(const CaseManagerAccess& access, const std::string& projectDir) {
    Reporter& messages = access.Messages;
    // A bypassed case manager skips everything, even the directory check.
    if (access.RunFromTempDirWithoutCMT) {
        return true;
    }
    if (!ProjectFound(messages, projectDir, "LockProject", MsgBox::Exclamation)) {
        return false;
    }
    try {
        const std::string marker = Marker(access.FileNames, projectDir);
        // Deleting an existing marker is what takes the lock. If the delete fails, the Failure is
        // caught below and reported, and false is returned.
        if (FileExists(marker)) {
            if (!platform::RemoveFile(marker)) {
                throw Failure(75, "Path/File access error: " + marker);
            }
            return true;
        }
    } catch (const Failure& failure) {
        ReportUnhandled(messages, "LockProject", failure);
        return false;
    }
    // Only a missing marker gets here. An interactive run stops, while a batch run warns and
    // carries on with the project.
    if (!messages.BatchMode) {
        ReportMessage(messages, "Project is already in use!\r\nOperation Cancelled.", MsgBox::Exclamation, "",
                      Level::Error, false);
        return false;
    }
    ReportMessage(messages,
                  "Project was already in use, previous simulation probably crashed.\r\n"
                  "Project settings are corrected to continue the simulation.",
                  MsgBox::Information, "", Level::Warning, false);
    return true;
}

bool UnLockProject(const CaseManagerAccess& access, const std::string& projectDir) {
    Reporter& messages = access.Messages;
    if (access.RunFromTempDirWithoutCMT) {
        return true;
    }
    if (!ProjectFound(messages, projectDir, "UnLockProject", MsgBox::Critical)) {
        return false;
    }
    const std::string marker = Marker(access.FileNames, projectDir);
    // A marker that is already there means the project is not held, so nothing is written.
    if (FileExists(marker)) {
        ReportMessage(messages, "Project is not locked, when trying to unlock the project!",
                      MsgBox::Exclamation, "", Level::Info, false);
        return false;
    }
    try {
        std::string error;
        // An empty file is enough, since only the marker's existence is tested.
        if (!platform::WriteFileAtomically(marker, "", error)) {
            throw Failure(75, error);
        }
        return true;
    } catch (const Failure& failure) {
        ReportUnhandled(messages, "UnLockProject", failure);
        return false;
    }
}

bool CheckProjectVersion(const CaseManagerAccess& access, const std::string& projectDir) {
    Reporter& messages = access.Messages;
    if (access.RunFromTempDirWithoutCMT) {
        return true;
    }
    const auto versionInfo = [&](const char* key) {
        return IniAccess::ReadIniValue("Version Info", key, "", access.ProgramIniFile);
    };
    // [Version Info] names the ini file, section and key of the installed version, and "<unknown>"
    // is the default read from there.
    const std::string suiteVersion =
        IniAccess::ReadIniValue(versionInfo("VeldoVersionSection"), versionInfo("VeldoVersionKey"),
                                kUnknownVersion, versionInfo("VeldoVersionFile"));
    const std::string projectVersion =
        ProjectVersion(JoinPath(projectDir, versionInfo("ProjectVersionFile")));
    // Both versions must be known before they are compared, and a difference only produces a
    // warning.
    if (suiteVersion != kUnknownVersion && projectVersion != kUnknownVersion &&
        NormalisedVersion(suiteVersion) != NormalisedVersion(projectVersion)) {
        ReportMessage(
            messages,
            "This project has to be updated to the actual VELDO version before the batch can be started."
            "\r\nVeldoVersion: " +
                suiteVersion + "\r\nProjectVersion: " + projectVersion,
            MsgBox::Exclamation, "Warning:", Level::Warning, true);
    }
    return true;
}

}  // namespace vld

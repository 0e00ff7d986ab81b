/*
 * Brings restart files of the rainfall-runoff, 1D flow, 2D flow and water-quality models into a
 * job. Each public writer checks or copies the files for the work directory, registers them in the
 * case registry under an alias, and records the base name in the Restart section of the settings
 * file; the RR writer instead sets RestartIn in the kesto ini. Guarded wraps each writer, turning
 * an exception into a report and false. Steps are chained with || and &&, so the first failing
 * step skips the rest. A file already in the work directory, as compared by DirectoryKey, is
 * checked rather than copied.
 */
#include "modelinput/RestartWriters.h"

#include <functional>
#include <vector>

#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "batch/BatchDefinition.h"
#include "casemanager/clsFileNames.h"
#include "modelinput/CaseRegistry.h"
#include "modelinput/JobUpdate.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"
#include "services/ProgramSettings.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Looked for beside the restart and placed in the case-manager work directory.
constexpr const char* kLevelsFile = "1dlevels-in.xyz";

// The body's own false passes through unchanged. An exception becomes a report naming routine " of
// Module mod_Batch" at the given level.
bool Guarded(JobUpdate& update, const std::string& routine, int level, const std::function<bool()>& body) {
    try {
        return body();
    } catch (...) {
        ReportMessage(update.messages, ProcedureErrorText(CurrentFailure(), routine + " of Module mod_Batch"),
                      MsgBox::Information, "", level, true);
        return false;
    }
}

// Reports at Error level and returns false, so it can close a chain such as Register(...) ||
// Fail(...).
bool Fail(JobUpdate& update, const std::string& text) {
    ReportMessage(update.messages, text, MsgBox::Exclamation, "", Level::Error, true);
    return false;
}

// Directories compared as the suite does: without regard to letter case or a closing separator.
std::string DirectoryKey(const std::string& directory) {
    std::string key = directory;
    MakeAbsolutePath(key);
    // Example: "C:\Work\" and "c:\work" give the same key. The size check keeps a lone root
    // separator.
    while (key.size() > 1 && (key.back() == '/' || key.back() == '\\')) {
        key.pop_back();
    }
    return ToLowerAscii(key);
}

bool IsWorkDirectory(const JobUpdate& update, const std::string& directory) {
    // A bare file name has an empty directory and never counts as the work directory, so it is
    // copied.
    return !directory.empty() && DirectoryKey(directory) == DirectoryKey(update.workDir);
}

void WriteSetting(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    if (!FileExists(file)) {
        // Failure 53 is thrown when the file is missing, and failure 75 when the write reports no
        // success; Guarded reports either one.
        throw Failure(53, "File not found: " + file);
    }
    bool ok = false;
    WriteProfileString(section, key, value, file, &ok);
    if (!ok) {
        throw Failure(75, "Could not write [" + section + "] " + key + " into " + file);
    }
}

bool Register(JobUpdate& update, const std::string& alias, const std::string& file) {
    return RegisterCaseFile(update, alias, file) ||
           Fail(update, "Could not set the case registry reference " + alias + " to " + file);
}

// The first of files that does not exist; empty when all do.
std::string FirstMissing(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (!FileExists(file)) {
            return file;
        }
    }
    return {};
}

// Copies each source to its target, all or none: the copies are made beside their targets and renamed
// over them only when every one succeeded. False with error otherwise. The memory that caches a target
// (an earlier job's copy, often as large) is let go first, so a large restart is copied at the speed
// and in the memory of a copy over the old one.
bool CopyAll(const std::vector<std::pair<std::string, std::string>>& copies, std::string& error) {
    std::vector<std::string> made;
    bool ok = true;
    for (const auto& [source, target] : copies) {
        // The temporary copy sits beside its target with ".$$$" appended.
        const std::string temporary = target + ".$$$";
        platform::ReleaseCachedContent(target);
        // After the first failed copy, ok stays false and later copies are skipped, but their
        // cached content is still released.
        ok = ok && platform::CopyFileOverwrite(source, temporary, error);
        if (ok) {
            made.push_back(temporary);
        }
    }
    // Renames run in order, and a failed rename stops the later ones. Targets renamed before it
    // stay replaced.
    for (std::size_t i = 0; ok && i < made.size(); ++i) {
        ok = platform::MoveFile(made[i], copies[i].second, error);
    }
    // Every temporary is removed afterwards, whether or not the renames ran.
    for (const std::string& temporary : made) {
        platform::RemoveFile(temporary);
    }
    return ok;
}

// A restart named without extension: its source (directory + base name) and its parts.
struct NamedRestart {
    SplitPathResult parts;
    std::string source;
};

NamedRestart Named(const std::string& value) {
    // Example: "D:\runs\r1" gives directory "D:\runs", base "r1" and source "D:\runs\r1". A bare
    // "r1" gives the source "r1".
    NamedRestart restart{SplitPath(value), {}};
    restart.source = restart.parts.directory.empty()
                         ? restart.parts.baseName
                         : JoinPath(restart.parts.directory, restart.parts.baseName);
    return restart;
}

bool RestartInUse(JobUpdate& update) {
    const std::string settings = update.WorkFile(update.settings.FileNames.SettingsDat);
    // A missing key reads as "0", which is reported as an inconsistency and fails the writer.
    if (IniBoolean(IniAccess::ReadIniValue("InitialConditions", "FromRestart", "0", settings))) {
        return true;
    }
    ReportMessage(update.messages,
                  "Flow Restart file defined, but restart is not in use. Make this consistent.",
                  MsgBox::Information, "", Level::Error, true);
    return false;
}

// Brings the restart's files (extensions) into the work directory: copied when they lie elsewhere,
// checked when they lie there already.
bool BringRestartFiles(JobUpdate& update, const NamedRestart& restart,
                       const std::vector<std::string>& extensions, const std::string& what,
                       const std::string& copyFailure) {
    std::vector<std::string> sources;
    std::vector<std::pair<std::string, std::string>> copies;
    // Example: source "D:\runs\r1" with .rdf and .rda gives D:\runs\r1.rdf and D:\runs\r1.rda,
    // copied to r1.rdf and r1.rda in the work directory.
    for (const std::string& extension : extensions) {
        sources.push_back(restart.source + extension);
        copies.emplace_back(sources.back(), update.WorkFile(restart.parts.baseName + extension));
    }
    if (IsWorkDirectory(update, restart.parts.directory)) {
        const std::string missing = FirstMissing(sources);
        return missing.empty() || Fail(update, what + " restart file does not exist: " + missing);
    }
    std::string error;
    return CopyAll(copies, error) || Fail(update, copyFailure + error);
}

// The run's case-manager work directory: the batch's, or beside the work directory as usual.
std::string CmtWorkDirectory(const JobUpdate& update) {
    return update.batch.CmtWorkDir.empty() ? JoinPath(JoinPath(update.workDir, ".."), "cmtwork")
                                           : update.batch.CmtWorkDir;
}

// No job keeps the extra levels of an earlier restart: the file goes, and comes back only from this
// restart's directory.
bool BringLevelsFile(JobUpdate& update, const NamedRestart& restart) {
    const std::string target = JoinPath(CmtWorkDirectory(update), kLevelsFile);
    const std::string source = restart.parts.directory.empty()
                                   ? std::string(kLevelsFile)
                                   : JoinPath(restart.parts.directory, kLevelsFile);
    const bool present = FileExists(source);
    // When the restart's levels file is the target itself, it is kept; deleting it would lose the
    // source.
    if (present && platform::SameFile(source, target)) {
        return true;
    }
    // An earlier job's levels file is removed even when this restart has none of its own.
    if (FileExists(target) && !DeleteFile(target)) {
        return Fail(update, "Could not remove the 1d FLOW restart file of an earlier job: " + target);
    }
    if (!present) {
        return true;
    }
    std::string error;
    if (!platform::CopyFileOverwrite(source, target, error)) {
        return Fail(update, "Could not copy Flow restart file " + source + "\r\n" + error);
    }
    ReportMessage(update.messages, source + " used as additional 1d FLOW restart file ", MsgBox::Information,
                  "", Level::Debug, false);
    return true;
}

void WriteRestartSetting(JobUpdate& update, const std::string& key, const std::string& value) {
    WriteSetting(update.WorkFile(update.settings.FileNames.SettingsDat), "Restart", key, value);
}

bool WriteWQRestart(JobUpdate& update, const std::string& value, const std::string& alias,
                    const std::string& key, const std::string& what) {
    const SplitPathResult parts = SplitPath(value);
    // The target stays a bare file name when the value lies in the work directory; otherwise it
    // becomes the work-directory path of the copy.
    std::string target = parts.fileName;
    if (IsWorkDirectory(update, parts.directory)) {
        if (!FileExists(value)) {
            return Fail(update, what + " restart file does not exist: " + value);
        }
    } else {
        target = update.WorkFile(parts.fileName);
        std::string error;
        if (!CopyAll({{value, target}}, error)) {
            return Fail(update, "Could not copy " + what + " restart files." + error);
        }
    }
    if (!Register(update, alias, target)) {
        return false;
    }
    // The settings file receives the base name without extension, not the path.
    WriteRestartSetting(update, key, parts.baseName);
    return true;
}

}  // namespace

bool WriteRRrestart(JobUpdate& update, const std::string& value) {
    return Guarded(update, "WriteRRrestart", Level::Error, [&] {
        // The RR restart is not copied; the registry points at the value's own path.
        if (!FileExists(value)) {
            return Fail(update, "RR restart file does not exist: " + value);
        }
        const std::string kesto = update.WorkFile(update.settings.FileNames.Kesto3bIni);
        if (!FileExists(kesto)) {
            throw Failure(53, "File not found: " + kesto);
        }
        // RestartIn is written as "-1" only when it does not already read as true.
        if (!IniBoolean(IniAccess::ReadIniValue("Options", "RestartIn", "0", kesto))) {
            WriteSetting(kesto, "Options", "RestartIn", "-1");
        }
        return Register(update, "RSRR_IN.#", value);
    });
}

bool WriteFlowRestart(JobUpdate& update, const std::string& value) {
    return Guarded(update, "WriteFlowRestart", Level::Info, [&] {
        const NamedRestart restart = Named(value);
        // Order: restart in use, files brought, levels file, RESA and RESB registered, then the
        // setting. The registry gets the source paths restart.source + extension, not the
        // work-directory copies.
        if (!RestartInUse(update) ||
            !BringRestartFiles(update, restart, {".rdf", ".rda"}, "Flow",
                               "Could not copy Flow restart files: ") ||
            !BringLevelsFile(update, restart) || !Register(update, "RESA_IN.#", restart.source + ".rda") ||
            !Register(update, "RESB_IN.#", restart.source + ".rdf")) {
            return false;
        }
        WriteRestartSetting(update, "RES_SELECTED", restart.parts.baseName);
        return true;
    });
}

bool WriteOVLRestart(JobUpdate& update, const std::string& value) {
    return Guarded(update, "WriteOVLRestart", Level::Info, [&] {
        const NamedRestart restart = Named(value);
        if (!RestartInUse(update) ||
            !BringRestartFiles(update, restart, {".ovl"}, "2DFLOW", "Could not copy 2DFLOW restart files.") ||
            !Register(update, "RSOVLIN.#", restart.source + ".ovl")) {
            return false;
        }
        WriteRestartSetting(update, "RSOVLIN", restart.parts.baseName);
        return true;
    });
}

bool WriteWQ1DRestart(JobUpdate& update, const std::string& value) {
    // The 1D and 2D water-quality writers differ only in registry alias, settings key and the name
    // used in reports.
    return Guarded(update, "WriteWQ1DRestart", Level::Info,
                   [&] { return WriteWQRestart(update, value, "RSDWQIN.#", "RESWQ_IN", "1DWAQ"); });
}

bool WriteWQ2DRestart(JobUpdate& update, const std::string& value) {
    return Guarded(update, "WriteWQ2DRestart", Level::Info,
                   [&] { return WriteWQRestart(update, value, "2RSDWQI.#", "RES2DWQ_IN", "2DWAQ"); });
}

}  // namespace vld

/*
 * Writes the rows of a PRN file into the table of one entity, either the CNTL controller that
 * steers a structure or an RTC entity named directly. WriteFlowControllerData follows a structure
 * id through network.st and struct.dat to the controller id in "cj". It then checks that the CNTL
 * entity's "ct" equals kind and replaces that entity with its table-free body plus the rows. Each
 * failing check returns false before anything is written, and the step counter tells a caught
 * exception how far the run got. WriteRTCTableData does the same table write without the structure
 * chain, and both functions turn any exception into a report and false.
 */
#include "modelinput/ControllerWriters.h"

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "casemanager/clsFileNames.h"
#include "entity/EntityText.h"
#include "entity/EntityWrites.h"
#include "entity/PrnFile.h"
#include "modelinput/JobUpdate.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Reports the refusal at Error level in an exclamation box; every caller returns false straight
// after, so no file is touched.
void Refuse(JobUpdate& update, const std::string& message) {
    ReportMessage(update.messages, message, MsgBox::Exclamation, "", Level::Error, true);
}

// A missing table file is reported only at Info level, while the refusals above are reported as
// errors.
bool TableFileExists(JobUpdate& update, const std::string& tableFile) {
    if (update.files.Exists(tableFile)) {
        return true;
    }
    ReportMessage(update.messages, "File with time-table does not exist: " + tableFile, MsgBox::Exclamation,
                  "", Level::Info, true);
    return false;
}

// A body as ReadEntity gives it has no table: the placeholder takes the rows.
void WriteTable(JobUpdate& update, const std::string& file, const std::string& keyword, const std::string& id,
                std::string body, const std::string& rows) {
    // The placeholder is built with the target file's own line end, so the rewritten entity
    // matches the rest of that file.
    body += TablePlaceholder(update.files.LineEnd(file));
    ReplaceEntityWithTableOrFail(update.files, file, keyword, id, body, rows);
}

// step is an out-parameter set before each check, so the caller's catch can name the stage
// reached; an exception inside CheckAndWritePrnFile, for example, is reported as step 5.
bool WriteController(JobUpdate& update, const std::string& structureId, int kind,
                     const std::string& tableFile, int& step) {
    const clsFileNames& names = update.settings.FileNames;
    const std::string structure = "Incorrect definition for structure ID " + structureId + ": ";
    const std::string controller = "Incorrect controller definition for structure ID " + structureId + ": ";
    step = 1;
    // Only the presence of a STRU entity in network.st is checked; its contents are not used.
    if (update.files.ReadEntity(update.WorkFile(names.NetworkSt()), "STRU", structureId).empty()) {
        Refuse(update, structure + "defined structure does exist in current model!\r\n");
        return false;
    }
    step = 2;
    const std::string data = update.files.ReadEntity(update.WorkFile(names.StructDat), "STRU", structureId);
    if (data.empty()) {
        Refuse(update, structure + "defined structure has no data defined!\r\n");
        return false;
    }
    step = 3;
    // Only the controller id taken from "cj" is used; the structure's other attributes are left as
    // they are.
    const std::string controllerId = EntityParser::GetAttributeValue(data, "cj");
    if (controllerId.empty()) {
        Refuse(update, structure + "defined structure has no controller!\r\n");
        return false;
    }
    step = 4;
    // The table file is checked only after the structure chain has resolved, so a bad structure id
    // is reported first.
    if (!TableFileExists(update, tableFile)) {
        return false;
    }
    step = 5;
    // An empty result stops the write with no further message from this function.
    const std::string rows = CheckAndWritePrnFile(update.messages, update.files, tableFile);
    if (rows.empty()) {
        return false;
    }
    step = 6;
    const std::string controlDef = update.WorkFile(names.ControlDef);
    const std::string body = update.files.ReadEntity(controlDef, "CNTL", controllerId);
    if (body.empty()) {
        Refuse(update, controller + "defined controller definition does exist in current model!\r\n");
        return false;
    }
    step = 7;
    // The controller type is compared as a whole number and must equal kind exactly; for example,
    // kind 2 refuses a CNTL whose ct is 3.
    if (ParseLong(EntityParser::GetAttributeValue(body, "ct"), ".") != kind) {
        Refuse(update, controller + "defined controller type does not match the model's controller type!");
        return false;
    }
    step = 8;
    // control.def is written only here, after all seven checks have passed.
    WriteTable(update, controlDef, "CNTL", controllerId, body, rows);
    return true;
}

}  // namespace

bool WriteFlowControllerData(JobUpdate& update, const std::string& structureId, int kind,
                             const std::string& tableFile) {
    // step stays 0 only if WriteController throws before its first assignment.
    int step = 0;
    try {
        return WriteController(update, structureId, kind, tableFile, step);
    } catch (...) {
        // The step number is appended to the report, for example "while busy with step 6" for a
        // failure while reading control.def.
        ReportMessage(update.messages,
                      ProcedureErrorText(CurrentFailure(), "mod_Batch.WriteFlowControllerData") +
                          " while busy with step " + std::to_string(step),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

bool WriteRTCTableData(JobUpdate& update, const std::string& file, const std::string& keyword,
                       const std::string& id, const std::string& tableFile) {
    try {
        if (!TableFileExists(update, tableFile)) {
            return false;
        }
        const std::string rows = CheckAndWritePrnFile(update.messages, update.files, tableFile);
        if (rows.empty()) {
            return false;
        }
        // Without its entity the rows would be appended as an entity without id, which the RTC module
        // cannot use.
        const std::string body = update.files.ReadEntity(file, keyword, id);
        // The entity is looked up only after the table has been checked, so a bad table file is
        // reported before a missing id.
        if (body.empty()) {
            Refuse(update,
                   "Incorrect RTC table definition for ID " + id + ": no " + keyword + " entity in " + file);
            return false;
        }
        // body is ReadEntity's table-free body, the same form the controller path passes on.
        WriteTable(update, file, keyword, id, body, rows);
        return true;
    } catch (...) {
        // This path has no step counter, so the report names only the procedure.
        ReportMessage(update.messages,
                      ProcedureErrorText(CurrentFailure(), "WriteRTCTableData of Module mod_Batch"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld

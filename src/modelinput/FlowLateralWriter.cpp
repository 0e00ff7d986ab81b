/*
 * Writes one lateral into the work directory's lateral.dat. The lateral type gives the keyword
 * through LateralKeyword, and a type that is no lateral throws a Failure that the catch below
 * reports. A constant or a reference replaces the entity with a fresh one-line body built from
 * BodyStart. A table keeps the existing body and swaps in the PRN rows. Any exception ends in a
 * report and false.
 */
#include "modelinput/FlowLateralWriter.h"

#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/NumberText.h"
#include "entity/EntityText.h"
#include "entity/EntityWrites.h"
#include "entity/PrnFile.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/NetworkConsistency.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// The attributes before the discharge: a diffuse lateral lies on the branch its id names.
std::string BodyStart(const std::string& id, const std::string& keyword) {
    // For FLDI with id B1 this gives "id 'B1' ci 'B1' sc 0 lt -1 dc lt ", and for id N1 otherwise
    // "id 'N1' sc 0 lt 0 dc lt ". The number written after "dc lt" is what FlowLateralType reads
    // back.
    return keyword == "FLDI" ? "id '" + id + "' ci '" + id + "' sc 0 lt -1 dc lt "
                             : "id '" + id + "' sc 0 lt 0 dc lt ";
}

bool WriteTable(JobUpdate& update, const std::string& file, const std::string& keyword, const std::string& id,
                const std::string& tableFile) {
    if (!update.files.Exists(tableFile)) {
        ReportMessage(update.messages, "File with time-table does not exist: " + tableFile,
                      MsgBox::Exclamation, "", Level::Info, true);
        return false;
    }
    const std::string rows = CheckAndWritePrnFile(update.messages, update.files, tableFile);
    if (rows.empty()) {
        return false;
    }
    // The other attributes stay as they are: a lateral's kind is its own, the table only its values.
    std::string body = update.files.ReadEntity(file, keyword, id);
    if (body.empty()) {
        ReportMessage(update.messages, "No existing VELDO definition found for lateral " + id,
                      MsgBox::Exclamation, "", Level::Error, true);
        return false;
    }
    // The placeholder is added only when the stripped body has no table part.
    Strip_VbCrLf_FromEntity(body);
    if (!entity::FindTablePart(body).HasTable()) {
        body += TablePlaceholder(update.files.LineEnd(file));
    }
    ReplaceEntityWithTableOrFail(update.files, file, keyword, id, body, rows);
    return true;
}

}  // namespace

bool WriteFlowLateralData(JobUpdate& update, const std::string& id, FlowData data, float value,
                          enmSubParType type, const std::string& tableFile, const std::string& referenceId) {
    try {
        const std::string keyword = LateralKeyword(type);
        if (keyword.empty()) {
            // Throwing sends an unknown type to the catch, which reports it under the procedure
            // name.
            throw Failure(5, "Invalid procedure call or argument");
        }
        const std::string file = update.WorkFile(update.settings.FileNames.LateralDat);
        // The network check comes before any write, so an id outside the network leaves
        // lateral.dat untouched.
        CheckObjectInNetwork(update, keyword, id);
        switch (data) {
            case FlowData::Constant:
                // The "0" after "dc lt" makes FlowLateralType read this entity back as the
                // keyword's constant type.
                ReplaceEntityOrFail(update.files, file, keyword, id,
                                    BodyStart(id, keyword) + "0 " + FormatShortSingle(value) + " 0");
                return true;
            case FlowData::Reference:
                // The "11" and the quoted referenceId make the entity read back as the keyword's
                // reference type.
                ReplaceEntityOrFail(update.files, file, keyword, id,
                                    BodyStart(id, keyword) + "11 '" + referenceId + "'");
                return true;
            case FlowData::Table:
                return WriteTable(update, file, keyword, id, tableFile);
        }
        // Reached only for a FlowData value outside the three cases.
        return false;
    } catch (...) {
        ReportMessage(update.messages,
                      ProcedureErrorText(CurrentFailure(), "WriteFlowLateralData of Module mod_Batch"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld

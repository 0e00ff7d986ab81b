/*
 * Writes one flow boundary, as a constant or a table, into the work directory's model files.
 * WriteFlowBoundaryData checks the object against the network and resolves a BoundaryEntity
 * holding file, id and table-free body. It then hands that entity to WriteConstant or WriteTable.
 * WriteConstant replaces the entity with a fresh one-line body. WriteTable reads the PRN rows,
 * takes the existing body, adds a table placeholder if it lacks one, and swaps in the rows. Any
 * exception is caught and reported, giving false.
 */
#include "modelinput/FlowBoundaryWriter.h"

#include <vector>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/NumberText.h"
#include "casemanager/clsFileNames.h"
#include "entity/BoundaryTableBody.h"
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

// The boundary's entity: in boundary.dat, or for a reference boundary the BTBL entity of boundlat.dat
// whose id is the fifth token after "ty" of its FLBO entity.
struct BoundaryEntity {
    std::string file;
    std::string id;
    std::string body;  // without its table
};

BoundaryEntity ReadBoundaryEntity(JobUpdate& update, const std::string& id, FlowData data,
                                  const std::string& keyword) {
    const clsFileNames& names = update.settings.FileNames;
    BoundaryEntity entity{update.WorkFile(names.BoundaryDat), id, {}};
    if (data == FlowData::Reference) {
        const std::string boundary = update.files.ReadEntity(entity.file, "FLBO", id);
        // Element 0 precedes the values of "ty", so element 5 is the fifth token after it; after
        // "ty 1 q_ dt 11", the next token is the reference table's id.
        entity.id = EntityParser::GetAttributeValues(boundary, "ty", 5)[5];
        entity.file = update.WorkFile(names.BoundLatDat);
    }
    // The body is empty when the entity is absent; each writer decides what that means.
    entity.body = update.files.ReadEntity(entity.file, keyword, entity.id);
    return entity;
}

void Report(JobUpdate& update, const std::string& message, int level) {
    ReportMessage(update.messages, message, MsgBox::Exclamation, "", level, level <= Level::Warning);
}

bool WriteConstant(JobUpdate& update, const BoundaryEntity& entity, FlowKind kind, float value,
                   const std::string& keyword) {
    // A missing entity only warns here, and the constant is still written.
    if (entity.body.empty()) {
        Report(update, "No existing VELDO definition found for boundary " + entity.id, Level::Warning);
    }
    // These starts match the constant rows of kBoundaryKinds (ty 0 h_ wd 0 and ty 1 q_ dw 0), so
    // FlowBoundaryType reads the result back as flow_hc_boundary or flow_qc_boundary.
    const std::string start = kind == FlowKind::Discharge ? "' ty 1 q_ dw 0 " : "' ty 0 h_ wd 0 ";
    ReplaceEntityOrFail(update.files, entity.file, keyword, entity.id,
                        "id '" + entity.id + start + FormatShortSingle(value) + " 0");
    return true;
}

// The body that takes the table: the reference table itself, or the boundary's own table.
std::string TableBody(JobUpdate& update, const BoundaryEntity& entity, FlowData data, FlowKind kind) {
    if (data == FlowData::Reference) {
        // A reference table's body is used unchanged; only an own table is reshaped.
        return entity.body;
    }
    BoundaryTableBody own = OwnBoundaryTableBody(entity.id, entity.body, kind == FlowKind::Discharge);
    if (!own.changeMessage.empty()) {
        // A change that OwnBoundaryTableBody made to the body is reported as a warning, and the
        // changed body is still used.
        Report(update, own.changeMessage, Level::Warning);
    }
    return std::move(own.body);
}

bool WriteTable(JobUpdate& update, const BoundaryEntity& entity, FlowData data, FlowKind kind,
                const std::string& tableFile, const std::string& keyword) {
    if (!update.files.Exists(tableFile)) {
        ReportMessage(update.messages, "File with time-table does not exist: " + tableFile,
                      MsgBox::Exclamation, "", Level::Info, true);
        return false;
    }
    const std::string rows = CheckAndWritePrnFile(update.messages, update.files, tableFile);
    if (rows.empty()) {
        return false;
    }
    // Unlike a constant, a table needs an existing entity, so its absence is an error that stops
    // the write.
    if (entity.body.empty()) {
        Report(update, "No existing VELDO definition found for boundary " + entity.id, Level::Error);
        return false;
    }
    std::string body = TableBody(update, entity, data, kind);
    Strip_VbCrLf_FromEntity(body);
    // The placeholder is added only when the body has no table part of its own.
    if (!entity::FindTablePart(body).HasTable()) {
        body += TablePlaceholder(update.files.LineEnd(entity.file));
    }
    ReplaceEntityWithTableOrFail(update.files, entity.file, keyword, entity.id, body, rows);
    return true;
}

}  // namespace

bool WriteFlowBoundaryData(JobUpdate& update, const std::string& id, FlowData data, FlowKind kind,
                           float value, const std::string& tableFile, const std::string& keyword) {
    try {
        // A reference table belongs to the boundary that names it; 2D boundaries have network entities of
        // their own keyword.
        CheckObjectInNetwork(update, keyword == "BTBL" ? "FLBO" : keyword, id);
        const BoundaryEntity entity = ReadBoundaryEntity(update, id, data, keyword);
        // Table and Reference both take the table path; they differ only in which entity TableBody
        // uses.
        return data == FlowData::Constant ? WriteConstant(update, entity, kind, value, keyword)
                                          : WriteTable(update, entity, data, kind, tableFile, keyword);
    } catch (...) {
        ReportMessage(update.messages,
                      ProcedureErrorText(CurrentFailure(), "WriteFlowBoundaryData of Module mod_Batch"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld

/*
 * Points one cross-section location (CRSN in profile.dat) at a cross-section definition (CRDS in
 * profile.def) through the job's file cache. The checks run in order: empty ids, then whether the
 * definition exists, then the location, then its di attribute. The first check that fails is
 * reported at Error level and returns false. Only after all pass is di replaced and the entity
 * written back; thrown failures are reported at Info level and also return false.
 */
#include "modelinput/ProfileDefinitionWriter.h"

#include "base/EntityTokens.h"
#include "entity/EntityText.h"
#include "entity/EntityWrites.h"
#include "modelinput/JobUpdate.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Reports an Error with a message box and returns false, so each check can end with return
// Refuse(...).
bool Refuse(JobUpdate& update, const std::string& message) {
    ReportMessage(update.messages, message, MsgBox::Exclamation, "", Level::Error, true);
    return false;
}

}  // namespace

bool WriteFlowProfileDat_UpdateProfileDefinition(JobUpdate& update, const std::string& profileDat,
                                                 const std::string& profileDef, const std::string& locationId,
                                                 const std::string& definitionId) {
    try {
        if (locationId.empty()) {
            return Refuse(update,
                          "Error in WriteFlowProfileDat_UpdateProfileDefinition: CRSN id for profile.dat "
                          "file is empty");
        }
        if (definitionId.empty()) {
            return Refuse(update, "Error in WriteFlowProfileDef: CRDS id for profile.def file is empty");
        }
        // Only the definition's existence is checked; its body is not used.
        if (update.files.FindEntity(profileDef, "CRDS", definitionId).empty()) {
            return Refuse(update, "Defined cross section definition with id '" + definitionId +
                                      "' does not exist in file " + profileDef);
        }
        // The location body read here is the text that ReplaceAttributeValue edits at its di
        // value.
        const std::string location = update.files.FindEntity(profileDat, "CRSN", locationId);
        if (location.empty()) {
            return Refuse(update, "Defined cross section definition with id '" + locationId +
                                      "' does not exist in file " + profileDat);
        }
        // Without a definition to replace the location would be written back unchanged and the job would
        // run with the old cross section as if the new one were in place.
        if (entity::FindAttributeValue(location, "di").begin == entity::npos) {
            return Refuse(update, "Cross section location with id '" + locationId + "' in file " +
                                      profileDat + " names no cross section definition (di) to replace");
        }
        // Example: location L1 whose di is old, with definitionId new, is written back with di
        // new.
        ReplaceEntityOrFail(update.files, profileDat, "CRSN", locationId,
                            ReplaceAttributeValue(location, "di", definitionId));
        return true;
    } catch (...) {
        ReportMessage(
            update.messages,
            ProcedureErrorText(CurrentFailure(), "mod_Batch.WriteFlowProfileDat_UpdateProfileDefinition"),
            MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld

/*
 * Writes the entities of a new weir into the job's held network files, through update.files at
 * WorkFile paths. Each function wraps its work in InProcedure, so a thrown failure becomes error
 * text in message and false instead of escaping. The id is final only after CreateDamInNetwork has
 * made it unique, so the entities keyed by it are written afterwards.
 */
#include "modelinput/dams/WeirEntities.h"

#include <sstream>

#include "base/NumberText.h"
#include "casemanager/clsFileNames.h"
#include "entity/EntityText.h"
#include "entity/EntityWrites.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/dams/NewObjectIds.h"
#include "pi/SeriesRows.h"
#include "pi/clsSeries.h"
#include "services/BatchErrors.h"

namespace vld {

namespace {

// Runs body; a failure inside becomes the procedure's error text in message and false.
template <typename Body>
bool InProcedure(const std::string& owner, const char* routine, std::string& message, Body body) {
    try {
        // A false returned by body passes through with whatever message it set, such as that of
        // MakeObjectIdUnique.
        return body();
    } catch (...) {
        // For owner "clsFlowDambreak" and routine "UpdateObiFile", the procedure is named
        // "clsFlowDambreak.UpdateObiFile".
        message = ProcedureErrorText(CurrentFailure(), owner + "." + routine);
        return false;
    }
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

bool UpdateObiFile(JobUpdate& update, const std::string& owner, const std::string& id,
                   const std::string& objectType, std::string& message) {
    return InProcedure(owner, "UpdateObiFile", message, [&] {
        const std::string obi = update.WorkFile(update.settings.FileNames.NetworkObi());
        // For id "w1" and type "VLD_WEIR", the body is "id 'w1' ci 'VLD_WEIR'" under the OBID of
        // that id.
        ReplaceEntityOrFail(update.files, obi, "OBID", id, "id " + Quoted(id) + " ci " + Quoted(objectType));
        return true;
    });
}

bool CreateDamInNetwork(JobUpdate& update, const std::string& owner, const std::string& name, std::string& id,
                        const std::string& reachId, double position, std::string& message) {
    const bool placed = InProcedure(owner, "CreateDamInNetwork", message, [&] {
        const clsFileNames& names = update.settings.FileNames;
        // id may change here, and the STRU and OBID below use the changed id. On false, nothing is
        // written.
        if (!MakeObjectIdUnique(update.files, update.WorkFile(names.NetworkObi()), id, message)) {
            return false;
        }
        ReplaceEntityOrFail(update.files, update.WorkFile(names.NetworkSt()), "STRU", id,
                            "id " + Quoted(id) + " nm " + Quoted(name) + "  ci " + Quoted(reachId) + " lc " +
                                FormatShortDouble(position));
        return true;
    });
    // The OBID is written only after the STRU; when the OBID fails, the STRU stays in network.st.
    return placed && UpdateObiFile(update, owner, id, "VLD_WEIR", message);
}

bool CreateWeirData(JobUpdate& update, const std::string& owner, const WeirData& weir,
                    const clsSeries& crestTable, std::string& message) {
    // Failures here are named owner + ".CreateDamData".
    return InProcedure(owner, "CreateDamData", message, [&] {
        const clsFileNames& names = update.settings.FileNames;
        const std::string id = Quoted(weir.id);
        const std::string name = " nm " + Quoted(weir.objectName + " " + weir.id);
        ReplaceEntityOrFail(update.files, update.WorkFile(names.StructDat), "STRU", weir.id,
                            "id " + id + name + "  dd " + id + " ca 1 cj " + id);
        ReplaceEntityOrFail(update.files, update.WorkFile(names.StructDef), "STDS", weir.id,
                            "id " + id + name + "  ty 6 cl " + FormatShortSingle(weir.crestLevel) + " cw " +
                                FormatShortSingle(weir.crestWidth) + " ce 1 sc 1 rt 0 ");
        // The table goes through the PRN file as the suite's writers pass tables; it is held with the
        // job's files, so a job writes it once, with its last table.
        std::ostringstream rows;
        WriteSeriesRows(rows, crestTable, ';', " <");
        // The text is held before the CNTL is written, since that call is given prnFile to take
        // its table from.
        update.files.HoldText(weir.prnFile, rows.str());
        const std::string controlDef = update.WorkFile(names.ControlDef);
        // The placeholder is built with control.def's own line end, so it matches that file's line
        // endings.
        ReplaceEntityWithTableOrFail(update.files, controlDef, "CNTL", weir.id,
                                     "id " + id + " nm " + Quoted(weir.controllerName + " " + weir.id) +
                                         " ct 0 ac 1 ca 0 cf 1 mc 0 bl 1 ti tv" +
                                         TablePlaceholder(update.files.LineEnd(controlDef)),
                                     weir.prnFile);
        return true;
    });
}

}  // namespace vld

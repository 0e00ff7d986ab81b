/*
 * Creates the dambreaks a PI file names for one job. A clsFlowDambreak is built on the job update,
 * initialised from the file, and run only when it counted at least one dambreak; each refusal is
 * reported as an error. Any exception is caught and reported at Info level with the procedure
 * name, and the function then gives false.
 */
#include "modelinput/dams/FlowDambreakConstruction.h"

#include "modelinput/JobUpdate.h"
#include "modelinput/dams/clsFlowDambreak.h"
#include "services/BatchErrors.h"

namespace vld {

namespace {

void Refuse(JobUpdate& update, const std::string& message) {
    ReportMessage(update.messages, message, MsgBox::Exclamation, "", Level::Error, true);
}

}  // namespace

bool WriteFlowDambreakConstruction(JobUpdate& update, const std::string& piFile) {
    try {
        clsFlowDambreak dambreaks(update);
        std::string message;
        if (!dambreaks.InitDambreaks(piFile, message)) {
            Refuse(update, message);
            return false;
        }
        // Zero dambreaks counts as success, is reported only at Debug level, and Run is never
        // called.
        if (dambreaks.Count() == 0) {
            ReportMessage(update.messages, "No dambreak objects found in file " + piFile, MsgBox::Information,
                          "", Level::Debug, true);
            return true;
        }
        if (!dambreaks.Run(message)) {
            // The run's own message is reported first, then the general failure line.
            Refuse(update, message);
            Refuse(update, "Creation of dambreak object(s) failed.");
            return false;
        }
        // A file whose series name no activation makes no dambreak: the network is then as it was.
        update.networkChanged = update.networkChanged || dambreaks.Created() > 0;
        return true;
    } catch (...) {
        ReportMessage(update.messages,
                      ProcedureErrorText(CurrentFailure(), "mod_Batch.WriteFlowDambreakConstruction"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld

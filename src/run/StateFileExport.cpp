/*
 * Writes a PI state XML file that lists each state's read and write location. WriteStates builds
 * the document through a PiXmlWriter on a PiTextFile, and WriteXMLStateFile wraps it, turning any
 * exception into a critical report and a false result.
 */
#include "run/StateFileExport.h"

#include "batch/BatchRecords.h"
#include "pi/PiAttributeText.h"
#include "pi/PiTextFile.h"
#include "pi/PiXmlWriter.h"
#include "services/BatchErrors.h"
#include "services/Reporter.h"

namespace vld {

namespace {

void WriteStates(Reporter& messages, const std::string& path, Timestamp stateTime,
                 const std::vector<StateDefinition>& states) {
    PiTextFile file(messages, path);
    {
        // The writer lives in its own scope so that it ends the document before Commit runs; an
        // exception thrown before Commit leaves the file uncommitted.
        PiXmlWriter xml(file.Stream());
        xml.StartDocument();
        // Attributes is set just before the element that takes it; the root carries the PI
        // namespace and the schema name.
        xml.Attributes = PiExportRootAttributes(messages.PiNamespace, "pi_state.xsd");
        xml.StartElement("State");
        xml.WriteSimpleElement("stateId", "VELDO_" + PiDateText(stateTime) + "_" + PiTimeText(stateTime),
                               true);
        xml.Attributes = {{"date", PiDateText(stateTime)}, {"time", PiTimeText(stateTime)}};
        xml.WriteSimpleElement("dateTime", "", false);
        for (const StateDefinition& state : states) {
            xml.Attributes = {{"type", "file"}};
            xml.StartElement("stateLoc");
            xml.WriteSimpleElement("readLocation", state.ReadLocation, true);
            xml.WriteSimpleElement("writeLocation", state.WriteLocation, true);
            xml.EndElement();
        }
        xml.EndDocument();
    }
    file.Commit();
}

}  // namespace

bool WriteXMLStateFile(Reporter& messages, const std::string& path, Timestamp stateTime,
                       const std::vector<StateDefinition>& states) {
    // An empty path means no state file is wanted, and that counts as success.
    if (path.empty()) {
        return true;
    }
    try {
        WriteStates(messages, path, stateTime, states);
        ReportMessage(messages, "StateFiles written succesfully.", MsgBox::Information, "", Level::Debug,
                      true);
        return true;
    } catch (...) {
        ReportMessage(messages, "Error in WriteXMLStateFile: " + CurrentFailure().description(),
                      MsgBox::Critical, "Error:", Level::Error, true);
        return false;
    }
}

}  // namespace vld

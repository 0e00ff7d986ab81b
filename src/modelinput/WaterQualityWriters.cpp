/*
 * Writes water-quality inputs: it patches one substance's rows of one item in a water-quality file
 * from a PRN table, builds the water-quality meteo file from PI XML and registers it as a case
 * file, and collects item ids of a water-quality file as allowed parameters. Failures are reported
 * through the update's or caller's Reporter, and each writer answers with a bool.
 */
#include "modelinput/WaterQualityWriters.h"

#include "entity/PrnFile.h"
#include "entity/WaterQualityFile.h"
#include "modelinput/CaseRegistry.h"
#include "modelinput/JobUpdate.h"
#include "pi/WaterQualityConversion.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Relative to the process's current directory, not to the job's work directory; the same text is
// registered as the alias target.
constexpr const char* kWqMeteoFile = ".\\wqmeteo.mwq";

bool WriteTable(JobUpdate& update, const std::string& file, const std::string& itemId,
                const std::string& substance, const std::string& tableFile) {
    Reporter& messages = update.messages;
    // A missing table is reported at Info level and a missing water-quality file at Error; either
    // stops the write before anything is read.
    if (!FileExists(tableFile)) {
        ReportMessage(messages, "File with time-table does not exist: " + tableFile, MsgBox::Exclamation, "",
                      Level::Info, true);
        return false;
    }
    if (!FileExists(file)) {
        ReportMessage(messages, "Water quality file does not exist: " + file, MsgBox::Exclamation, "",
                      Level::Error, true);
        return false;
    }
    // The PRN rows are checked and written out first, and an empty result means failure. The &&
    // chain then stops at the first failing step, so the file is written only after GetWQEntity
    // has found the item and substance.
    const std::string rows = CheckAndWritePrnFile(messages, tableFile);
    WQItemTable table;
    return !rows.empty() && GetWQEntity(messages, file, itemId, substance, table, true) &&
           WriteWQEntity(messages, file, itemId, table, substance, rows);
}

}  // namespace

bool WriteWQData(JobUpdate& update, const std::string& file, const std::string& itemId,
                 const std::string& substance, const std::string& tableFile) {
    return RunWriterReported(update, "mod_Batch.WriteWQData",
                             [&] { return WriteTable(update, file, itemId, substance, tableFile); });
}

bool ConvertXML2WqMeteoFile(JobUpdate& update, const std::string& value) {
    // The alias is registered only after a successful conversion. A failed conversion is reported
    // here, and nothing is registered.
    if (ConvertXML2WqFile(update.messages, value, kWqMeteoFile, false)) {
        return RegisterCaseFile(update, "QUELNA.#", kWqMeteoFile);
    }
    ReportMessage(update.messages, "Error in ConvertXML2WqFile " + value, MsgBox::Information, "",
                  Level::Error, false);
    return false;
}

void GetWQTables(Reporter& messages, const std::string& file, std::vector<AllowedParameter>& list,
                 enmSubParType type) {
    RunReported(messages, "Error in GetWQTables: ", Level::Error, [&] {
        // Each id from GetWQEntitiesWithoutTbl is appended and tagged with type. Entries already
        // in list stay, and duplicates are not removed.
        std::vector<std::string> ids;
        GetWQEntitiesWithoutTbl(messages, file, ids, true);
        for (const std::string& id : ids) {
            list.push_back({id, type});
        }
    });
}

}  // namespace vld

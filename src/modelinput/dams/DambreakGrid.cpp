/*
 * Finds which 2D grid of network.d12 holds a dike node, and whether a point falls on an active
 * cell of that grid. The d12 text and the scratch copy of each grid domain go through the job's
 * ModelFileCache. Cells come from the job's network, and both steps report what they find at debug
 * level.
 */
#include "modelinput/dams/DambreakGrid.h"

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "entity/EntityScanner.h"
#include "entity/ModelFileCache.h"
#include "modelinput/JobNetwork.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

NodeGrid FindNodeGrid(Reporter& messages, ModelFileCache& files, const std::string& d12File,
                      const std::string& node) {
    // Held from the first dambreak on, so a job reads network.d12 once.
    const std::optional<std::string> text = files.Exists(d12File) ? files.ReadText(d12File) : std::nullopt;
    if (!text) {
        return {};
    }
    EntityScanner domains(*text, "DOMN");
    EntitySpan span;
    while (domains.Next(span)) {
        const std::string body(domains.Body(span));
        // The scratch text is replaced for each domain. After a match it holds the matching
        // domain, and otherwise the last one searched.
        files.HoldText(kGridScratchFile, body);
        const std::string record = files.FindEntity(kGridScratchFile, "PT12", node);
        if (record.empty()) {
            continue;
        }
        std::string attributes = body;
        // The table is stripped first, so that id and dx are read only from the domain's
        // attributes outside its rows.
        EntityParser::RemoveTable(attributes);
        NodeGrid grid{EntityParser::GetAttributeValue(attributes, "id"),
                      LeadingNumber(EntityParser::GetAttributeValue(attributes, "dx"))};
        ReportMessage(messages, "Node is part of 2D grid " + grid.gridId, MsgBox::Information, "",
                      Level::Debug, false);
        ReportMessage(messages, "Node record: " + record, MsgBox::Information, "", Level::Debug, false);
        return grid;
    }
    return {};
}

std::optional<bool> OnActiveCell(Reporter& messages, JobNetwork& network, const std::string& node,
                                 const NodeGrid& grid, double x, double y, std::string& message) {
    GridCell cell;
    if (!network.CellAt(grid.gridId, x, y, cell, message)) {
        return std::nullopt;
    }
    const std::string place = std::to_string(cell.row) + ", " + std::to_string(cell.column);
    // A cell with no value counts as inactive. The message below dereferences value only in the
    // active branch, where it is known to be set.
    const bool active = cell.value && !cell.noData;
    ReportMessage(messages,
                  active ? "Node " + node + " is at an active cell: [row, col, z] = " + place + ", " +
                               FormatShortSingle(*cell.value)
                         : "Node " + node + " is not at an active cell: [row, col] = " + place,
                  MsgBox::Information, "", Level::Debug, false);
    return active;
}

}  // namespace vld

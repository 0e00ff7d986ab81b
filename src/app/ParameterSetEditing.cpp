/*
 * Converts a parameter set to and from the editor's draft, and marks a set of a batch deleted.
 * DraftOf turns each sub parameter's classes into value texts, one per class. StoreParameterSet
 * rebuilds the set from such a draft. It takes each PI XML class's series from a SeriesLookup,
 * which must be built with SeriesLookupOf before the set is overwritten, and asks through ask only
 * for classes the lookup does not know. DeleteParameterSet flags one set and has the batch's jobs
 * generated anew.
 */
#include "app/ParameterSetEditing.h"

#include <algorithm>

#include "batch/BatchDefinition.h"
#include "batch/BatchJobs.h"

namespace vld {

// For example, object id "A" and class value "run.xml" give "#A#_#run.xml#".
std::string SeriesLookupKey(const std::string& objectId, const std::string& classValue) {
    return "#" + objectId + "#_#" + classValue + "#";
}

SeriesLookup SeriesLookupOf(const ParameterSet& set) {
    SeriesLookup lookup;
    for (const SubParameter& sub : set.SubParameters) {
        for (const ClassEntry& entry : sub.Classes) {
            // Only classes flagged as PI XML files enter the lookup; a later class with the same
            // object id and value overwrites an earlier one.
            if (entry.IsXML_FLOX_PI_File) {
                lookup[SeriesLookupKey(sub.ObjectID, entry.Value)] = entry.Series;
            }
        }
    }
    return lookup;
}

ParameterSetDraft DraftOf(const ParameterSet& set) {
    // A set with zero or a negative class count shows one class, so the draft always has at least
    // one column.
    ParameterSetDraft draft{set.Description, std::max(set.NumberOfClasses, 1), {}};
    for (const SubParameter& sub : set.SubParameters) {
        SubParameterDraft& line = draft.SubParameters.emplace_back();
        line.ObjectID = sub.ObjectID;
        line.Description = sub.Description;
        line.Type = sub.Type;
        for (const ClassEntry& entry : sub.Classes) {
            line.Values.push_back(entry.Value);
        }
        // This pads with empty texts or cuts the list to the class count: with 3 classes and
        // values "a", "b" the line holds "a", "b", "".
        line.Values.resize(static_cast<std::size_t>(draft.NumberOfClasses));
    }
    return draft;
}

void StoreParameterSet(ParameterSet& set, const ParameterSetDraft& draft, const SeriesLookup& lookup,
                       const AskText& ask) {
    set.Description = draft.Description;
    set.NumberOfClasses = draft.NumberOfClasses;
    // The old sub parameters are gone after this line, so their series survive only through
    // lookup.
    set.SubParameters.clear();
    for (const SubParameterDraft& line : draft.SubParameters) {
        SubParameter& sub = set.SubParameters.emplace_back();
        sub.ObjectID = line.ObjectID;
        sub.Description = line.Description;
        sub.Type = line.Type;
        for (int k = 1; k <= draft.NumberOfClasses; ++k) {
            ClassEntry& entry = sub.Classes.emplace_back();
            const auto at = static_cast<std::size_t>(k - 1);
            // A draft line with fewer values than classes gives empty values for the remaining
            // classes.
            entry.Value = at < line.Values.size() ? line.Values[at] : std::string();
            entry.IsXML_FLOX_PI_File = IsPiXmlFile(entry.Value);
            if (!entry.IsXML_FLOX_PI_File) {
                continue;
            }
            // The key uses the object id and file text as stored now, so changing either one makes
            // the class unknown and leads to the questions below.
            const auto known = lookup.find(SeriesLookupKey(sub.ObjectID, entry.Value));
            if (known != lookup.end()) {
                entry.Series = known->second;
                continue;
            }
            const std::string where =
                " of the XML series for " + sub.ObjectID + " in file " + entry.Value + ": ";
            // Each unknown class costs two questions; a cancelled question leaves that id empty.
            entry.Series.LocationID = ask("Enter the location id" + where, "Enter location id:");
            entry.Series.ParameterID = ask("Enter the parameter id" + where, "Enter parameter id:");
        }
    }
}

void DeleteParameterSet(Reporter& messages, BatchDefinition& batch, int set) {
    // An out-of-range number is ignored without any message.
    if (set < 1 || set > batch.NumberOfParameters()) {
        return;
    }
    // The entry stays in the vector with only its flag set; ItemsDeleted and the
    // ClearBatchDataStructure job generation act on that flag.
    batch.Parameters[static_cast<std::size_t>(set - 1)].Deleted = true;
    batch.ItemsDeleted = true;
    GenerateJobs(messages, batch, ClearBatchDataStructure);
}

}  // namespace vld

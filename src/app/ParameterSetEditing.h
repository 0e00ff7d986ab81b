#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "batch/ParameterSet.h"

namespace vld {

struct Reporter;
struct BatchDefinition;

// What the parameter set editor shows and returns: the description, the number of classes and per
// chosen input its name, type and one value text per class.
struct SubParameterDraft {
    std::string ObjectID;
    std::string Description;  // kept for the XML format; empty for a new line
    enmSubParType Type = enmSubParType::undefined;
    std::vector<std::string> Values;  // class k is Values[k - 1]
    bool operator==(const SubParameterDraft&) const = default;
};

struct ParameterSetDraft {
    std::string Description;
    int NumberOfClasses = 1;
    std::vector<SubParameterDraft> SubParameters;
    bool operator==(const ParameterSetDraft&) const = default;
};

// The PI series of the set's PI XML classes, kept while editing under "#" + ObjectID + "#_#" + class
// value + "#", so a class that keeps its file keeps its series.
using SeriesLookup = std::map<std::string, SeriesReference>;
std::string SeriesLookupKey(const std::string& objectId, const std::string& classValue);
SeriesLookup SeriesLookupOf(const ParameterSet& set);

ParameterSetDraft DraftOf(const ParameterSet& set);

// Asks the user for a text (prompt, title); empty when cancelled.
using AskText = std::function<std::string(const std::string& prompt, const std::string& title)>;

// Stores the editor's result in the set. A PI XML class takes its series from the lookup; one the lookup
// does not know asks for its location id and parameter id, in a new set too (a run cannot use a PI
// XML class without them).
void StoreParameterSet(ParameterSet& set, const ParameterSetDraft& draft, const SeriesLookup& lookup,
                       const AskText& ask);

// Marks set (1-based) deleted, compacts the batch and generates its jobs anew.
void DeleteParameterSet(Reporter& messages, BatchDefinition& batch, int set);

}  // namespace vld

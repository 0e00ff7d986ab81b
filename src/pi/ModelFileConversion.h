#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "entity/EntityFile.h"
#include "pi/clsSeries.h"
#include "services/MessageSink.h"
#include "services/ReplacingOutput.h"

namespace vld {

struct Reporter;

// What a converter says of an id without a series: kept text + id + ". Original definition used."
// (information, level 4) when the backup holds its old entity, missing text + id + "." (critical, at
// missingLevel) when it does not.
struct KeptDefinitionTexts {
    std::string kept;
    std::string missing;
    int missingLevel = Level::Error;
};

// The frame of the converters that rebuild a whole entity file of the work directory from a PI file:
// the series read and indexed by location, the old file kept as file + ".bak" (its text is held while
// the conversion runs, so the old entities are read from memory, the file read once), and the new file
// written beside the model file and renamed over it only by Commit. A conversion that stops
// before Commit leaves the model file as it was; its ".bak" is made all the same.
class ModelFileConversion {
  public:
    // Reads the PI file (a failure is reported with "Critical error in routine modBatch." + routine and
    // gives null), reports "Converting " + xmlFile + " to " + shownName, or the model file's name when
    // shownName is empty (information, level 4), makes the model file's ".bak" (replacing an older one;
    // the old file itself is taken as the backup where it can be, else it is copied) and opens the new
    // file. Throws Failure 53 when the model file does not exist, 75 when the backup or the
    // new file cannot be made.
    static std::unique_ptr<ModelFileConversion> Start(Reporter& messages, const std::string& routine,
                                                      const std::string& xmlFile,
                                                      const std::string& modelFile,
                                                      const std::string& shownName = "");

    ~ModelFileConversion();
    ModelFileConversion(const ModelFileConversion&) = delete;
    ModelFileConversion& operator=(const ModelFileConversion&) = delete;

    Reporter& Messages() { return messages_; }
    // The model file as found on disk, and its backup, whose text the old entities are read from.
    const std::string& ModelFile() const { return modelFile_; }
    const std::string& Backup() const { return backup_; }
    const std::vector<clsSeries>& Series() const { return series_; }
    // The first series whose location id is id, compared exactly; null when none.
    const clsSeries* SeriesOf(const std::string& id) const;
    // The new file's text, written as it comes.
    std::ostream& Out() { return output_->Stream(); }

    // The bodies of all entities of keyword in the backup, in file order, complete or without their table.
    // Throws Failure 62 when an entity of keyword never closes: the rebuilt file would lose it.
    std::vector<std::string> ReadBodies(const std::string& keyword, EntityFile::BodyForm form) const;

    // One line: keyword + " " + body (its line breaks and blanks at the end removed) + " " + keyword in
    // lower case.
    void WriteEntity(const std::string& keyword, std::string_view body);
    // keyword + " " + head, a line "TBLE", one row per value of the series that is not missing:
    // "'" + yyyy/mm/dd;hh:nn:ss + "' " + (middleText + " " when not blank) + value + " <", and a line
    // "tble " + keyword in lower case. True when at least one row was written.
    bool WriteTableEntity(const std::string& keyword, std::string_view head, const clsSeries& series,
                          const std::string& middleText = "");
    // The complete bodies of all entities of keyword in the backup, in file order: views into the old
    // text, which lives as long as the conversion. Throws as ReadBodies.
    std::vector<std::string_view> ReadBodyViews(const std::string& keyword) const;
    // Of the complete bodies of the entities of keyword, those whose id is one of ids, the first of each
    // id, read in one pass.
    using BodiesById = std::unordered_map<std::string_view, std::string_view>;
    BodiesById ReadBodiesForIds(const std::string& keyword, const std::vector<std::string>& ids) const;
    // The same of bodies already read.
    static BodiesById BodiesForIds(const std::vector<std::string_view>& bodies,
                                   const std::vector<std::string>& ids);
    // Writes back every entity of keyword of the backup whole, in file order: entities of a keyword the
    // converter does not convert.
    void CopyEntities(const std::string& keyword);
    // Writes back, in the order of ids, the old entity of each id whole, its table included, with the
    // kept text; the entities are read from the backup in one pass. An id the backup lacks gets the
    // missing text. False when any id was missing.
    bool KeepDefinitions(const std::string& keyword, const std::vector<std::string>& ids,
                         const KeptDefinitionTexts& texts);
    // The same with the bodies already found.
    bool KeepDefinitions(const std::string& keyword, const std::vector<std::string>& ids,
                         const BodiesById& bodies, const KeptDefinitionTexts& texts);

    // An information line of the conversion (level 4), not flushed.
    void Inform(const std::string& text);
    // A critical line at level.
    void Complain(const std::string& text, int level = Level::Error, bool flush = true);

    // Renames the new file over the model file. Throws Failure 75 when that fails.
    void Commit();

  private:
    ModelFileConversion(Reporter& messages, std::string modelFile, std::vector<clsSeries> series);
    // Visits the body of every entity of keyword in the old text; Failure 62 when one never closes.
    void ForEachBody(const std::string& keyword,
                     const std::function<void(std::string_view body)>& visit) const;

    Reporter& messages_;
    std::string modelFile_;
    std::string backup_;
    std::string old_;  // the text of the model file as it was, written to the backup
    std::vector<clsSeries> series_;
    std::unordered_map<std::string, std::size_t> firstSeries_;
    std::unique_ptr<ReplacingOutput> output_;
    bool backupShared_ = false;  // the backup is a second name of the model file
    bool committed_ = false;
};

// Runs a converter; an unexpected failure is reported as "Error " + number + " (" + description +
// ") in procedure mod_Batch." + routine (information icon, level 3) and gives false.
bool RunModelFileConversion(Reporter& messages, const std::string& routine,
                            const std::function<bool()>& convert);

}  // namespace vld

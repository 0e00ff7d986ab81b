#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "entity/HeldFile.h"

namespace vld {

// The model files of one job's update, held in memory from their first use until Flush, which writes
// each changed file once. The operations are those of EntityFile and give the same results: a job's
// files end up byte for byte as if each change had been written at once. Whoever reads or writes the
// files by another way (a converter, an ini write, the simulation) must Flush first.
class ModelFileCache {
  public:
    // Relative paths are taken against the current directory of the moment: a job's update does not
    // change it.
    ModelFileCache();

    std::string FindEntity(const std::string& file, const std::string& keyword, const std::string& id);
    std::string ReadEntity(const std::string& file, const std::string& keyword, const std::string& id);
    // The complete bodies of all entities of keyword in file order; empty when the file cannot be read.
    std::vector<std::string> ReadAllEntities(const std::string& file, const std::string& keyword);
    bool ReplaceEntity(const std::string& file, const std::string& keyword, const std::string& id,
                       const std::string& body);
    bool ReplaceEntityWithTable(const std::string& file, const std::string& keyword, const std::string& id,
                                const std::string& body, const std::string& prnFile);
    // True when an entity of keyword in file has value as the value of attribute (an entity without the
    // attribute has the empty value).
    bool HasAttributeValue(const std::string& file, const std::string& keyword, const std::string& attribute,
                           const std::string& value);

    // The line end of a file: CR LF unless its first line ends with a bare LF, and CR LF for a file that
    // cannot be read.
    std::string_view LineEnd(const std::string& file);
    // The whole text of a file, held or on disk; empty when it cannot be read.
    std::optional<std::string> ReadText(const std::string& file);
    // The size of a file's text as it stands now, without a copy of it; none when the file cannot be
    // read. The file is held from now on.
    std::optional<std::size_t> TextSize(const std::string& file);
    // True for a held file or one that can be read; a file read here is held from now on, so the
    // tables a job reads are read from disk once.
    bool Exists(const std::string& file);
    // Holds content as the file's new text.
    void HoldText(const std::string& file, std::string content);
    // Lets go of a file that another routine has just rewritten: what that routine wrote stands, as it
    // would over a file written after every change.
    void Forget(const std::string& file);

    // Writes every changed file through a temporary file and a rename and lets go of all files; false
    // with error naming each file that could not be written (the others are written all the same).
    bool Flush(std::string& error);

  private:
    std::string Key(const std::string& file);
    // The held file, read on first use; null when it cannot be read.
    HeldFile* Held(const std::string& file);

    std::string currentDirectory_;
    std::unordered_map<std::string, std::string> keys_;  // a path as given, to the file it names
    std::unordered_map<std::string, std::unique_ptr<HeldFile>> files_;
    std::vector<std::string> order_;  // of first use, so files are written in a fixed order
};

}  // namespace vld

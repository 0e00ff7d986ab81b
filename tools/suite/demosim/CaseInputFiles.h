#pragma once

#include <string>
#include <vector>

namespace vld::demosim {

// The files of the case to simulate, as the case manager's description in the current directory names
// them. Description line k (lines starting with "#" not counted) gives, as its second token, the file of
// protocol line k (counted after the protocol's "#" header), whose second token is the file's alias.
// Paths are relative to the current directory; "\" is read as "/".
class CaseInputFiles {
  public:
    // Missing files give an object that finds nothing, so every lookup falls back to the bare name.
    static CaseInputFiles Read(const std::string& caseDescriptionFile, const std::string& protocolFile);

    // The path the description gives for a file of this name (letter case aside), else the name itself.
    std::string FileNamed(const std::string& name) const;
    // The path given for the alias ("EVENT.#"); empty when the protocol has no such alias.
    std::string FileOfAlias(const std::string& alias) const;

  private:
    std::vector<std::string> paths_;    // per description line
    std::vector<std::string> aliases_;  // per protocol line
};

}  // namespace vld::demosim

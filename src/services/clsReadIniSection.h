#pragma once

#include <map>
#include <string>
#include <vector>

namespace vld {

// Reads one whole section of an ini-style file, such as a classic batch file.
class clsReadIniSection {
  public:
    std::string File;
    std::string Section;
    bool Loaded() const { return loaded_; }

    bool ReadSection(bool StoreKeys);
    std::string GetKey(const std::string& Keys, const std::string& Default = "") const;
    // Key names in file order; index 0 is unused so that the first key is KeyAsArray()[1].
    std::vector<std::string> KeyAsArray() const;
    std::string SectionTotalContents() const;
    void Unload(bool KeepFile);

  private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    bool loaded_ = false;
    std::map<std::string, std::string, CaseInsensitiveLess> values_;
    std::vector<std::string> keys_;
};

}  // namespace vld

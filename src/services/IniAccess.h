#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vld {

using IniKeyValues = std::vector<std::pair<std::string, std::string>>;

// Single-key access to ini files with private-profile behaviour: section and key names without regard
// to letter case, the first occurrence wins, and a write changes only that key's line (or appends the
// key or the section) and leaves every other byte as it was. Files are taken as bytes; LF and CR LF
// are both read, and written lines follow the file's own line ends (CR LF for a new file). A file
// saved with a byte-order mark is read past it, UTF-16 as its text, and written back the same way.
class IniAccess {
  public:
    static std::string ReadIniValue(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& file);
    static long ReadIniInteger(const std::string& section, const std::string& key, long defaultValue,
                               const std::string& file);
    static void WriteIniValue(const std::string& section, const std::string& key, const std::string& value,
                              const std::string& file, bool& ok);
    // Several keys of one section with one read of the file and at most one write.
    static void WriteIniValues(const std::string& section, const IniKeyValues& keyValues,
                               const std::string& file, bool& ok);
};

// The program's own writer: one retry after making a read-only file writable.
void WriteProfileString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file, bool* ok = nullptr);
// The same for several keys of one section; true when written.
bool WriteProfileStrings(const std::string& section, const IniKeyValues& keyValues, const std::string& file);

}  // namespace vld

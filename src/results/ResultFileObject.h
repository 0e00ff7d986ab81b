// Layer results: the result-file format (reader, writer, long-id companion) and the statistics of its
// series. It uses entity, services, base and platform; it knows nothing of a batch or a run.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "results/ResultData.h"
#include "results/ResultFilter.h"

namespace vld {

class ResultFileReader;

// Opens, lists, reads and writes result files (layout in ResultFileReader.h). A file is registered
// with Open under a key (its path, or the path itself when the key is empty) and named by that key
// in the later calls until Close. Every call returns a ResultCode (0 = success) and never throws;
// out-parameters are emptied first and hold what was found even when a filter matched nothing. The
// reading calls reuse the memory of the value block they are handed, so a caller that reads file after
// file into one ResultData does not pay for fresh memory each time.
//
// Writing needs no Open: PutData writes a whole file and registers it.
class ResultFileObject {
  public:
    struct FileEntry {
        bool Exists = false;  // the file is there and readable as a result file
    };

    ResultFileObject();
    ~ResultFileObject();
    ResultFileObject(const ResultFileObject&) = delete;
    ResultFileObject& operator=(const ResultFileObject&) = delete;

    // False (the default): each call opens the file, reads what it needs and closes it again, so a
    // file replaced after Open is read as it is now. True: a registered file stays open from its first
    // read to Close, with its ids and step times read once, for callers that read many series of the
    // same file in a row.
    bool KeepFilesOpen = false;

    // Registers the file even when it is missing or unreadable (the code says why; Files tells later).
    int Open(const std::string& key, const std::string& path);
    int Close(const std::string& key);
    FileEntry Files(const std::string& key);
    FileEntry Files(int position);  // 1-based, in the order of registration

    // The entries the filter selects, in file order, with their ids, names and times. A non-empty
    // filter list that matches nothing gives NoLocation, NoParameter or NoTime (checked in that order)
    // with the lists of the other dimensions still filled and no values.
    int GetData(const std::string& key, const ResultFilter& filter, ResultData& data);
    int GetAllData(const std::string& key, ResultData& data);
    // The location ids, only those in the filter when it is not empty (NoLocation when none is).
    int GetLocations(const std::string& key, const std::vector<std::string>& filter,
                     std::vector<std::string>& locations);
    int GetParameters(const std::string& key, std::vector<std::string>& parameters);
    int GetTime(const std::string& key, std::vector<Timestamp>& times);
    int GetDescription(const std::string& key, TitleLines& titles);

    // Writes a new file at path holding exactly these data: the titles cut to 40 characters, the
    // times counted from the first one in the largest whole unit of seconds that fits them all. The
    // value block must have the sizes of the three lists. An existing file is replaced only when the
    // new one is complete. The path is registered under itself afterwards (when not yet), and every
    // registration of it reads the new file.
    int PutData(const std::string& path, const ResultData& data, const TitleLines& titles);

    // The finishing call after writing: forces the file to stable storage before another program
    // reads it.
    int Flush(const std::string& key);

  private:
    struct Registration;

    Registration* Find(const std::string& key);
    template <class Body>
    int WithReader(const std::string& key, Body&& body);
    int WriteFile(const std::string& path, const ResultData& data, const TitleLines& titles);

    std::vector<Registration> registrations_;
};

}  // namespace vld

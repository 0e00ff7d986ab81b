/*
 * Keeps a list of registered result files, each a key with a path and, when KeepFilesOpen is set,
 * an open reader. Every read goes through WithReader, which finds the key, uses the kept reader or
 * opens the file afresh, runs the query, and turns anything thrown into a code. A key must be
 * registered by Open before it is queried; unknown keys give NotRegistered. PutData writes a whole
 * file through ResultFileWriter, registers its path, and drops the kept readers of that path so
 * later reads see the new content.
 */
#include "results/ResultFileObject.h"

#include <algorithm>

#include "platform/ReplacingFile.h"
#include "results/ResultCodes.h"
#include "results/ResultFileHeader.h"
#include "results/ResultFileReader.h"
#include "results/ResultFileWriter.h"

namespace vld {

struct ResultFileObject::Registration {
    std::string key;
    std::string path;
    // Null while no reader is kept; Open and PutData reset it.
    std::unique_ptr<ResultFileReader> reader;  // kept only with KeepFilesOpen
};

namespace {

template <class T>
std::vector<T> Pick(const std::vector<T>& all, const auto& positions) {
    std::vector<T> picked;
    picked.reserve(positions.size());
    for (auto position : positions) {
        picked.push_back(all[static_cast<std::size_t>(position)]);
    }
    return picked;
}

int CheckDimensions(const ResultData& data) {
    const ValueBlock& values = data.values;
    bool fits = static_cast<std::size_t>(values.Locations()) == data.locations.size() &&
                static_cast<std::size_t>(values.Parameters()) == data.parameters.size() &&
                static_cast<std::size_t>(values.Times()) == data.times.size();
    bool representable = std::all_of(data.times.begin(), data.times.end(), [](Timestamp t) {
        return t >= ResultFileHeader::kFirstTime && t <= ResultFileHeader::kLastTime;
    });
    // A dimension mismatch is reported before a time out of range.
    return !fits ? ResultCode::BadDimensions : !representable ? ResultCode::TimeOutOfRange : ResultCode::Ok;
}

}  // namespace

ResultFileObject::ResultFileObject() = default;
ResultFileObject::~ResultFileObject() = default;

ResultFileObject::Registration* ResultFileObject::Find(const std::string& key) {
    auto it = std::find_if(registrations_.begin(), registrations_.end(),
                           [&](const Registration& registration) { return registration.key == key; });
    // The search is linear by key, and the pointer stays valid only until the list is added to or
    // erased from.
    return it == registrations_.end() ? nullptr : &*it;
}

template <class Body>
int ResultFileObject::WithReader(const std::string& key, Body&& body) {
    return ResultCode::CodeOf([&] {
        Registration* registration = Find(key);
        if (!registration) {
            return ResultCode::NotRegistered;
        }
        if (registration->reader) {
            return body(*registration->reader);
        }
        // A reader that cannot be opened throws, and CodeOf turns that into the code. The reader
        // is kept only when body returned without throwing, whatever code it returned.
        std::unique_ptr<ResultFileReader> reader = ResultFileReader::Open(registration->path);
        int code = body(*reader);
        if (KeepFilesOpen) {
            registration->reader = std::move(reader);
        }
        return code;
    });
}

int ResultFileObject::Open(const std::string& key, const std::string& path) {
    // An empty key registers the file under its path. Reopening a known key points it at the new
    // path and drops its kept reader, so the file is read again.
    const std::string& name = key.empty() ? path : key;
    Registration* registration = Find(name);
    if (!registration) {
        // The registration stays even when the file then fails to open.
        registrations_.push_back({name, path, nullptr});
        registration = &registrations_.back();
    }
    registration->path = path;
    registration->reader.reset();
    // The empty body makes this call check at once that a reader can be opened on the file.
    return WithReader(name, [](ResultFileReader&) { return ResultCode::Ok; });
}

int ResultFileObject::Close(const std::string& key) {
    Registration* registration = Find(key);
    if (!registration) {
        return ResultCode::NotRegistered;
    }
    // The vector index is the pointer's distance from the start of the list.
    registrations_.erase(registrations_.begin() + (registration - registrations_.data()));
    return ResultCode::Ok;
}

ResultFileObject::FileEntry ResultFileObject::Files(const std::string& key) {
    // The entry records only whether a reader could be had for the key.
    return {WithReader(key, [](ResultFileReader&) { return ResultCode::Ok; }) == ResultCode::Ok};
}

ResultFileObject::FileEntry ResultFileObject::Files(int position) {
    // Positions are 1-based in registration order; one outside the list gives a default entry.
    if (position < 1 || static_cast<std::size_t>(position) > registrations_.size()) {
        return {};
    }
    return Files(registrations_[static_cast<std::size_t>(position) - 1].key);
}

int ResultFileObject::GetData(const std::string& key, const ResultFilter& filter, ResultData& data) {
    // The caller's old value block is moved aside and handed to the reader to fill, and data is
    // cleared, so a failed call leaves no old values behind.
    ValueBlock memory = std::move(data.values);
    data = {};
    return WithReader(key, [&](ResultFileReader& reader) {
        ResultFileReader::Selection selection = reader.Select(filter);
        const ResultFileHeader& header = reader.Header();
        data.locations = Pick(header.locations, selection.locations);
        data.parameters = Pick(header.parameters, selection.parameters);
        if (data.locations.empty()) {
            return ResultCode::NoLocation;
        }
        if (data.parameters.empty()) {
            return ResultCode::NoParameter;
        }
        // The checks run in order: locations, parameters, then times, and lists picked before a
        // failing check stay in data. NoTime comes only with a time filter, so an unfiltered file
        // without steps gives Ok and no times.
        if (selection.steps.empty() && !filter.times.empty()) {
            return ResultCode::NoTime;
        }
        reader.ReadValues(selection, memory);
        data.values = std::move(memory);
        data.times = Pick(reader.Times(), selection.steps);
        return ResultCode::Ok;
    });
}

int ResultFileObject::GetAllData(const std::string& key, ResultData& data) {
    ValueBlock memory = std::move(data.values);
    data = {};
    return WithReader(key, [&](ResultFileReader& reader) {
        reader.ReadAll(memory);
        data.values = std::move(memory);
        data.times = reader.Times();
        data.locations = reader.Header().locations;
        data.parameters = reader.Header().parameters;
        return ResultCode::Ok;
    });
}

int ResultFileObject::GetLocations(const std::string& key, const std::vector<std::string>& filter,
                                   std::vector<std::string>& locations) {
    locations.clear();
    return WithReader(key, [&](ResultFileReader& reader) {
        // Only a location filter is passed. NoLocation comes only when that filter is non-empty,
        // so a file without locations gives Ok and an empty list.
        locations = Pick(reader.Header().locations, reader.Select({filter, {}, {}}).locations);
        return locations.empty() && !filter.empty() ? ResultCode::NoLocation : ResultCode::Ok;
    });
}

int ResultFileObject::GetParameters(const std::string& key, std::vector<std::string>& parameters) {
    parameters.clear();
    return WithReader(key, [&](ResultFileReader& reader) {
        parameters = reader.Header().parameters;
        return ResultCode::Ok;
    });
}

int ResultFileObject::GetTime(const std::string& key, std::vector<Timestamp>& times) {
    times.clear();
    return WithReader(key, [&](ResultFileReader& reader) {
        times = reader.Times();
        return ResultCode::Ok;
    });
}

int ResultFileObject::GetDescription(const std::string& key, TitleLines& titles) {
    titles = {};
    return WithReader(key, [&](ResultFileReader& reader) {
        titles = reader.Header().titles;
        return ResultCode::Ok;
    });
}

int ResultFileObject::PutData(const std::string& path, const ResultData& data, const TitleLines& titles) {
    // When writing fails nothing is registered or dropped.
    int code = ResultCode::CodeOf([&] { return WriteFile(path, data, titles); });
    if (code != ResultCode::Ok) {
        return code;
    }
    // Find looks at keys, so the path becomes a key only when no registration has that name.
    // Readers are then dropped for every registration of this path, under any key.
    if (!Find(path)) {
        registrations_.push_back({path, path, nullptr});
    }
    for (Registration& registration : registrations_) {
        if (registration.path == path) {
            registration.reader.reset();
        }
    }
    return ResultCode::Ok;
}

int ResultFileObject::WriteFile(const std::string& path, const ResultData& data, const TitleLines& titles) {
    if (int code = CheckDimensions(data); code != ResultCode::Ok) {
        return code;
    }
    // An empty time list gives origin 0.
    const Timestamp t0 = data.times.empty() ? 0 : data.times.front();
    ResultFileWriter writer;
    int code =
        writer.Begin(path, titles, data.locations, data.parameters, t0, ChooseTimeUnit(t0, data.times));
    // Steps are 1-based in the value block and 0-based in the time list; the first failing step
    // ends the loop, and Finish runs only when every step was written.
    for (int step = 1; code == ResultCode::Ok && step <= data.values.Times(); ++step) {
        code = writer.AppendStep(data.times[static_cast<std::size_t>(step) - 1], data.values.Step(step));
    }
    return code == ResultCode::Ok ? writer.Finish() : code;
}

int ResultFileObject::Flush(const std::string& key) {
    Registration* registration = Find(key);
    if (!registration) {
        return ResultCode::NotRegistered;
    }
    // The registered path is synced directly; a kept reader plays no part.
    bool synced = platform::SyncFileToDisk(registration->path);
    return synced ? ResultCode::Ok : ResultCode::FileAccess;
}

}  // namespace vld

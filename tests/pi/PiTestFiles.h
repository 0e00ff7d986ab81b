/*
 * Builds PI XML text and raw companion bytes for tests, on top of TempDir's WriteFile and
 * ReadFile. PiDocument wraps the output of PiSeries, and PiSeries wraps PiEvent lines, with the
 * indentation the writer itself uses.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vld::test {

// A PI document around the given series elements.
inline std::string PiDocument(const std::string& series,
                              const std::string& rootAttributes = R"(version="1.2")") {
    // By default the root element carries only a version attribute and no namespace.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TimeSeries " + rootAttributes + ">\n" + series +
           "</TimeSeries>\n";
}

// A series header; events follow it inside the series element.
inline std::string PiSeries(const std::string& location, const std::string& parameter,
                            const std::string& events,
                            const std::string& timeStep = R"(unit="second" multiplier="3600")",
                            const std::string& start = R"(date="2009-01-01" time="00:00:00")",
                            const std::string& end = R"(date="2009-01-01" time="23:00:00")",
                            const std::string& missVal = "-999") {
    // The default end date is 23:00 whatever the events are, and the default missing value is
    // -999.
    return "  <series>\n    <header>\n      <type>instantaneous</type>\n      <locationId>" + location +
           "</locationId>\n      <parameterId>" + parameter + "</parameterId>\n      <timeStep " + timeStep +
           "/>\n      <startDate " + start + "/>\n      <endDate " + end + "/>\n      <missVal>" + missVal +
           "</missVal>\n    </header>\n" + events + "  </series>\n";
}

inline std::string PiEvent(const std::string& date, const std::string& time, const std::string& value) {
    // Every event gets flag 0.
    return "    <event date=\"" + date + "\" time=\"" + time + "\" value=\"" + value + "\" flag=\"0\"/>\n";
}

// Raw 4-byte little-endian singles, as in a companion file.
inline void WriteSingles(const std::string& path, const std::vector<float>& values) {
    std::string bytes(values.size() * 4, '\0');
    // The bytes are copied straight from the vector's storage, so an empty vector writes an empty
    // file.
    std::memcpy(bytes.data(), values.data(), bytes.size());
    WriteFile(path, bytes);
}

inline std::vector<float> ReadSingles(const std::string& path) {
    std::string bytes = ReadFile(path);
    // Bytes past the last whole multiple of 4 are dropped. For example, 10 bytes give 2 values.
    std::vector<float> values(bytes.size() / 4);
    std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

}  // namespace vld::test

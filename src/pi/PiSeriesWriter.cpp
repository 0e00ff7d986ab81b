/*
 * Writes a ResultData block as a PI XML time-series file. WritePIXmlFile wraps WritePiFile and
 * turns its exceptions into a PiError. WritePiFile finds the equidistant step, resolves the export
 * list and units, and opens replacing files for the XML and, optionally, the companion.
 * SeriesWriter then writes one series element per wanted location and parameter through
 * PiXmlWriter, with the values as raw event lines or appended to the companion. The companion is
 * committed, or a stale one removed, before the XML file takes its path.
 */
#include "pi/PiSeriesWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "base/Failure.h"
#include "base/NumberText.h"
#include "base/TextEncoding.h"
#include "pi/PiAttributeText.h"
#include "pi/PiCompanionFile.h"
#include "pi/PiXmlWriter.h"
#include "platform/FileSystem.h"
#include "platform/ReplacingFile.h"
#include "results/ValueBlock.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"
#include "services/PiNamespace.h"
#include "services/ReplacingOutput.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// A value as written: the PI schema's numbers are finite, so NaN and infinity become the missing value.
float WrittenValue(float value) {
    return std::isfinite(value) ? value : kMissingValue;
}

// Location-major order: locations A, B and parameters P, Q give A/P, A/Q, B/P, B/Q.
std::vector<std::string> AllCombinations(const ResultData& data) {
    std::vector<std::string> keys;
    for (const std::string& location : data.locations) {
        for (const std::string& parameter : data.parameters) {
            keys.push_back(PiExportKey(location, parameter));
        }
    }
    return keys;
}

// The first `locations` keys of the list get the units, whichever parameters they name. With 2
// locations and the list A/P, A/Q, B/P, B/Q, only A/P and A/Q get them.
std::map<std::string, std::string> UnitsForLocations(const std::vector<std::string>& exportList,
                                                     std::size_t locations, const std::string& units) {
    std::map<std::string, std::string> map;
    for (std::size_t i = 0; i < exportList.size() && i < locations; ++i) {
        map.emplace(exportList[i], units);
    }
    return map;
}

// Writes the series of one block: their headers, and their values as events or into the companion.
class SeriesWriter {
  public:
    // Date and time texts are formatted once per block, and every series reuses them.
    SeriesWriter(PiXmlWriter& xml, const ResultData& data, int seriesType, Timestamp step,
                 platform::ReplacingFile* companion)
        : xml_(xml), data_(data), seriesType_(seriesType), step_(step), companion_(companion) {
        for (Timestamp t : data.times) {
            dates_.push_back(PiDateText(t));
            times_.push_back(PiTimeText(t));
        }
    }

    // location and parameter are 1-based indices into data.locations and data.parameters; null
    // units leave the units element out.
    void Write(int location, int parameter, const std::string* units) {
        // Clears the attributes the previous header's endDate left, which the series element would
        // otherwise inherit.
        xml_.Attributes.clear();
        xml_.StartElement("series");
        Header(location, parameter, units);
        if (companion_ != nullptr) {
            CompanionValues(location, parameter);
        } else {
            Events(location, parameter);
        }
        xml_.EndElement();
    }

  private:
    void Header(int location, int parameter, const std::string* units) {
        xml_.Attributes.clear();
        xml_.StartElement("header");
        // Any other seriesType writes no type element.
        if (seriesType_ == 0 || seriesType_ == 1) {
            xml_.WriteSimpleElement("type", seriesType_ == 0 ? "accumulative" : "instantaneous", true);
        }
        xml_.WriteSimpleElement("locationId", data_.locations[location - 1], true);
        xml_.WriteSimpleElement("parameterId", data_.parameters[parameter - 1], true);
        // EquidistantStep gives 0 for unequal steps; hourly times give multiplier 3600.
        if (step_ > 0) {
            xml_.Attributes = {{"unit", "second"}, {"multiplier", std::to_string(step_)}};
        } else {
            xml_.Attributes = {{"unit", "nonequidistant"}};
        }
        xml_.WriteSimpleElement("timeStep", "", false);
        // front and back need at least one time, which WritePiFile checks before any series is
        // written.
        xml_.Attributes = {{"date", dates_.front()}, {"time", times_.front()}};
        xml_.WriteSimpleElement("startDate", "", false);
        xml_.Attributes = {{"date", dates_.back()}, {"time", times_.back()}};
        xml_.WriteSimpleElement("endDate", "", false);
        xml_.WriteSimpleElement("missVal", FormatShortSingle(kMissingValue), true);
        if (units != nullptr) {
            xml_.WriteSimpleElement("units", *units, true);
        }
        xml_.EndElement();
    }

    void Events(int location, int parameter) {
        // dates_ holds one text per entry of data.times, so values.Times() must not exceed that
        // count.
        for (int t = 1; t <= data_.values.Times(); ++t) {
            // event_ is reused, so each event assembles its line without a new string.
            event_.assign("<event date=\"")
                .append(dates_[t - 1])
                .append("\" time=\"")
                .append(times_[t - 1])
                .append("\" value=\"")
                .append(FormatShortSingle(WrittenValue(data_.values.at(location, parameter, t))))
                .append("\"/>");
            xml_.WriteRawElement(event_);
        }
    }

    void CompanionValues(int location, int parameter) {
        // buffer_ is refilled for every series, because AppendCompanionValues takes it by
        // non-const reference and may reorder its bytes.
        buffer_.resize(static_cast<std::size_t>(data_.values.Times()));
        for (int t = 1; t <= data_.values.Times(); ++t) {
            buffer_[t - 1] = WrittenValue(data_.values.at(location, parameter, t));
        }
        AppendCompanionValues(*companion_, buffer_);
    }

    PiXmlWriter& xml_;
    const ResultData& data_;
    int seriesType_;
    Timestamp step_;
    // Null selects events in the XML; non-null sends the values to the companion.
    platform::ReplacingFile* companion_;
    std::vector<std::string> dates_, times_;
    std::vector<float> buffer_;
    std::string event_;
};

void RemoveStaleCompanion(const std::string& path) {
    // A missing companion is fine; only a regular file that cannot be removed fails.
    if (platform::IsRegularFile(path) && !platform::RemoveFile(path)) {
        throw Failure(75, "Path/File access error: " + path);
    }
}

void WritePiFile(Reporter& messages, const std::string& path, const PiRootAttributes& rootAttributes,
                 const ResultData& data, int seriesType, bool& useCompanion, PiExportSelection& selection) {
    // A series header needs a start and an end date, so a block without times cannot be written.
    if (data.times.empty()) {
        throw Failure(5, "No times to write into PI XML file " + path);
    }
    Timestamp step = EquidistantStep(data.times);
    if (step == 0) {
        // The switch-off reaches the caller through useCompanion.
        useCompanion = false;
    }
    if (!selection.ExportList) {
        // The built list stays in selection for the caller.
        selection.ExportList = AllCombinations(data);
    }
    // The set only filters: series follow the block's order, not the list's, and keys that name no
    // combination of the block are ignored.
    const std::unordered_set<std::string> wanted(selection.ExportList->begin(), selection.ExportList->end());
    // A present UnitsMap wins, even an empty one; otherwise a non-empty UnitsText is used.
    std::map<std::string, std::string> units = selection.UnitsMap.value_or(
        selection.UnitsText.empty()
            ? std::map<std::string, std::string>{}
            : UnitsForLocations(*selection.ExportList, data.locations.size(), selection.UnitsText));
    std::string companionPath = PiCompanionPath(path);
    std::unique_ptr<platform::ReplacingFile> companion;
    if (useCompanion) {
        // Creates the folders of the XML path; the companion, which differs only by extension,
        // lies in the same folder.
        CreatePathForFile(messages, path);
        companion = CreateReplacingFile(companionPath);
    }
    std::unique_ptr<platform::ReplacingFile> file = CreateReplacingFile(path);
    {
        PiXmlWriter xml(*file);
        xml.StartDocument();
        xml.Attributes = rootAttributes;
        xml.StartElement("TimeSeries");
        SeriesWriter series(xml, data, seriesType, step, companion.get());
        for (std::size_t j = 1; j <= data.locations.size(); ++j) {
            for (std::size_t k = 1; k <= data.parameters.size(); ++k) {
                std::string key = PiExportKey(data.locations[j - 1], data.parameters[k - 1]);
                if (wanted.count(key) != 0) {
                    auto unit = units.find(key);
                    series.Write(static_cast<int>(j), static_cast<int>(k),
                                 unit == units.end() ? nullptr : &unit->second);
                }
            }
        }
        xml.EndDocument();
    }
    // The companion is committed before the XML file, so the new XML file takes its path only once
    // its values have taken theirs.
    if (companion) {
        CommitReplacingFile(*companion, companionPath);
    } else {
        RemoveStaleCompanion(companionPath);
    }
    CommitReplacingFile(*file, path);
}

}  // namespace

// Times 0, 3600, 7200 give 3600; 0, 3600, 9000 give 0; so does a first step that is not positive.
Timestamp EquidistantStep(const std::vector<Timestamp>& times) {
    if (times.size() < 2 || times[1] <= times[0]) {
        return 0;
    }
    Timestamp span = times[1] - times[0];
    for (std::size_t i = 2; i < times.size(); ++i) {
        if (times[i] - times[i - 1] != span) {
            return 0;
        }
    }
    return span;
}

PiRootAttributes ReadPiRootAttributes(const std::string& programIniFile) {
    PiRootAttributes attributes;
    // For example, ATTRIB1=version leads to reading the key "version" for the value, and ATTRIB2
    // is tried next.
    for (int n = 1;; ++n) {
        std::string name =
            IniAccess::ReadIniValue(kPiHeaderSection, "ATTRIB" + std::to_string(n), "", programIniFile);
        if (name.empty()) {
            break;
        }
        std::string value = IniAccess::ReadIniValue(kPiHeaderSection, name, "", programIniFile);
        if (!value.empty()) {
            // Only the name is made valid UTF-8; PiXmlWriter converts values when it writes them.
            attributes.emplace_back(ToValidUtf8(name), value);
        }
    }
    // A file without its namespace is no PI file to a reader that checks: ours stands in.
    const bool namespaced = std::any_of(attributes.begin(), attributes.end(),
                                        [](const auto& attribute) { return attribute.first == "xmlns"; });
    if (!namespaced) {
        // Inserted at the front, so the namespace is the root's first attribute.
        attributes.emplace(attributes.begin(), "xmlns", ReadPiNamespace(programIniFile));
    }
    return attributes;
}

std::string PiExportKey(const std::string& locationId, const std::string& parameterId) {
    // Lists and maps match these keys as exact text, blanks included.
    return "<LOC>" + locationId + "</LOC> <PAR> " + parameterId + "</PAR>";
}

bool WritePIXmlFile(Reporter& messages, const std::string& outputPath, const PiRootAttributes& rootAttributes,
                    const ResultData& data, int seriesType, bool& useCompanion, PiExportSelection& selection,
                    PiError& error) {
    // Reset first, so a true return leaves the error unset.
    error = {};
    try {
        WritePiFile(messages, outputPath, rootAttributes, data, seriesType, useCompanion, selection);
        return true;
    } catch (const std::exception& exception) {
        // No exception leaves the function; the caller gets false with number and description.
        error = ErrorOf(exception);
        return false;
    }
}

}  // namespace vld

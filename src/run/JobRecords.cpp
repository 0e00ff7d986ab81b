/*
 * Stores and restores a job's results as two text files named from the job's default store
 * directory: a ".values" file with the header, job number, first result time, an optional period,
 * one block per batch output and a closing "end"; and a ".done" marker holding the batch file's
 * hash. Write writes the values before the marker. Find trusts a job only when the marker matches
 * the current hash and the values file exists. Load parses the whole file strictly before it
 * touches the batch, so a malformed record leaves the batch unchanged.
 */
#include "run/JobRecords.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>

#include "batch/BatchDefinition.h"
#include "batch/BatchJobs.h"
#include "platform/FileSystem.h"
#include "run/OutputStorage.h"

namespace vld::JobRecord {

namespace {

// Parse requires this exact first line, so a change in the layout below needs a change here.
constexpr const char* kHeader = "VldBatch job record 1";

std::string ValuesFile(const std::string& dataPath, int job) {
    return DefaultStoreDir(dataPath, job) + ".values";
}

std::string MarkerFile(const std::string& dataPath, int job) {
    return DefaultStoreDir(dataPath, job) + ".done";
}

// Without a precision argument, to_chars writes the shortest text that reads back to the same
// value, so floats reload exactly.
template <typename Number>
std::string Text(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be consumed: "12x", "" and " 12" all give nothing, and from_chars also
// rejects a leading '+'.
template <typename Number>
std::optional<Number> NumberOf(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional<Number>(value)
                                                                    : std::nullopt;
}

// "name count item item ..." with exactly count items that all read as numbers.
template <typename Number>
std::optional<std::vector<Number>> ListOf(const std::string& line, const std::string& name) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != name || !(words >> word)) {
        return std::nullopt;
    }
    const std::optional<int> count = NumberOf<int>(word);
    if (!count || *count < 0) {
        return std::nullopt;
    }
    // "times 2 10 20" gives {10, 20}, while "times 3 10 20" or "times 2 10 x" gives nothing.
    std::vector<Number> items;
    while (words >> word) {
        const std::optional<Number> item = NumberOf<Number>(word);
        if (!item) {
            return std::nullopt;
        }
        items.push_back(*item);
    }
    return static_cast<int>(items.size()) == *count ? std::optional<std::vector<Number>>(items)
                                                    : std::nullopt;
}

// "period <start> <end>"
std::optional<SimulatedPeriod> PeriodOf(const std::string& line) {
    std::istringstream words(line);
    std::string key, start, end, extra;
    // A third word after the two times also rejects the line.
    if (!(words >> key >> start >> end) || key != "period" || (words >> extra)) {
        return std::nullopt;
    }
    const std::optional<Timestamp> first = NumberOf<Timestamp>(start);
    const std::optional<Timestamp> last = NumberOf<Timestamp>(end);
    return first && last ? std::optional<SimulatedPeriod>({*first, *last}) : std::nullopt;
}

// An output that is deleted, or has no row for this job in Values, gets a single "output N none"
// line. Otherwise it gets its file, his file, times and this job's values for steps 1..Steps().
// For example, with two steps: "values 2 1.5 3".
void AppendOutput(std::string& text, const OutputDefinition& output, int index, int job) {
    text += "output " + std::to_string(index);
    if (output.Deleted || job > output.Values.Jobs()) {
        text += " none\n";
        return;
    }
    text += "\nfile " + output.OutputFile + "\nhisfile " + output.OutputHisFile + "\ntimes " +
            std::to_string(output.Times.size());
    for (const Timestamp time : output.Times) {
        text += ' ' + Text(time);
    }
    text += "\nvalues " + std::to_string(output.Values.Steps());
    for (int step = 1; step <= output.Values.Steps(); ++step) {
        text += ' ' + Text(output.Values(job, step));
    }
    text += '\n';
}

// One output's block as read, before anything is taken into the batch.
struct OutputRow {
    bool present = false;
    std::string file, hisFile;
    std::vector<Timestamp> times;
    std::vector<float> values;
};

struct Record {
    Timestamp firstResultTime = 0;
    std::optional<SimulatedPeriod> period;
    std::vector<OutputRow> outputs;
};

// The lines of the values file, or nothing when one is out of place.
std::optional<Record> Parse(const std::string& content, int job, std::size_t outputs) {
    std::vector<std::string> lines;
    std::istringstream stream(content);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    std::size_t at = 0;
    // Once the lines run out, next returns a line that matches no header, key or "end", so a
    // cut-off file fails the checks that follow.
    const auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : std::string("\x01"); };
    const auto rest = [](const std::string& line, const std::string& key) -> std::optional<std::string> {
        return line.starts_with(key + " ") ? std::optional<std::string>(line.substr(key.size() + 1))
                                           : std::nullopt;
    };
    Record record;
    // The job line must match the requested job, so a values file that belongs to another job
    // number is rejected.
    if (next() != kHeader || next() != "job " + std::to_string(job)) {
        return std::nullopt;
    }
    const std::optional<std::string> first = rest(next(), "firstresulttime");
    const std::optional<Timestamp> firstTime = first ? NumberOf<Timestamp>(*first) : std::nullopt;
    if (!firstTime) {
        return std::nullopt;
    }
    record.firstResultTime = *firstTime;
    // The period line is optional and is recognised by its prefix. Once it is present, a malformed
    // period fails the whole record.
    if (at < lines.size() && lines[at].starts_with("period ")) {
        record.period = PeriodOf(next());
        if (!record.period) {
            return std::nullopt;
        }
    }
    for (std::size_t index = 1; index <= outputs; ++index) {
        const std::string head = next();
        OutputRow row;
        // A "none" block gives a row with present false, so Load leaves that output as it is.
        if (head == "output " + std::to_string(index) + " none") {
            record.outputs.push_back(row);
            continue;
        }
        const std::optional<std::string> file = rest(next(), "file");
        const std::optional<std::string> hisFile = rest(next(), "hisfile");
        const std::optional<std::vector<Timestamp>> times = ListOf<Timestamp>(next(), "times");
        const std::optional<std::vector<float>> values = ListOf<float>(next(), "values");
        // The block's four lines are read before the head is checked; any of them being wrong
        // rejects the record.
        if (head != "output " + std::to_string(index) || !file || !hisFile || !times || !values) {
            return std::nullopt;
        }
        record.outputs.push_back({true, *file, *hisFile, *times, *values});
    }
    if (next() != "end" || at != lines.size()) {
        return std::nullopt;
    }
    return record;
}

}  // namespace

std::string BatchFileHash(const std::string& batchFile) {
    const std::optional<std::string> content = platform::ReadWholeFile(batchFile);
    if (!content) {
        // An unreadable batch file gives an empty hash. That text is then written into markers and
        // compared by Find.
        return "";
    }
    // FNV-1a: a change of the batch file is to be noticed, not an attacker to be withstood.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : *content) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char text[17];
    const auto result = std::to_chars(text, text + 16, hash, 16);
    const std::string digits(text, result.ptr);
    // The hex digits are left-padded to 16, so a hash of 0xabc becomes "0000000000000abc".
    return std::string(16 - digits.size(), '0') + digits;
}

void Remove(const std::string& dataPath, int job) {
    // The marker goes first: if removing the values file then fails, Find already reports Absent.
    platform::RemoveFile(MarkerFile(dataPath, job));
    platform::RemoveFile(ValuesFile(dataPath, job));
}

bool Write(const BatchDefinition& batch, int job, const std::string& batchHash,
           const std::optional<SimulatedPeriod>& period, std::string& error) {
    std::string text = std::string(kHeader) + "\njob " + std::to_string(job) + "\nfirstresulttime " +
                       Text(batch.FirstResultTime) + "\n";
    if (period) {
        text += "period " + Text(period->start) + ' ' + Text(period->end) + '\n';
    }
    for (std::size_t i = 0; i < batch.Outputs.size(); ++i) {
        AppendOutput(text, batch.Outputs[i], static_cast<int>(i) + 1, job);
    }
    text += "end\n";
    // Because of &&, the marker is written only after the values file was written; error is passed
    // to whichever write ran last.
    return platform::WriteFileAtomically(ValuesFile(batch.DataPath, job), text, error) &&
           platform::WriteFileAtomically(MarkerFile(batch.DataPath, job), "batch " + batchHash + "\n", error);
}

// With no marker the record is Absent. A marker from a different batch hash gives OtherBatch. A
// matching marker whose values file is gone is still Absent.
State Find(const std::string& dataPath, int job, const std::string& batchHash) {
    const std::optional<std::string> marker = platform::ReadWholeFile(MarkerFile(dataPath, job));
    if (!marker) {
        return State::Absent;
    }
    if (*marker != "batch " + batchHash + "\n") {
        return State::OtherBatch;
    }
    return platform::IsRegularFile(ValuesFile(dataPath, job)) ? State::Present : State::Absent;
}

bool Load(BatchDefinition& batch, int job, std::optional<SimulatedPeriod>& period) {
    const std::optional<std::string> content = platform::ReadWholeFile(ValuesFile(batch.DataPath, job));
    const std::optional<Record> record = content ? Parse(*content, job, batch.Outputs.size()) : std::nullopt;
    if (!record) {
        return false;
    }
    // FirstResultTime and period are overwritten from the record; period becomes empty when the
    // record has no period line.
    batch.FirstResultTime = record->firstResultTime;
    period = record->period;
    for (std::size_t i = 0; i < batch.Outputs.size(); ++i) {
        // Parse pushes one row per index, so outputs has exactly batch.Outputs.size() entries
        // here.
        const OutputRow& row = record->outputs[i];
        if (!row.present) {
            continue;
        }
        OutputDefinition& output = batch.Outputs[i];
        PrepareJobRow(output, batch.NumberOfJobs, job, row.times);
        // Only the smaller count is copied. Five stored values into three steps copies the first
        // three. Two values into three steps leaves step 3 as PrepareJobRow set it.
        const int steps = std::min(static_cast<int>(row.values.size()), output.Values.Steps());
        for (int step = 1; step <= steps; ++step) {
            output.Values(job, step) = row.values[static_cast<std::size_t>(step) - 1];
        }
        output.OutputFile = row.file;
        output.OutputHisFile = row.hisFile;
    }
    return true;
}

}  // namespace vld::JobRecord

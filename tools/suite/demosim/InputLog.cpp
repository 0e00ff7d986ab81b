/*
 * Builds the text of the input log. It has an INI-style section for each aliased input whose file
 * exists, in the fixed order of the inputs table, then one for the water-quality boundaries file
 * and one for each time-controlled weir. Each input section summarises a series from that alias's
 * reader: its names, number of values, first and last time, mean and total. Weir sections give the
 * crest from the controller's table at the first noon at or after the start.
 */
#include "demosim/InputLog.h"

#include <cstdio>
#include <functional>

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "base/TextLines.h"
#include "demosim/MeteoInputs.h"
#include "demosim/RainfallEvent.h"
#include "entity/EntityFile.h"
#include "platform/FileSystem.h"

namespace vld::demosim {

namespace {

InputSeries ReadEvent(const std::string& file) {
    InputSeries series;
    if (const std::optional<RainfallEvent> event = RainfallEvent::Read(file)) {
        series.names = event->Stations();
        for (std::size_t step = 0; step < event->Depths().size(); ++step) {
            // Each depth is stamped at the end of its step, so with a 3600 s step the first depth
            // lies one hour after the start.
            series.samples.emplace_back(event->Start() + static_cast<Timestamp>(step + 1) * event->Step(),
                                        event->Depths()[step]);
        }
    }
    return series;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string Section(const std::string& name, const std::string& file, const char* namesKey,
                    const InputSeries& series) {
    std::string text = "[" + name + "]\r\nFile=" + file + "\r\n" + namesKey + "=";
    for (std::size_t i = 0; i < series.names.size(); ++i) {
        text += (i > 0 ? ", " : "") + series.names[i];
    }
    text += "\r\n";
    // Without samples only the count 0 is logged, which also avoids dividing by zero for the mean.
    if (series.samples.empty()) {
        return text + "Values=0\r\n";
    }
    double total = 0.0;
    for (const auto& sample : series.samples) {
        total += sample.second;
    }
    // First and Last are the first and last samples as stored, not the earliest and latest. Values
    // 1, 2 and 3 give Total 6.0000 and Mean 2.0000.
    return text + "Values=" + std::to_string(series.samples.size()) +
           "\r\nFirst=" + DefaultDateTimeText(series.samples.front().first) +
           "\r\nLast=" + DefaultDateTimeText(series.samples.back().first) +
           "\r\nMean=" + Number(total / static_cast<double>(series.samples.size())) +
           "\r\nTotal=" + Number(total) + "\r\n";
}

// The value of a table row: its last number before the row end marker (a trigger's rows carry three
// columns before it).
double RowValue(std::string_view row) {
    std::string text(row);
    std::string last;
    // The first token is dropped, and the loop keeps the last token before "<" or the row's end. A
    // row with the tokens time, 2.0, 3.0, "<" gives 3.0.
    EntityParser::NextToken(text);
    for (std::string token = EntityParser::NextToken(text); !token.empty() && token != "<";
         token = EntityParser::NextToken(text)) {
        last = token;
    }
    return LeadingNumber(last);
}

// The tables of the entities of the keywords in file that pass keep, named by id (and keyword when there
// are several keywords).
InputSeries ReadEntityTables(const std::string& file, const std::vector<const char*>& keywords,
                             const std::function<bool(const std::string& body)>& keep) {
    InputSeries series;
    for (const char* keyword : keywords) {
        bool read = false;
        for (const std::string& body : EntityFile::ReadAllEntities(file, keyword, read)) {
            const std::string rows = EntityParser::GetTableText(body);
            // Entities without table rows, or refused by keep, are left out of both names and
            // samples.
            if (rows.empty() || !keep(body)) {
                continue;
            }
            const std::string id = EntityParser::GetAttributeValue(body, "id");
            series.names.push_back(keywords.size() > 1 ? std::string(keyword) + " " + id : id);
            TextLines lines(rows);
            for (std::string_view row; lines.Next(row);) {
                const std::vector<std::string> tokens = EntityParser::SplitTableRow(row, 1);
                // Rows whose second token does not parse as a table time are skipped.
                if (const std::optional<Timestamp> time = ParseTableTimestamp(tokens[1])) {
                    series.samples.emplace_back(*time, RowValue(row));
                }
            }
        }
    }
    return series;
}

bool Any(const std::string&) {
    return true;
}

bool SetPointTable(const std::string& body) {
    const std::string kind = EntityParser::GetAttributeValue(body, "ct");
    // Kinds 2 and 3 are the interval and PID controllers in DemoStructure's list of kinds.
    return kind == "2" || kind == "3";
}

// The first noon at or after start.
Timestamp FirstNoon(Timestamp start) {
    constexpr Timestamp kDay = 86400;
    // The double modulo keeps the time of day non-negative even for times before zero. A start at
    // 13:00 gives that day's noon, which is earlier, so the next day's noon is used; a start at
    // exactly 12:00 gives itself.
    const Timestamp noon = start - (start % kDay + kDay) % kDay + kDay / 2;
    return noon >= start ? noon : noon + kDay;
}

std::string WeirSections(const std::vector<DemoStructure>& structures, Timestamp start) {
    std::string text;
    for (const DemoStructure& structure : structures) {
        if (IsTimeControlledWeir(structure)) {
            text += "[Weir " + structure.id + "]\r\nController=" + structure.controller +
                    "\r\nCrestAtNoon=" + Number(structure.table.ValueAt(FirstNoon(start))) + "\r\n";
        }
    }
    return text;
}

}  // namespace

std::string InputLogText(const CaseInputFiles& files, const std::string& boundariesFileName,
                         const std::vector<DemoStructure>& structures, Timestamp start) {
    struct Input {
        const char* alias;
        const char* namesKey;
        std::function<InputSeries(const std::string&)> read;
    };
    const Input inputs[] = {
        {"EVENT.#", "Stations", ReadEvent},
        {"TEMP.#", "Stations", ReadEvent},
        {"RNFF.#", "Stations", ReadEvent},
        {"EVAPOR.#", "Stations", ReadEvaporation},
        {"WIND.#", "Stations", ReadWind},
        {"WQ_WIND.#", "Items", ReadWaterQualityFunctions},
        {"QUELNA.#", "Items", ReadWaterQualityFunctions},
        {"CONTROL.#", "Tables",
         [](const std::string& file) { return ReadEntityTables(file, {"CNTL"}, SetPointTable); }},
        {"TRIGGER.#", "Tables",
         [](const std::string& file) { return ReadEntityTables(file, {"TRGR"}, Any); }},
        {"DECISPAR.#", "Tables",
         [](const std::string& file) { return ReadEntityTables(file, {"PAR3"}, Any); }},
        {"RESERVOI.#", "Tables",
         [](const std::string& file) {
             return ReadEntityTables(file, {"RULE", "MAXF", "ENGD"}, Any);
         }},
    };
    std::string text = "; Inputs of the demo simulation\r\n";
    for (const Input& input : inputs) {
        const std::string file = files.FileOfAlias(input.alias);
        // An alias without a file, or one naming something that is not a regular file, gives no
        // section.
        if (!file.empty() && platform::IsRegularFile(file)) {
            text += Section(input.alias, file, input.namesKey, input.read(file));
        }
    }
    const std::string boundaries = files.FileNamed(boundariesFileName);
    if (platform::IsRegularFile(boundaries)) {
        // This section is headed by the file name rather than an alias.
        text += Section(boundariesFileName, boundaries, "Items", ReadWaterQualityFunctions(boundaries));
    }
    return text + WeirSections(structures, start);
}

}  // namespace vld::demosim

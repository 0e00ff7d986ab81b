/*
 * Reads meteo and water-quality input files, either into an InputSeries (names plus time samples)
 * or into concentration tables per item and substance. Every reader walks its file line by line
 * through ForEachLine, which treats an unreadable file as empty text, so a missing file gives
 * empty results and no error. Lines are split by Tokens, and table rows are picked out by Row. The
 * two water-quality readers share WaterQualityBlocks, which groups lines into ITEM or FUNCTIONS
 * blocks: ReadWaterQualityFunctions flattens every block, while ReadWaterQualityBoundaries keeps
 * only the absolute ones and joins them per item and substance.
 */
#include "demosim/MeteoInputs.h"

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "base/TextLines.h"
#include "platform/FileSystem.h"

namespace vld::demosim {

namespace {

// Each NextToken call takes one token off the front of rest. The loop stops once only blanks and
// tabs are left, so a blank line gives no tokens.
std::vector<std::string> Tokens(std::string_view line) {
    std::string rest(line);
    std::vector<std::string> tokens;
    while (rest.find_first_not_of(" \t") != std::string::npos) {
        tokens.push_back(EntityParser::NextToken(rest));
    }
    return tokens;
}

// A table row "'yyyy/mm/dd;hh:nn:ss' value ..." (any single separators in the time); none for
// another line.
std::optional<std::pair<Timestamp, std::vector<double>>> Row(std::string_view line) {
    const std::vector<std::string> tokens = Tokens(line);
    // A row needs a time and at least one more token. The quote test only asks for a quote
    // somewhere on the line, not in a particular token.
    if (tokens.size() < 2 || line.find('\'') == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<Timestamp> time = ParseTableTimestamp(tokens[0]);
    if (!time) {
        return std::nullopt;
    }
    std::vector<double> values;
    // Values stop at the first "<" token, so nothing after it on the line is read. Each remaining
    // token is read by its leading number.
    for (std::size_t i = 1; i < tokens.size() && tokens[i] != "<"; ++i) {
        values.push_back(LeadingNumber(tokens[i]));
    }
    return std::make_pair(*time, values);
}

template <typename Visit>
void ForEachLine(const std::string& file, Visit visit) {
    // An unreadable file reads as empty text, so visit is never called and the callers return
    // empty series or tables.
    const std::string text = platform::ReadWholeFile(file).value_or("");
    TextLines lines(text);
    for (std::string_view line; lines.Next(line);) {
        visit(line);
    }
}

// The blocks of a water-quality file, line by line.
class WaterQualityBlocks {
  public:
    // One ITEM or FUNCTIONS block: its id, whether its times are absolute, its DATA column names,
    // and its time rows.
    struct Block {
        std::string id;  // the item, or the function
        bool absolute = false;
        std::vector<std::string> substances;  // in the order of the DATA columns
        std::vector<std::pair<Timestamp, std::vector<double>>> rows;
    };

    explicit WaterQualityBlocks(const std::string& file) {
        ForEachLine(file, [&](std::string_view line) { Take(line); });
    }
    std::vector<Block> blocks;

  private:
    // Blank lines and ";" comments are skipped, and keywords are compared in lower case. ITEM or
    // FUNCTIONS opens a new block, and lines before the first block are ignored. ABSOLUTE, DATA
    // and rows always apply to the last opened block. Any other line ends the item head, so a
    // USEFOR after it no longer renames the block.
    void Take(std::string_view line) {
        const std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty() || tokens[0].starts_with(';')) {
            return;
        }
        const std::string keyword = ToLowerAscii(tokens[0]);
        if (keyword == "item" || keyword == "functions") {
            blocks.emplace_back();
            inHead_ = keyword == "item";
            // A FUNCTIONS block that carries a name counts as absolute at once. One with no second
            // token keeps an empty id and is not absolute unless an ABSOLUTE line follows.
            if (!inHead_ && tokens.size() > 1) {
                blocks.back().id = tokens[1];
                blocks.back().absolute = true;
            }
        } else if (blocks.empty()) {
            return;
        } else if (keyword == "usefor" && inHead_ && tokens.size() > 1) {
            blocks.back().id = tokens[1];
        } else if (keyword == "absolute") {
            blocks.back().absolute = true;
        } else if (keyword == "data") {
            // A later DATA line replaces the columns. The i-th value of a row belongs to the i-th
            // name here.
            blocks.back().substances.assign(tokens.begin() + 1, tokens.end());
        } else if (const auto row = Row(line)) {
            blocks.back().rows.push_back(*row);
        } else {
            inHead_ = false;
        }
    }

    // Set by an ITEM line and cleared by a FUNCTIONS line or by a line no other branch takes.
    // While it is set, USEFOR names the block.
    bool inHead_ = false;
};

}  // namespace

// Each line with at least four tokens and a valid date gives one sample at midnight: the mean of
// its station values. For example, "2000 1 5 2.0 4.0" gives 3.0 on 5 January 2000. Names come from
// the header, padded with "station N" when a row has more values than names.
InputSeries ReadEvaporation(const std::string& file) {
    InputSeries series;
    ForEachLine(file, [&](std::string_view line) {
        if (line.starts_with("*")) {
            // 18 is the length of the "* Station name(s):" prefix, so only the names after the
            // colon are tokenised.
            if (line.starts_with("* Station name(s):")) {
                series.names = Tokens(line.substr(18));
            }
            return;
        }
        const std::vector<std::string> tokens = Tokens(line);
        if (tokens.size() < 4) {
            return;
        }
        const auto part = [&](std::size_t i) { return static_cast<int>(LeadingNumber(tokens[i])); };
        // The first three tokens, truncated to whole numbers, are year, month and day. A date
        // ValidTimestamp rejects skips the line.
        const std::optional<Timestamp> day = ValidTimestamp({part(0), part(1), part(2), 0, 0, 0});
        if (!day) {
            return;
        }
        double sum = 0.0;
        for (std::size_t i = 3; i < tokens.size(); ++i) {
            sum += LeadingNumber(tokens[i]);
        }
        // The count is at least 1 here, because at least four tokens are present.
        series.samples.emplace_back(*day, sum / static_cast<double>(tokens.size() - 3));
        while (series.names.size() < tokens.size() - 3) {
            series.names.push_back("station " + std::to_string(series.names.size() + 1));
        }
    });
    return series;
}

// GLMT lines add "global" and WSTA lines add their id. Rows only count between a 'Wind Velocity'
// label and the next 'Wind Direction' label, and each gives its first value. The rows of all
// stations land in one series, in file order.
InputSeries ReadWind(const std::string& file) {
    InputSeries series;
    bool velocity = false;
    ForEachLine(file, [&](std::string_view line) {
        if (line.starts_with("GLMT")) {
            series.names.push_back("global");
        } else if (line.starts_with("WSTA")) {
            series.names.push_back(EntityParser::GetAttributeValue(line, "id"));
        }
        if (line.find("'Wind Velocity'") != std::string_view::npos) {
            velocity = true;
        } else if (line.find("'Wind Direction'") != std::string_view::npos) {
            velocity = false;
        } else if (const auto row = Row(line); row && velocity && !row->second.empty()) {
            series.samples.emplace_back(row->first, row->second.front());
        }
    });
    return series;
}

// A block's name is its id followed by its substances: id "F1" with DATA "A B" gives "F1 A B".
// Samples take the first value of every row of every block in file order. Rows without values are
// skipped.
InputSeries ReadWaterQualityFunctions(const std::string& file) {
    InputSeries series;
    for (const WaterQualityBlocks::Block& block : WaterQualityBlocks(file).blocks) {
        std::string name = block.id;
        for (const std::string& substance : block.substances) {
            name += " " + substance;
        }
        series.names.push_back(name);
        for (const auto& [time, values] : block.rows) {
            if (!values.empty()) {
                series.samples.emplace_back(time, values.front());
            }
        }
    }
    return series;
}

// Only absolute blocks are used. Values pair with substances by column position, and surplus
// values or columns are dropped. Points are gathered per item and substance before any table is
// built, so an item split over several blocks ends up in one table.
WaterQualityBoundaries ReadWaterQualityBoundaries(const std::string& file) {
    std::map<std::string, std::map<std::string, std::vector<std::pair<Timestamp, double>>>> points;
    for (const WaterQualityBlocks::Block& block : WaterQualityBlocks(file).blocks) {
        if (!block.absolute) {
            continue;
        }
        for (const auto& [time, values] : block.rows) {
            for (std::size_t i = 0; i < values.size() && i < block.substances.size(); ++i) {
                points[block.id][block.substances[i]].emplace_back(time, values[i]);
            }
        }
    }
    WaterQualityBoundaries boundaries;
    for (auto& [id, substances] : points) {
        for (auto& [substance, rows] : substances) {
            boundaries[id][substance] = TimeTable::FromPoints(std::move(rows));
        }
    }
    return boundaries;
}

}  // namespace vld::demosim

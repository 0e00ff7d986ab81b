/*
 * Reads and rewrites the tables of a water-quality file. An item opens with ITEM and names its id
 * with USEFOR; after CONCENTRATION come USEFOR lines for its substances, a DATA line of column
 * names and rows that start with a quoted time. GetWQEntity fills a WQItemTable from the item that
 * holds the asked substance. WriteWQEntity then copies the file with that substance's rows
 * replaced by the rows of a PRN table file, and saves the old text as file_org.
 * GetWQEntitiesWithoutTbl lists item ids. Files are read in blocks of whole lines, and a line
 * whose first character rules it out is passed over without being split into tokens.
 */
#include "entity/WaterQualityFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <set>

#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "base/TextEncoding.h"
#include "base/TextLines.h"
#include "entity/PrnFile.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReplacingOutput.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// The first character of a line that is not blank; 0 for a blank line. Most lines are rows, which only
// the item being read or rewritten needs: this lets the others pass without being taken apart.
char FirstCharacter(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos ? '\0' : line[first];
}

bool MayBeItemLine(char first) {
    return first == 'I' || first == 'i';
}

// One line of the file, trimmed, with its tokens taken one after the other.
class WQLine {
  public:
    // The first token is taken at construction, so Next gives the second token onward. The views
    // point into raw, which must outlive the line.
    explicit WQLine(std::string_view raw) : text_(entity::TrimBlanks(raw)) { first_ = Next(); }

    bool Skipped() const { return text_.empty() || text_.front() == ';'; }
    bool Comment() const { return !text_.empty() && text_.front() == ';'; }
    bool Is(std::string_view keyword) const { return EqualsIgnoreCase(first_, keyword); }
    std::string_view First() const { return first_; }
    std::string_view Next() {
        entity::Token token;
        return entity::TakeToken(text_, pos_, token) ? token.text : std::string_view{};
    }
    bool NextIs(std::string_view keyword) { return EqualsIgnoreCase(Next(), keyword); }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string_view first_;
};

// Hands see the file block by block, each of whole lines, the byte order mark skipped; false from see
// stops the read. Only one block is held at a time.
void ReadWQBlocks(const std::string& file, const std::function<bool(std::string_view)>& see) {
    bool first = true;
    const bool read = platform::ReadLinesByBlocks(file, [&](std::string_view block) {
        // Only the first block can start with the byte-order mark.
        const std::string_view lines = first ? SkipUtf8Bom(block) : block;
        first = false;
        return see(lines);
    });
    if (!read) {
        throw Failure(75, "Path/File access error: " + file);
    }
}

// Hands see each line of the file without its line break, as TextLines reads it; a direct call per line.
template <typename See>
void ReadWQLines(const std::string& file, See see) {
    ReadWQBlocks(file, [&](std::string_view block) {
        TextLines lines(block);
        std::string_view raw;
        while (lines.Next(raw)) {
            if (!see(raw)) {
                return false;
            }
        }
        return true;
    });
}

// Each position must hold a digit. A stamp that is too short, or any other character, throws
// Failure 13; for example, 2000/01/01 fails at position 11.
int Digits(std::string_view stamp, std::size_t from, std::size_t count) {
    int number = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= stamp.size() || !std::isdigit(static_cast<unsigned char>(stamp[i]))) {
            throw Failure(13, "Type mismatch: '" + std::string(stamp) + "' is no time yyyy/mm/dd-hh:nn:ss");
        }
        number = number * 10 + (stamp[i] - '0');
    }
    return number;
}

Timestamp RowTime(std::string_view stamp) {
    // The fields sit at fixed positions of yyyy/mm/dd-hh:nn:ss, so 2001/02/03-04:05:06 gives 2001,
    // 2, 3, 4, 5 and 6. The separators at positions 4, 7, 10, 13 and 16 are not checked.
    return MakeTimestamp({Digits(stamp, 0, 4), Digits(stamp, 5, 2), Digits(stamp, 8, 2), Digits(stamp, 11, 2),
                          Digits(stamp, 14, 2), Digits(stamp, 17, 2)});
}

double RowValue(std::string_view text) {
    // A leading '+' is dropped because from_chars does not accept it. The whole rest must parse as
    // a finite number, so empty text, trailing characters, inf or nan throw Failure 13.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw Failure(13, "Type mismatch: '" + std::string(text) + "' is no number");
    }
    return value;
}

// Reads the item of the id into the table, line by line.
class WQItemReader {
  public:
    WQItemReader(const std::string& itemId, const std::string& substance, WQItemTable& table,
                 bool absoluteOnly)
        : itemId_(itemId), substance_(substance), table_(table), absoluteOnly_(absoluteOnly) {}

    // Whether rows are read now; other rows need not be looked at.
    bool ReadsRows() const { return inData_ && table_.found; }

    // False once the item read has ended.
    bool Read(WQLine& line) {
        // An ITEM line after the substance was found ends the read, so only the first matching
        // item fills the table. Each ITEM line before that adds to ordinal_ and resets the item's
        // flags.
        if (line.Is("ITEM")) {
            if (table_.found) {
                return false;
            }
            ++ordinal_;
            inItem_ = true;
            absolute_ = inConcentration_ = inData_ = false;
        } else if (line.Is("ABSOLUTE")) {
            // ABSOLUTE TIME marks the current item as absolute; the mark lasts until the next
            // ITEM.
            absolute_ = absolute_ || line.NextIs("Time");
        } else if (line.Is("CONCENTRATION")) {
            // The substance list starts afresh at each CONCENTRATION, so the table ends up with
            // the substances of the matching item.
            table_.substances.clear();
            inConcentration_ = true;
        } else if (line.Is("USEFOR") && inItem_) {
            Usefor(line.Next());
        } else if (line.Is("DATA") && inItem_ && inConcentration_) {
            MapColumns(line);
        } else if (inData_ && table_.found) {
            Row(line);
        }
        return true;
    }

  private:
    // Before CONCENTRATION, a USEFOR names the item, and inItem_ follows whether that name equals
    // itemId_. After CONCENTRATION, each USEFOR adds a substance, unless absoluteOnly drops an
    // item that is not absolute. table_.item takes the item's ordinal, and found is set once the
    // asked substance is among those listed.
    void Usefor(std::string_view name) {
        if (!inConcentration_) {
            inItem_ = name == itemId_;
        } else if (absoluteOnly_ && !absolute_) {
            inItem_ = false;
        } else {
            table_.item = ordinal_;
            table_.substances.emplace_back(name);
            table_.found = table_.found || name == substance_;
        }
    }

    // Each DATA column, one per listed substance, is mapped to that substance's place in the list,
    // or to -1 when its name is not listed; a missing token also gives -1. Rows gathered before
    // are cleared, so a later DATA line of the same item starts the rows again.
    void MapColumns(WQLine& line) {
        columns_.clear();
        for (std::size_t k = 0; k < table_.substances.size(); ++k) {
            const std::string_view name = line.Next();
            const auto at = std::find(table_.substances.begin(), table_.substances.end(), name);
            columns_.push_back(at == table_.substances.end() ? -1 : at - table_.substances.begin());
        }
        table_.times.clear();
        table_.values.clear();
        inData_ = true;
    }

    void Row(WQLine& line) {
        table_.times.push_back(RowTime(line.First()));
        // Each row holds one value per substance; a substance without a column keeps 0.
        std::vector<double>& row = table_.values.emplace_back(table_.substances.size(), 0.0);
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            // A column mapped to -1 throws Failure 9 at the first row, not at the DATA line.
            if (columns_[k] < 0) {
                throw Failure(9, "Subscript out of range: column " + std::to_string(k + 1) +
                                     " of the DATA line is no substance of item " + itemId_);
            }
            // A missing value token gives empty text, which RowValue rejects.
            row[static_cast<std::size_t>(columns_[k])] = RowValue(line.Next());
        }
    }

    const std::string& itemId_;
    const std::string& substance_;
    WQItemTable& table_;
    bool absoluteOnly_;
    int ordinal_ = 0;
    bool inItem_ = false, absolute_ = false, inConcentration_ = false, inData_ = false;
    std::vector<std::ptrdiff_t> columns_;
};

void ReportFailure(Reporter& messages, const std::string& routine) {
    ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "Mod_Library." + routine),
                  MsgBox::Information, "", Level::Info, true);
}

// Writes the rewritten item: its remaining rows and the new block, or only the new rows.
class WQItemWriter {
  public:
    WQItemWriter(Reporter& messages, std::ostream& out, const WQItemTable& table, const std::string& itemId,
                 const std::string& substance, const std::string& tableFile)
        : messages_(messages),
          out_(out),
          table_(table),
          itemId_(itemId),
          substance_(substance),
          tableFile_(tableFile) {}

    // The count of substances read into the table decides how the item is rewritten. With one,
    // only the DATA line and the rows change; with several, the asked substance moves into an item
    // of its own.
    bool Several() const { return table_.substances.size() > 1; }

    // With several substances the asked one is left out of the DATA line, since its rows move to
    // the new item. For example, substances A, B and C with B asked give DATA 'A' 'C'.
    std::string DataLine() const {
        if (!Several()) {
            return "DATA '" + substance_ + "'";
        }
        std::string line = "DATA";
        for (const std::string& name : table_.substances) {
            if (name != substance_) {
                line += " '" + name + "'";
            }
        }
        return line;
    }

    // With several substances, the old rows without the asked column are written first, followed
    // by a new ITEM for itemId_ that lists only the asked substance. In both cases the PRN table
    // rows follow, with each stamp's ';' turned into '-'.
    bool WriteNewData() {
        if (Several()) {
            OldRows();
            out_ << "\r\nITEM\r\nUSEFOR '" << itemId_ << "' '" << itemId_
                 << "'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\n"
                 << "USEFOR '" << substance_ << "' '" << substance_ << "'\r\nDATA         '" << substance_
                 << "'\r\n";
        }
        // PrintFromPrn reports its own failure; false here stops the rewrite, and nothing is
        // committed.
        if (!PrintFromPrn(messages_, tableFile_, &out_, ";")) {
            return false;
        }
        out_ << "\r\n";
        return true;
    }

  private:
    // The rows come from the table as it was read, because WQItemRewrite drops the item's old row
    // lines. Values that are not negative get two blanks before them and negative ones get one, so
    // the numbers line up with the minus sign.
    void OldRows() {
        for (std::size_t r = 0; r < table_.times.size(); ++r) {
            out_ << '\'' << FormatDateTimeText(table_.times[r], '-') << "' ";
            for (std::size_t s = 0; s < table_.substances.size(); ++s) {
                if (table_.substances[s] != substance_) {
                    const double value = table_.values[r][s];
                    out_ << (value < 0 ? " " : "  ") << FormatShortDouble(value);
                }
            }
            out_ << "\r\n";
        }
    }

    Reporter& messages_;
    std::ostream& out_;
    const WQItemTable& table_;
    const std::string& itemId_;
    const std::string& substance_;
    const std::string& tableFile_;
};

void ReportItemNotFound(Reporter& messages, const std::string& file, const std::string& itemId,
                        const std::string& substance) {
    ReportMessage(messages,
                  "Item not found in file " + file + " for item " + itemId + " for parameter " + substance,
                  MsgBox::Critical, "", Level::Error, true);
}

// Copies the file with the item's substance rewritten, block by block. The lines that stay as they are
// and already end in CR LF are copied in runs as long as the block, not line by line.
class WQItemRewrite {
  public:
    WQItemRewrite(std::ostream& out, WQItemWriter& writer, int item, const std::string& substance)
        : out_(out), writer_(writer), item_(item), substance_(substance) {}

    // False when the new data could not be written.
    bool Block(std::string_view block) {
        // The block is split into lines with their line ends kept; the last line may have none.
        // The Flush at the end is needed because run_ points into the block, which is gone after
        // this call.
        for (std::size_t begin = 0; begin < block.size();) {
            const std::size_t lineFeed = block.find('\n', begin);
            const std::size_t end = lineFeed == std::string_view::npos ? block.size() : lineFeed + 1;
            if (!Line(block.substr(begin, end - begin))) {
                return false;
            }
            begin = end;
        }
        Flush();
        return true;
    }

    // At the end of the file: the new data of an item that ends there. False when it could not be written.
    bool Finish() {
        // This is needed when the replaced rows run to the end of the file: no later ITEM came
        // along to write the new data.
        if (skipping_ && !written_ && !WriteNewData()) {
            return false;
        }
        return true;
    }

    bool Written() const { return written_; }

  private:
    bool Line(std::string_view whole) {
        std::string_view raw = whole;
        if (raw.ends_with('\n')) {
            raw.remove_suffix(1);
        }
        if (raw.ends_with('\r')) {
            raw.remove_suffix(1);
        }
        const char first = FirstCharacter(raw);
        // Blank lines are dropped until the new data is written; from then on they are kept.
        if (first == '\0' && !written_) {
            return true;
        }
        // These lines are kept as they are: every line after the new data, every comment, and,
        // outside the target item, any line that cannot start with ITEM.
        if (written_ || first == ';' || (!inTarget_ && !skipping_ && !MayBeItemLine(first))) {
            Keep(whole, raw);
            return true;
        }
        // The old row lines of the rewritten data are dropped without being split into tokens.
        if (skipping_ && first == '\'') {
            return true;
        }
        WQLine line(raw);
        if (line.Is("ITEM")) {
            // The first ITEM after the replaced rows has the new data written before it, and is
            // then kept itself.
            if (skipping_) {
                if (!WriteNewData()) {
                    return false;
                }
            } else {
                // Every ITEM line is counted, just as WQItemReader counts them up to its match, so
                // the ordinal in table.item picks the same item.
                inTarget_ = ++ordinal_ == item_;
                inConcentration_ = false;
            }
        } else if (inTarget_ && line.Is("CONCENTRATION")) {
            inConcentration_ = true;
        } else if (inTarget_ && inConcentration_ && line.Is("USEFOR") && line.Next() == substance_) {
            seen_ = true;
            if (writer_.Several()) {
                return true;
            }
        } else if (inTarget_ && seen_ && !skipping_ && line.Is("DATA")) {
            // The run is written first, so the kept lines before this one come out ahead of the
            // new DATA line.
            Flush();
            out_ << writer_.DataLine() << "\r\n";
            skipping_ = true;
            return true;
        } else if (skipping_) {
            return true;
        }
        Keep(whole, raw);
        return true;
    }

    // Writes the line with CR LF: a line that has it joins the run of such lines before it.
    void Keep(std::string_view whole, std::string_view raw) {
        // A line without CR LF (one with a bare LF, or the last line without a line end) is
        // written from raw with CR LF added, so the output uses CR LF throughout. A line whose
        // bytes directly follow the run in the block extends the run; otherwise the run is written
        // out and a new one starts.
        if (!whole.ends_with("\r\n")) {
            Flush();
            out_ << raw << "\r\n";
        } else if (!run_.empty() && run_.data() + run_.size() == whole.data()) {
            run_ = std::string_view(run_.data(), run_.size() + whole.size());
        } else {
            Flush();
            run_ = whole;
        }
    }

    void Flush() {
        out_.write(run_.data(), static_cast<std::streamsize>(run_.size()));
        run_ = {};
    }

    bool WriteNewData() {
        Flush();
        written_ = writer_.WriteNewData();
        return written_;
    }

    std::ostream& out_;
    WQItemWriter& writer_;
    int item_;
    const std::string& substance_;
    std::string_view run_;
    int ordinal_ = 0;
    bool inTarget_ = false, inConcentration_ = false, seen_ = false, skipping_ = false, written_ = false;
};

}  // namespace

bool GetWQEntity(Reporter& messages, const std::string& file, const std::string& itemId,
                 const std::string& substance, WQItemTable& table, bool absoluteOnly) {
    // The table is reset first, so found stays false when the file is missing or holds no match.
    table = {};
    // A missing file gives false without a report.
    if (!FileExists(file)) {
        return false;
    }
    try {
        WQItemReader reader(itemId, substance, table, absoluteOnly);
        ReadWQLines(file, [&](std::string_view raw) {
            const char first = FirstCharacter(raw);
            // Blank and comment lines never matter, and row lines matter only while the matching
            // item's rows are being read. Every other line is split into tokens and handed to the
            // reader.
            if (first == '\0' || first == ';' || (first == '\'' && !reader.ReadsRows())) {
                return true;
            }
            WQLine line(raw);
            // The reader returns false at the next ITEM after a match, and that stops the read.
            return reader.Read(line);
        });
        // True even when nothing matched: the caller checks table.found.
        return true;
    } catch (...) {
        ReportFailure(messages, "GetWQEntity");
        return false;
    }
}

bool WriteWQEntity(Reporter& messages, const std::string& file, const std::string& itemId,
                   const WQItemTable& table, const std::string& substance, const std::string& tableFile) {
    if (!FileExists(file)) {
        return false;
    }
    // A table without the substance is reported as not found, and the file is not opened.
    if (!table.found) {
        ReportItemNotFound(messages, file, itemId, substance);
        return false;
    }
    try {
        // Nothing is committed on any of the early returns below; Commit is reached only after the
        // backup copy succeeds.
        ReplacingOutput output(file);
        WQItemWriter writer(messages, output.Stream(), table, itemId, substance, tableFile);
        WQItemRewrite rewrite(output.Stream(), writer, table.item, substance);
        bool failed = false;
        ReadWQBlocks(file, [&](std::string_view block) {
            // A block that fails stops the read at once.
            failed = !rewrite.Block(block);
            return !failed;
        });
        if (failed || !rewrite.Finish()) {
            return false;
        }
        // No DATA line of the substance was reached in the target item, so nothing was replaced.
        if (!rewrite.Written()) {
            ReportItemNotFound(messages, file, itemId, substance);
            return false;
        }
        std::string error;
        // The file as it stood is copied to file_org, overwriting any older copy, before the
        // rewritten text is committed. A failed copy throws, so nothing is committed.
        if (!platform::CopyFileOverwrite(file, file + "_org", error)) {
            throw Failure(75, "Path/File access error: " + file + "_org (" + error + ")");
        }
        output.Commit();
        return true;
    } catch (...) {
        ReportFailure(messages, "WriteWQEntity");
        return false;
    }
}

bool GetWQEntitiesWithoutTbl(Reporter& messages, const std::string& file, std::vector<std::string>& ids,
                             bool absoluteOnly) {
    // A missing file gives true and leaves ids as they were; a file that can be read clears the
    // list first.
    if (!FileExists(file)) {
        return true;
    }
    ids.clear();
    try {
        std::set<std::string> listed;
        // Each id is listed once, in order of first appearance; empty ids are skipped.
        const auto add = [&](const std::string& id) {
            if (!id.empty() && listed.insert(id).second) {
                ids.push_back(id);
            }
        };
        // inItem stays true from ITEM until a line that is neither USEFOR nor ABSOLUTE. Only
        // USEFOR lines in that stretch name items, so the substance USEFORs after CONCENTRATION
        // are not taken as ids.
        bool inItem = false;
        std::string current;
        ReadWQLines(file, [&](std::string_view raw) {
            WQLine line(raw);
            if (line.Skipped()) {
                return true;
            }
            if (line.Is("ITEM")) {
                inItem = true;
                current.clear();
            } else if (line.Is("USEFOR") && inItem) {
                // With absoluteOnly, the id waits in current and is listed only when an ABSOLUTE
                // TIME line comes later. current is cleared at each ITEM, so an ABSOLUTE line
                // before any USEFOR offers the empty id, which add skips.
                current = line.Next();
                if (!absoluteOnly) {
                    add(current);
                }
            } else if (line.Is("ABSOLUTE")) {
                if (line.NextIs("Time") && absoluteOnly) {
                    add(current);
                }
            } else {
                inItem = false;
            }
            return true;
        });
        return true;
    } catch (...) {
        ReportFailure(messages, "GetWQEntitiesWithoutTbl");
        return false;
    }
}

}  // namespace vld

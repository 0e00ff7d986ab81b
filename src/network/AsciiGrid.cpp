/*
 * Reads an ASCII raster file into AsciiGrid and answers look-ups of cells by point or by row and
 * column. Read learns the file's size, then feeds the file line by line to a GridParser. The
 * parser collects six header lines, works out the upper-left corner, and then stores each value.
 * Values go into the grid's vector, or, above LargeGridCells cells, in blocks appended to a
 * scratch file. Any fault throws Failure, which Read turns into a message after emptying the grid.
 * CellOf maps a point to a 1-based row and column, Contains checks them, and Value reads the cell
 * from memory or from the scratch file at its byte offset.
 */
#include "network/AsciiGrid.h"

#include <charconv>
#include <cmath>
#include <map>

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "platform/FileSystem.h"
#include "platform/RandomAccessFile.h"

namespace vld {

namespace {

constexpr int HeaderLines = 6;

bool IsBlank(char c) {
    // '\n' is not among the blanks because Read splits lines on it; a '\r' left by CR LF line ends
    // is treated as a blank.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The next blank-separated token of text, taken off it; empty at the end.
std::string_view NextToken(std::string_view& text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && !IsBlank(text[end])) {
        ++end;
    }
    std::string_view token = text.substr(start, end - start);
    text.remove_prefix(end);
    return token;
}

// The whole token must be a number: a leading '+', which std::from_chars refuses, is dropped
// first, and trailing characters such as "12ab" make it fail.
template <typename Number>
bool ParseNumber(std::string_view token, Number& value) {
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
    }
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && end == token.data() + token.size();
}

// Collects the header lines and then the values, line after line, into the grid's store.
class GridParser {
  public:
    // path_ keeps a reference to path, so the parser must not outlive the string given here;
    // fileSize bounds how many cells the header may ask for.
    GridParser(const std::string& path, std::int64_t fileSize) : path_(path), fileSize_(fileSize) {}

    // Takes one line; throws Failure on a fault.
    void Line(std::string_view line, AsciiGridHeader& header, std::vector<float>& memory,
              std::unique_ptr<platform::ScratchFile>& scratch) {
        // The first six key lines are the header; from then on each line is read as values only.
        if (headerRead_ < HeaderLines) {
            HeaderLine(line, header, memory, scratch);
            return;
        }
        // The hot loop of a large grid: values are converted in place, without tokens taken first.
        const char* position = line.data();
        const char* const end = position + line.size();
        // Stops once all cells are stored, so anything on a line after the last expected value is
        // not read.
        while (stored_ < cells_) {
            while (position < end && IsBlank(*position)) {
                ++position;
            }
            // A line may hold any number of values, including none; the total is only checked in
            // Finish.
            if (position == end) {
                return;
            }
            const char* const start = position;
            // The '+' is skipped because std::from_chars does not accept it; start still points at
            // the sign, so the message shows the token as written.
            position += *position == '+' ? 1 : 0;
            float value = 0;
            auto [next, error] = std::from_chars(position, end, value);
            // A number must end at a blank or at the line end: "1.5x" converts 1.5 but fails here,
            // and the message quotes up to 40 characters of the token.
            if (error != std::errc() || (next != end && !IsBlank(*next))) {
                std::string_view rest(start, static_cast<std::size_t>(end - start));
                throw Failure(13, "value " + std::to_string(stored_ + 1) + " of " + path_ +
                                      " is not a number: " + std::string(NextToken(rest).substr(0, 40)));
            }
            position = next;
            Store(value, memory, scratch);
        }
    }

    // Must be called after the last line: it refuses a file that ended within the header or with
    // fewer values than ncols x nrows, and it writes the last partial block to the scratch file.
    void Finish(std::unique_ptr<platform::ScratchFile>& scratch) {
        if (headerRead_ < HeaderLines) {
            throw Failure(62, "the header of " + path_ + " ends before its six lines");
        }
        if (stored_ < cells_) {
            throw Failure(62, path_ + " holds " + std::to_string(stored_) +
                                  " values where the header asks for " + std::to_string(cells_));
        }
        if (scratch) {
            Flush(scratch);
        }
    }

  private:
    void HeaderLine(std::string_view line, AsciiGridHeader& header, std::vector<float>& memory,
                    std::unique_ptr<platform::ScratchFile>& scratch) {
        std::string_view text = Trimmed(line);
        if (text.empty() || (headerRead_ == 0 && text.substr(0, 2) == "/*")) {
            return;
        }
        // Keys are compared in lower case, so "NCOLS" and "ncols" are the same key.
        std::string key = ToLowerAscii(NextToken(text));
        double value = 0;
        static const char* known[] = {"ncols",     "nrows",     "xllcorner", "yllcorner",
                                      "xlucorner", "ylucorner", "cellsize",  "nodata_value"};
        bool isKey = false;
        for (const char* name : known) {
            isKey = isKey || key == name;
        }
        // A line fails when its key is unknown, the token after the key is not a finite number, or
        // the key came before; text after the number is not looked at.
        if (!isKey || !ParseNumber(NextToken(text), value) || !std::isfinite(value) ||
            keys_.count(key) != 0) {
            throw Failure(13, "line " + std::to_string(headerRead_ + 1) + " of the header of " + path_ +
                                  " is not one of the six header keys with a number");
        }
        keys_[key] = value;
        // Starts the store exactly once, when the sixth key arrives.
        if (++headerRead_ == HeaderLines) {
            Start(header, memory, scratch);
        }
    }

    double Key(const std::string& key) const {
        auto found = keys_.find(key);
        if (found == keys_.end()) {
            throw Failure(13, "the header of " + path_ + " has no " + key);
        }
        return found->second;
    }

    bool Has(const std::string& key) const { return keys_.count(key) != 0; }

    void Start(AsciiGridHeader& header, std::vector<float>& memory,
               std::unique_ptr<platform::ScratchFile>& scratch) {
        // Key throws for a missing key, so six lines out of the eight known keys must include
        // ncols, nrows, cellsize, nodata_value and the corner pair used below.
        double columns = Key("ncols");
        double rows = Key("nrows");
        header.cellSize = Key("cellsize");
        header.noData = static_cast<float>(Key("nodata_value"));
        // ncols and nrows arrive as doubles, so "10.5" parses but is refused here, as is 0.
        if (columns < 1 || rows < 1 || columns != std::floor(columns) || rows != std::floor(rows)) {
            throw Failure(13, "ncols and nrows of " + path_ + " must be whole numbers above 0");
        }
        if (!(header.cellSize > 0)) {
            throw Failure(13, "cellsize of " + path_ + " must be above 0");
        }
        // Every value takes at least a digit and a blank, so a header asking for more cells than that
        // is refused before any memory or scratch file is taken.
        if (columns * rows > static_cast<double>(fileSize_ / 2 + 1)) {
            throw Failure(62, path_ + " is too short for " +
                                  std::to_string(static_cast<std::int64_t>(columns)) + " x " +
                                  std::to_string(static_cast<std::int64_t>(rows)) + " values");
        }
        header.columns = static_cast<std::int64_t>(columns);
        header.rows = static_cast<std::int64_t>(rows);
        cells_ = header.columns * header.rows;
        // The upper-left corner is used only when xlucorner or ylucorner is present and not 0.
        // Otherwise the lower-left corner is moved up by the grid height: yllcorner 1000, cellsize
        // 5 and 20 rows give upperLeftY 1100.
        bool upperLeftGiven =
            (Has("xlucorner") && Key("xlucorner") != 0) || (Has("ylucorner") && Key("ylucorner") != 0);
        if (upperLeftGiven) {
            header.upperLeftX = Key("xlucorner");
            header.upperLeftY = Key("ylucorner");
        } else {
            header.upperLeftX = Key("xllcorner");
            header.upperLeftY = Key("yllcorner") + header.cellSize * rows;
        }
        // Above LargeGridCells cells the values go to a scratch file named after the file's base
        // name, through a buffer of LargeGridCells values; otherwise memory is reserved for all
        // cells at once.
        if (cells_ > AsciiGrid::LargeGridCells) {
            std::string error;
            scratch = platform::ScratchFile::Create(SplitPath(path_).baseName + ".grid", error);
            if (!scratch) {
                throw Failure(75, error);
            }
            block_.reserve(static_cast<std::size_t>(AsciiGrid::LargeGridCells));
        } else {
            memory.reserve(static_cast<std::size_t>(cells_));
        }
    }

    void Store(float value, std::vector<float>& memory, std::unique_ptr<platform::ScratchFile>& scratch) {
        // Counts first, so stored_ is the number of values taken, used by Finish and by the
        // message for the next bad value.
        ++stored_;
        if (!scratch) {
            memory.push_back(value);
            return;
        }
        block_.push_back(value);
        // A full block is appended and emptied, so at most LargeGridCells values are held in
        // memory for a large grid.
        if (static_cast<std::int64_t>(block_.size()) == AsciiGrid::LargeGridCells) {
            Flush(scratch);
        }
    }

    void Flush(std::unique_ptr<platform::ScratchFile>& scratch) {
        // Appends in reading order, so the scratch file holds the values row after row, each as
        // the bytes of a float.
        if (!scratch->Append(block_.data(), block_.size() * sizeof(float))) {
            throw Failure(75, "the values of " + path_ + " cannot be written to " + scratch->Path());
        }
        // Cleared only after a successful append; a failed one leaves the parse through the
        // Failure.
        block_.clear();
    }

    const std::string& path_;
    std::int64_t fileSize_;
    int headerRead_ = 0;
    std::map<std::string, double> keys_;
    std::int64_t cells_ = 0;
    std::int64_t stored_ = 0;
    std::vector<float> block_;
};

}  // namespace

// Empties header, values and scratch file; Loaded then gives false, since columns is 0.
void AsciiGrid::Clear() {
    header_ = {};
    values_ = {};
    scratch_.reset();
}

bool AsciiGrid::Read(const std::string& path, std::string& message) {
    Clear();
    platform::RandomAccessFile::OpenError openError{};
    // The file is opened only to learn its size, which feeds the parser's cell limit, and it is
    // closed before the lines are read.
    auto file = platform::RandomAccessFile::Open(path, openError);
    if (!file) {
        message = "Defined 2D Grid File does not exist in clsWevlon.Read2DGridValues: " + path;
        return false;
    }
    const std::int64_t size = file->Size();
    file.reset();
    if (size == 0) {
        message = "Defined 2D Grid File is emtpy in clsWevlon.Read2DGridValues: " + path;
        return false;
    }
    try {
        GridParser parser(path, size);
        // Each block is split on '\n'; a final piece without one is taken as a line too.
        bool read = platform::ReadLinesByBlocks(path, [&](std::string_view lines) {
            std::size_t start = 0;
            while (start < lines.size()) {
                std::size_t end = lines.find('\n', start);
                if (end == std::string_view::npos) {
                    end = lines.size();
                }
                // header_, values_ and scratch_ are filled in place as the lines arrive.
                parser.Line(lines.substr(start, end - start), header_, values_, scratch_);
                start = end + 1;
            }
            return true;
        });
        if (!read) {
            throw Failure(75, "cannot read " + path);
        }
        // Finish is what detects a short file; without it a grid with missing values would be
        // accepted.
        parser.Finish(scratch_);
        return true;
    } catch (const Failure& failure) {
        // A failed read leaves an empty grid, never a partial one.
        Clear();
        message = "Error " + std::to_string(failure.number) + " (" + failure.description() +
                  ") in procedure clsWevlon.Read2DGridValues";
        return false;
    }
}

namespace {

// 1 + the whole number not above offset / size, kept within what a cell number can hold: a point far
// outside gives a number outside every grid.
std::int64_t CellNumber(double offset, double size) {
    // Offset 25 and size 10 give floor(2.5) = 2, so cell 3; offset -0.5 gives floor -1, so 0,
    // above or left of the grid. Results of 1e15 or more in size become -1, which no grid
    // contains, so the cast cannot overflow.
    const double cells = std::floor(offset / size);
    constexpr double far = 1e15;
    return cells > -far && cells < far ? 1 + static_cast<std::int64_t>(cells) : -1;
}

}  // namespace

void AsciiGrid::CellOf(double x, double y, std::int64_t& row, std::int64_t& column) const {
    // Rows count down from the upper edge, so the offset is upper-left Y minus y; columns count
    // right from the left edge.
    row = CellNumber(header_.upperLeftY - y, header_.cellSize);
    column = CellNumber(x - header_.upperLeftX, header_.cellSize);
}

bool AsciiGrid::Contains(std::int64_t row, std::int64_t column) const {
    // Both numbers start at 1; Value does no bounds check of its own, so callers test with this
    // first.
    return row >= 1 && row <= header_.rows && column >= 1 && column <= header_.columns;
}

std::optional<float> AsciiGrid::Value(std::int64_t row, std::int64_t column) const {
    // Row-major index: row 2, column 3 in a 10-column grid gives 1 * 10 + 2 = 12, which in a
    // scratch file is byte offset 48.
    const std::int64_t index = (row - 1) * header_.columns + (column - 1);
    if (!scratch_) {
        return values_[static_cast<std::size_t>(index)];
    }
    float value = 0;
    // Each look-up reads one 4-byte value; a failed read gives an empty result, not an exception.
    if (!scratch_->ReadAt(index * static_cast<std::int64_t>(sizeof(float)), &value, sizeof value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vld

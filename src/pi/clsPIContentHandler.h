#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Failure.h"
#include "pi/PiCompanionFile.h"
#include "pi/PiError.h"
#include "pi/SaxAttributes.h"
#include "pi/clsSeries.h"

namespace vld {

struct Reporter;

// Builds the series of a PI time-series file from the events of a SAX2 parse. Elements are matched
// on their local name in lower case, so namespaces and newer format versions do not matter; elements
// it does not know are passed over. Errors inside the handler are thrown as Failure (1001 no file,
// 999 time before 1900, 1002 companion file, 13 no calendar date, 6 value beyond single precision)
// and end the parse. Without a missing value a series has NaN, the PI schema's default.
class clsPIContentHandler {
  public:
    explicit clsPIContentHandler(Reporter& messages);

    std::string XmlFile;
    bool ReadAllSeries = true;  // false: headers only, no events and no companion file
    bool ReadFlags = false;
    bool skipEmptySeries = false;

    // The series in document order; series i (1-based) is keyed "i".
    std::vector<clsSeries> collSeries;
    // Set by the parse error handler and at the end of the document.
    PiError ErrorState;

    // Throws 1001 when XmlFile is not set or not there; the parse calls it before the first byte.
    void CheckXmlFile() const;

    void startDocument();
    void startElement(std::string_view localName, const SaxAttributes& attributes);
    void endElement(std::string_view localName);
    void characters(std::string_view text);
    void endDocument();

  private:
    // Where the text of the current header element goes; texts of other elements are passed over.
    enum class TextTarget { None, Member, MissingValue };
    struct HeaderState {
        TextTarget target = TextTarget::None;
        std::string clsSeries::*member = nullptr;
    };

    void CheckVersion(const SaxAttributes& attributes);
    void ReadTimeStep(const SaxAttributes& attributes);
    void ReadHeaderDate(const SaxAttributes& attributes, Timestamp& date, Timestamp& time);
    void ReadEvent(const SaxAttributes& attributes);
    Timestamp EventTime(std::string_view date, std::string_view time);
    Failure InvalidDateTime(std::string_view date, std::string_view time) const;
    float ValueOf(std::string_view text) const;
    void CommitText();
    void EndSeries();
    void fillSeriesFromBinFile(clsSeries& series);
    void ReportNoValuesFound(const clsSeries& series);

    Reporter& messages_;
    HeaderState state_;
    std::string pendingText_;
    bool inSeries_ = false;
    clsSeries current_;
    std::vector<std::string> companionPaths_;
    PiCompanionReader companion_;
    // The date of the previous event, so that the many events of one day read their date once.
    std::string lastDateText_;
    Timestamp lastDate_ = 0;
};

}  // namespace vld

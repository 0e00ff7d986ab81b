/*
 * Two helpers over result arrays: making a value block filled with the missing value, reporting a
 * failure instead of throwing it, and a lookup in a list of texts that ignores letter case.
 */
#include "results/ValueArrays.h"

#include <algorithm>

#include "services/BatchErrors.h"

namespace vld {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    // Only A to Z are folded, and std::equal over both ranges is false for texts of different
    // length.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool InitValuesArray(Reporter& messages, ValueBlock& values, int locations, int parameters, int times) {
    try {
        // The new block is built before the assignment, so when that throws the old block stays as
        // it was.
        values = ValueBlock(locations, parameters, times, kMissingValue);
        return true;
    } catch (...) {
        ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "frmMain.InitValuesArray"),
                      MsgBox::Information, "", Level::Error, false);
        return false;
    }
}

int GetItemFromStringArray(const std::vector<std::string>& texts, const std::string& text) {
    auto found = std::find_if(texts.begin(), texts.end(),
                              [&](const std::string& item) { return EqualIgnoringCase(item, text); });
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin()) + 1;
}

}  // namespace vld

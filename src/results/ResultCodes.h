#pragma once

#include <new>

#include "base/Failure.h"

namespace vld::ResultCode {

// The codes the result-file library returns; 0 is success. The classic numbers where one fits.
constexpr int Ok = 0;
constexpr int NotRegistered = 5;   // the path was not opened with this object
constexpr int TimeOutOfRange = 6;  // a time the file layout cannot hold
constexpr int OutOfMemory = 7;
constexpr int BadDimensions = 9;    // value block and lists disagree
constexpr int NotAResultFile = 13;  // the header does not follow the layout
constexpr int Internal = 51;        // anything else that went wrong
constexpr int FileNotFound = 53;
constexpr int Truncated = 62;     // the file ends before its header or its last time step does
constexpr int FileAccess = 75;    // the file cannot be opened, read, written or replaced
constexpr int NoLocation = 201;   // no location matched the filter
constexpr int NoParameter = 202;  // no parameter matched the filter
constexpr int NoTime = 203;       // no time matched the filter

// Runs body (which returns a code) and turns what it throws into a code, so no exception leaves the
// library's calls.
template <class Body>
int CodeOf(Body&& body) noexcept {
    try {
        return body();
    } catch (const Failure& failure) {
        return failure.number;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        return Internal;
    }
}

}  // namespace vld::ResultCode

/*
 * Maps a code of the result-file library to its classic message text; success gives an empty
 * string.
 */
#include "results/ResultCodeText.h"

#include "results/ResultCodes.h"

namespace vld {

std::string ResultCodeText(int code) {
    switch (code) {
        case ResultCode::Ok:
            return "";
        // NotRegistered carries the classic text of its number 5 rather than a text about
        // registration.
        case ResultCode::NotRegistered:
            return "Invalid procedure call or argument";
        case ResultCode::TimeOutOfRange:
            return "Time out of range";
        case ResultCode::OutOfMemory:
            return "Out of memory";
        case ResultCode::BadDimensions:
            return "Subscript out of range";
        case ResultCode::NotAResultFile:
            return "Type mismatch";
        case ResultCode::FileNotFound:
            return "File not found";
        case ResultCode::Truncated:
            return "Input past end of file";
        case ResultCode::FileAccess:
            return "Path/File access error";
        case ResultCode::NoLocation:
            return "Location not found";
        case ResultCode::NoParameter:
            return "Parameter not found";
        case ResultCode::NoTime:
            return "Time not found";
        // Internal and every number not listed above share this text.
        default:
            return "Internal error";
    }
}

}  // namespace vld

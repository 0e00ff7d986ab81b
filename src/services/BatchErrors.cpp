/*
 * Turns whatever exception is in flight into a numbered Failure and formats it for reports.
 * CurrentFailure must be called inside a catch handler, because its bare rethrow otherwise calls
 * std::terminate.
 */
#include "services/BatchErrors.h"

#include <exception>
#include <new>

namespace vld {

Failure CurrentFailure() {
    try {
        throw;
    } catch (const Failure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return Failure(7, "Out of memory");
    } catch (const std::exception& error) {
        return Failure(5, error.what());
    } catch (...) {
        return Failure(5, "Invalid procedure call or argument");
    }
}

std::string ProcedureErrorText(const Failure& failure, const std::string& procedure) {
    return "Error " + std::to_string(failure.number) + " (" + failure.description() + ") in procedure " +
           procedure;
}

}  // namespace vld

/*
 * Writes a message box's prompt through the error file and answers every box with Cancel, ignoring
 * its buttons and title.
 */
#include "app/HeadlessMessageSink.h"

#include "app/ErrorFile.h"

namespace vld {

int HeadlessMessageSink::ShowMessageBox(const std::string& prompt, int /*buttons*/,
                                        const std::string& /*title*/) {
    errorFile_.Report(prompt);
    return Answer::Cancel;
}

}  // namespace vld

#include "app/HeadlessMessageSink.h"

#include <iostream>

#include "app/StartRoutine.h"

namespace vld {

int HeadlessMessageSink::ShowMessageBox(const std::string& prompt, int /*buttons*/,
                                        const std::string& title) {
    std::cerr << title << ": " << prompt << std::endl;
    AppendToErrorFile(prompt);
    return Answer::Cancel;
}

}  // namespace vld

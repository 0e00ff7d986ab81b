// Fuzz target of the diagnostics file of a task: the input is read as a task's PI diagnostics file and
// its lines are taken over. Besides crashes it stops when the file the program then writes does not
// give back exactly the lines taken over: what the program writes must always read again.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "services/Reporter.h"
#include "services/clsXMLFloxDiagnostics.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    vld::fuzz::WriteBytes(folder.file("task.xml"),
                          std::string_view(reinterpret_cast<const char*>(data), size));

    vld::fuzz::SilentSink sink;
    vld::Reporter messages(sink);
    vld::clsXMLFloxDiagnostics own(messages);
    Require(own.Start(folder.file("own.xml"), true));
    bool errorsFound = false;
    own.AppendFile(folder.file("task.xml"), errorsFound);
    own.Flush();

    vld::clsXMLFloxDiagnostics again(messages);
    Require(again.Start(folder.file("again.xml"), true));
    bool errorsAgain = false;
    again.AppendFile(folder.file("own.xml"), errorsAgain);
    Require(again.Lines().size() == own.Lines().size() && errorsAgain == errorsFound);
    for (std::size_t i = 0; i < own.Lines().size(); ++i) {
        Require(again.Lines()[i].level == own.Lines()[i].level &&
                again.Lines()[i].text == own.Lines()[i].text);
    }
    return 0;
}

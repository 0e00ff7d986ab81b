#pragma once

#include <string>

namespace vld {

// Message-box styles and answers, as numeric codes added together.
namespace MsgBox {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
}  // namespace MsgBox

namespace Answer {
constexpr int None = 0;
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace Answer

// Diagnostics levels of the PI diagnostics format.
namespace Level {
constexpr int Error = 1;
constexpr int Warning = 2;
constexpr int Info = 3;
constexpr int Debug = 4;
}  // namespace Level

// Where a message box goes: a Qt dialog in the window, standard error and vldbatch_error.txt when
// headless, a recorder in tests. Returns the answer code of the box.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title) = 0;
};

}  // namespace vld

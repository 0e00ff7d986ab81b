#pragma once

#include <deque>
#include <string>
#include <vector>

#include "services/MessageSink.h"

namespace vld::test {

// Records every message box and answers from a queue of prepared answers (OK when it runs dry).
class RecordingSink : public MessageSink {
  public:
    struct Box {
        std::string prompt;
        int buttons;
        std::string title;
    };

    int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title) override {
        boxes.push_back({prompt, buttons, title});
        if (answers.empty()) {
            return Answer::Ok;
        }
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const Box& box : boxes) {
            prompts.push_back(box.prompt);
        }
        return prompts;
    }

    std::vector<Box> boxes;
    std::deque<int> answers;
};

}  // namespace vld::test

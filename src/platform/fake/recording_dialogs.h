// Dialogs that answer by script and remember every box they were asked to show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace quintrel {

class RecordingDialogs final : public Dialogs {
 public:
  struct Box {
    std::string text;
    std::string title;
    std::string acceptText;  // empty for a message with an OK button
    std::string rejectText;
    MessageIcon icon = MessageIcon::None;
  };

  void showMessage(std::string_view text, std::string_view title, MessageIcon icon) override {
    boxes.push_back({std::string(text), std::string(title), {}, {}, icon});
    if (whileOpen) whileOpen();
  }
  bool ask(std::string_view text, std::string_view title, std::string_view acceptText,
           std::string_view rejectText) override {
    boxes.push_back({std::string(text), std::string(title), std::string(acceptText),
                     std::string(rejectText), MessageIcon::None});
    if (whileOpen) whileOpen();
    return answer;
  }

  std::vector<Box> boxes;
  bool answer = false;  // what ask() answers
  // Runs while a box is open, as the events a real box handles meanwhile would.
  std::function<void()> whileOpen;
};

}  // namespace quintrel

#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "wizard_core/file_chooser.h"

namespace dadarivo::testing {

// A file chooser that answers from a script instead of asking: each answer is
// a chosen path, or nothing for a cancel. Runs out into cancels.
class ScriptedChooser final : public wizard_core::FileChooser {
 public:
  std::deque<std::optional<Text>> answers;
  std::vector<wizard_core::FileChooserSettings> asked;

 protected:
  std::optional<Text> askForFile(const wizard_core::FileChooserSettings& settings) override {
    asked.push_back(settings);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace dadarivo::testing

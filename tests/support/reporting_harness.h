#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "errors/error_reporter.h"
#include "support/temp_dir.h"

namespace dadarivo::testing {

class FakeIdentity final : public platform::ProgramIdentity {
 public:
  Text product = u"Feastbook Desktop Calendar";
  Text executable = u"dadarivo11";
  std::filesystem::path directory;
  std::filesystem::path stateDirectory;  // none unless a test gives one

  Text productName() const override { return product; }
  Text executableName() const override { return executable; }
  std::filesystem::path applicationDirectory() const override { return directory; }
  std::filesystem::path userStateDirectory() const override { return stateDirectory; }
};

class FixedClock final : public platform::Clock {
 public:
  platform::LocalTime time{2011, 3, 4, 7, 8, 9, u"Mar"};
  platform::LocalTime now() const override { return time; }
};

// Remembers every message instead of showing it.
class RecordingPresenter final : public platform::MessagePresenter {
 public:
  struct Message {
    Text title;
    Text text;
  };
  std::vector<Message> messages;
  void showInformation(const Text& title, const Text& text) override { messages.push_back({title, text}); }
};

// An error reporter whose program directory is a fresh temporary folder, whose
// clock stands still and whose message boxes are recorded.
struct ReportingHarness {
  ReportingHarness();

  // The whole of error.log, or "" when there is none.
  std::string logText() const;
  // The procedure names of the records in error.log, in order.
  std::vector<std::string> loggedProcedures() const;
  // The statement numbers ("At line: ") of the records in error.log, in order.
  std::vector<std::string> loggedLines() const;

  TempDir dir;
  FakeIdentity identity;
  FixedClock clock;
  RecordingPresenter presenter;
  std::ostringstream fallback;
  errors::ErrorReporter reporter;
};

}  // namespace dadarivo::testing

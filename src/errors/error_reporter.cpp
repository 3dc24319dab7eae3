#include "errors/error_reporter.h"

#include <ostream>

#include "errors/error_numbers.h"
#include "errors/log_file.h"
#include "errors/report_format.h"

namespace dadarivo::errors {

ErrorReporter::ErrorReporter(const platform::ProgramIdentity& identity, const platform::Clock& clock,
                             platform::MessagePresenter& presenter, std::ostream& fallback)
    : identity_(identity), clock_(clock), presenter_(presenter), fallback_(fallback) {}

namespace {

constexpr char kLogFileName[] = "error.log";

bool appendToLog(const std::filesystem::path& path, const std::string& record) { return AppendToLogFile(path, record); }

}  // namespace

std::vector<std::filesystem::path> ErrorReporter::logPlaces() const {
  std::vector<std::filesystem::path> places{identity_.applicationDirectory() / kLogFileName};
  if (auto userFolder = identity_.userStateDirectory(); !userFolder.empty()) {
    places.push_back(userFolder / kLogFileName);
  }
  return places;
}

bool ErrorReporter::appendToFirstWritableLog(const Text& record) const {
  const std::string bytes = ToUtf8(record);
  const auto places = logPlaces();
  for (std::size_t i = 0; i < places.size(); ++i) {
    // The user's folder may not exist yet; the program's own is never made.
    if (i > 0) {
      std::error_code ignored;
      std::filesystem::create_directories(places[i].parent_path(), ignored);
    }
    if (appendToLog(places[i], bytes)) return true;
  }
  return false;
}

void ErrorReporter::ReportError(ErrorState& error, const Text& procedureName, bool writeLog, const Text& extraText,
                                bool quiet) noexcept {
  ++reportCount_;
  try {
    ReportContent content;
    content.productName = identity_.productName();
    content.executableName = identity_.executableName();
    content.procedureName = procedureName;
    content.error = error;
    content.extraText = extraText;
    const Text boxText = ComposeBoxText(content);

    if (writeLog) {
      const Text record = ComposeLogRecord(content, clock_.now());
      if (!appendToFirstWritableLog(record)) {
        fallback_ << "Could not write the error log (tried";
        for (const auto& place : logPlaces()) fallback_ << ' ' << place.string();
        fallback_ << "); the record follows.\n" << ToUtf8(record) << std::flush;
      }
    }
    if (!quiet) presenter_.showInformation(u"Application Error", boxText);
  } catch (...) {
    // Reporting must never end the program; say at least that it failed.
    try {
      fallback_ << "The error report could not be completed.\n" << std::flush;
    } catch (...) {
    }
  }
  error.clear();
}

void ErrorReporter::reportCurrentError(const Text& procedureName, std::int32_t line) noexcept {
  ErrorState error;
  try {
    error = CaptureCurrentError(line);
  } catch (...) {
    error.number = number::kOutOfMemory;
    error.description = u"Out of memory";
    error.line = line;
  }
  ReportError(error, procedureName, true, Text(), false);
}

}  // namespace dadarivo::errors

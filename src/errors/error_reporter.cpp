#include "errors/error_reporter.h"

#include <fstream>
#include <ostream>

#include "errors/error_numbers.h"
#include "errors/report_format.h"

namespace dadarivo::errors {

ErrorReporter::ErrorReporter(const platform::ProgramIdentity& identity, const platform::Clock& clock,
                             platform::MessagePresenter& presenter, std::ostream& fallback)
    : identity_(identity), clock_(clock), presenter_(presenter), fallback_(fallback) {}

std::filesystem::path ErrorReporter::logPath() const {
  return identity_.applicationDirectory() / "error.log";
}

bool ErrorReporter::appendToLog(const std::filesystem::path& path, const Text& record) const {
  std::ofstream log(path, std::ios::binary | std::ios::app);
  if (!log.is_open()) return false;
  log << toUtf8(record);
  log.close();
  return !log.fail();
}

bool ErrorReporter::appendToUserLog(const Text& record) const {
  const auto directory = identity_.userDataDirectory();
  if (directory.empty()) return false;
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  return appendToLog(directory / "error.log", record);
}

void ErrorReporter::ReportError(ErrorState& error, const Text& procedureName, bool writeLog,
                                const Text& extraText, bool quiet) noexcept {
  try {
    ReportContent content;
    content.productName = identity_.productName();
    content.executableName = identity_.executableName();
    content.procedureName = procedureName;
    content.error = error;
    content.extraText = extraText;
    const Text boxText = composeBoxText(content);

    if (writeLog) {
      const Text record = composeLogRecord(content, clock_.now());
      const auto path = logPath();
      if (!appendToLog(path, record) && !appendToUserLog(record)) {
        fallback_ << "Could not write the error log " << path.string() << "; the record follows.\n"
                  << toUtf8(record) << std::flush;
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
    error = captureCurrentError(line);
  } catch (...) {
    error.number = number::kOutOfMemory;
    error.description = u"Out of memory";
    error.line = line;
  }
  ReportError(error, procedureName, true, Text(), false);
}

}  // namespace dadarivo::errors

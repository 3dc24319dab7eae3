#include "errors/error_reporter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "support/reporting_harness.h"

namespace dadarivo::errors {
namespace {

using testing::ReportingHarness;

ErrorState makeError(std::int32_t number, Text description, std::int32_t line) {
  ErrorState error;
  error.number = number;
  error.description = std::move(description);
  error.line = line;
  return error;
}

TEST(ErrorReporter, BoxTextHasTwelveLinesWithTheirTabs) {
  ReportingHarness h;
  auto error = makeError(-2146825267, u"No current record.", 130);
  h.reporter.ReportError(error, u"basDatabase.AddEventToDatabase", true, u"", false);

  ASSERT_EQ(h.presenter.messages.size(), 1u);
  EXPECT_EQ(h.presenter.messages[0].title, u"Application Error");
  EXPECT_EQ(h.presenter.messages[0].text,
            u"An error has occurred.\r\n"
            u"\r\n"
            u"Product Name: \tFeastbook Desktop Calendar\r\n"
            u"Application File:  \tdadarivo11\r\n"
            u"Module: \t\tbasDatabase.AddEventToDatabase\r\n"
            u"Line Number: \t130\r\n"
            u"\r\n"
            u"Error Number: \t-2146825267\r\n"
            u"Error Description: \tNo current record.\r\n"
            u"\r\n"
            u"\r\n"
            u"\r\n");
}

TEST(ErrorReporter, ExtraTextEndsTheBoxButIsNotLogged) {
  ReportingHarness h;
  auto error = makeError(13, u"Type mismatch", 0);
  h.reporter.ReportError(error, u"frmMain.Update", true, u"Please try again.", false);
  const Text& text = h.presenter.messages.at(0).text;
  EXPECT_TRUE(text.ends_with(u"Type mismatch\r\n\r\n\r\nPlease try again.\r\n"));
  EXPECT_EQ(h.logText().find("Please try again."), std::string::npos);
}

TEST(ErrorReporter, LogRecordHasEightLinesAndNoTab) {
  ReportingHarness h;
  h.clock.time = {2011, 12, 5, 21, 4, 9, u"Dec"};
  auto error = makeError(-2147467259, u"Could not find file 'C:\\x.mdb'.", 0);
  h.reporter.ReportError(error, u"frmMain.OpenDatabase", true, u"", false);

  EXPECT_EQ(h.logText(),
            "05-Dec-2011  21:04:09\r\n"
            "Error logged by application: dadarivo11\r\n"
            "In module: frmMain.OpenDatabase\r\n"
            "At line: 0\r\n"
            "Error Number: -2147467259\r\n"
            "Error Description: Could not find file 'C:\\x.mdb'.\r\n"
            "--------------------------------------------------\r\n"
            "\r\n");
}

TEST(ErrorReporter, SecondReportIsAppendedBehindTheFirst) {
  ReportingHarness h;
  {
    std::ofstream existing(h.dir / "error.log", std::ios::binary);
    existing << "older content\r\n";
  }
  auto first = makeError(6, u"Overflow", 0);
  h.reporter.ReportError(first, u"frmMain.InitDates", true, u"", false);
  auto second = makeError(94, u"Invalid use of Null", 120);
  h.reporter.ReportError(second, u"basDatabase.IncrementEventCount", true, u"", false);

  EXPECT_TRUE(h.logText().starts_with("older content\r\n04-Mar-2011  07:08:09\r\n"));
  EXPECT_EQ(h.loggedProcedures(),
            (std::vector<std::string>{"frmMain.InitDates", "basDatabase.IncrementEventCount"}));
  EXPECT_EQ(h.loggedLines(), (std::vector<std::string>{"0", "120"}));
}

TEST(ErrorReporter, ClearsTheErrorAndHonoursLogAndQuietFlags) {
  ReportingHarness h;
  auto error = makeError(9, u"Subscript out of range", 0);
  h.reporter.ReportError(error, u"frmMain.AddAllDayEvents", false, u"", true);
  EXPECT_EQ(error.number, 0);
  EXPECT_TRUE(error.description.empty());
  EXPECT_TRUE(h.presenter.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(h.dir / "error.log"));
}

// The log record must be complete and closed before the box is shown.
TEST(ErrorReporter, LogIsWrittenBeforeTheBoxIsShown) {
  ReportingHarness h;
  struct CheckingPresenter final : platform::MessagePresenter {
    ReportingHarness* harness = nullptr;
    std::string logAtShow;
    void showInformation(const Text&, const Text&) override { logAtShow = harness->logText(); }
  } checking;
  checking.harness = &h;
  ErrorReporter reporter(h.identity, h.clock, checking, h.fallback);
  auto error = makeError(6, u"Overflow", 0);
  reporter.ReportError(error, u"frmMain.Update", true, u"", false);
  EXPECT_TRUE(checking.logAtShow.ends_with(std::string(50, '-') + "\r\n\r\n"));
}

TEST(ErrorReporter, DescriptionWithLineBreaksStaysOnOneLogLine) {
  ReportingHarness h;
  auto error = makeError(-2147217900, u"near \"X\":\tsyntax\r\nerror", 0);
  h.reporter.ReportError(error, u"frmMain.InitDates", true, u"", false);
  EXPECT_NE(h.logText().find("Error Description: near \"X\": syntax  error\r\n"), std::string::npos);
  EXPECT_EQ(h.logText().find('\t'), std::string::npos);
}

TEST(ErrorReporter, UnwritableLogFallsBackToTheStreamAndStillShowsTheBox) {
  struct Case {
    const char* name;
    void (*prepare)(const std::filesystem::path& dir);
  };
  const Case cases[] = {
      {"a folder named error.log", [](const auto& dir) { std::filesystem::create_directory(dir / "error.log"); }},
      {"a missing program folder", [](const auto& dir) { std::filesystem::remove(dir); }},
#ifndef _WIN32
      {"a full disk",
       [](const auto& dir) { std::filesystem::create_symlink("/dev/full", dir / "error.log"); }},
      // Opening a FIFO for writing would wait for a reader for ever.
      {"a FIFO named error.log", [](const auto& dir) { ASSERT_EQ(::mkfifo((dir / "error.log").c_str(), 0600), 0); }},
#endif
  };
  for (const auto& c : cases) {
    ReportingHarness h;
    h.identity.directory = h.dir / "program";
    std::filesystem::create_directory(h.identity.directory);
    c.prepare(h.identity.directory);
    auto error = makeError(6, u"Overflow", 0);
    h.reporter.ReportError(error, u"frmMain.Update", true, u"", false);
    EXPECT_EQ(h.presenter.messages.size(), 1u) << c.name;
    EXPECT_NE(h.fallback.str().find("In module: frmMain.Update\r\n"), std::string::npos) << c.name;
    EXPECT_EQ(error.number, 0) << c.name;
  }
}

TEST(ErrorReporter, UnwritableProgramFolderSendsTheLogToTheUserDataFolder) {
  ReportingHarness h;
  h.identity.directory = h.dir / "program";
  std::filesystem::create_directories(h.identity.directory / "error.log");
  h.identity.stateDirectory = h.dir / "local" / "Feastbook Desktop Calendar";
  auto error = makeError(6, u"Overflow", 0);
  h.reporter.ReportError(error, u"frmMain.Update", true, u"", false);
  h.reporter.ReportError(error, u"frmMain.InitDates", true, u"", false);

  std::ifstream log(h.identity.stateDirectory / "error.log", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("In module: frmMain.Update\r\n"), std::string::npos);
  EXPECT_NE(text.find("In module: frmMain.InitDates\r\n"), std::string::npos);
  EXPECT_EQ(h.fallback.str(), "");
  EXPECT_EQ(h.presenter.messages.size(), 2u);
}

#ifndef _WIN32
TEST(ErrorReporter, AFifoWithAReaderIsNotWrittenEither) {
  ReportingHarness h;
  h.identity.directory = h.dir.path();
  const auto fifo = h.dir / "error.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto error = makeError(6, u"Overflow", 0);
  h.reporter.ReportError(error, u"frmMain.Update", true, u"", false);
  char byte = 0;
  EXPECT_EQ(::read(reader, &byte, 1), 0);  // nothing was written into it
  ::close(reader);
  EXPECT_NE(h.fallback.str().find("In module: frmMain.Update\r\n"), std::string::npos);
}
#endif

TEST(ErrorReporter, ReportCurrentErrorLogsAndShowsTheExceptionInFlight) {
  ReportingHarness h;
  try {
    throw ProgramError(number::kNoCurrentRecord, u"No current record.");
  } catch (...) {
    h.reporter.reportCurrentError(u"basDatabase.GetEventData", 80);
  }
  EXPECT_EQ(h.loggedLines(), std::vector<std::string>{"80"});
  EXPECT_NE(h.logText().find("Error Number: -2146825267\r\n"), std::string::npos);
  ASSERT_EQ(h.presenter.messages.size(), 1u);
}

}  // namespace
}  // namespace dadarivo::errors

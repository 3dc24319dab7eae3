// Runs the build-time generator on small data files: a good file becomes
// pure-ASCII literals, and every kind of bad line stops the build with
// "file:line: error: message" and no header written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

struct GeneratorRun {
  int status;
  std::string errors;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class YearTableGenerator : public ::testing::Test {
 protected:
  GeneratorRun generate(const std::string& data) {
    std::ofstream(dir_ / "year.txt", std::ios::binary) << data;
    const std::string command = std::string("'") + YEAR_TABLE_GENERATOR + "' '" + (dir_ / "year.txt").string() +
                                "' '" + header().string() + "' 2> '" + (dir_ / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {status, readFile(dir_ / "errors.txt")};
  }
  std::filesystem::path header() const { return dir_ / "records.h"; }

 private:
  dadarivo::testing::TempDir dir_;
};

TEST_F(YearTableGenerator, WritesSharedNotesAndEscapesAsAsciiLiterals) {
  const GeneratorRun run = generate(
      "# a comment\r\n"
      "\n"
      "@shared = It\xE2\x80\x99s \"quoted\" with a \\ and \xF0\x9F\x98\x80\r\n"
      "1/1/2011|White|New Year's Day|\r\n"
      "1/2/2011|White||@shared\n"
      "1/3/2011|Green|A^B|Plain.\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string header = readFile(this->header());
  EXPECT_NE(header.find("u\"1/1/2011|White|New Year's Day|\",\n"), std::string::npos) << header;
  EXPECT_NE(header.find("u\"1/2/2011|White||It\\u2019s \\\"quoted\\\" with a \\\\ and \\U0001F600\",\n"),
            std::string::npos)
      << header;
  EXPECT_NE(header.find("u\"1/3/2011|Green|A^B|Plain.\",\n"), std::string::npos) << header;
  for (const char c : header) {
    EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "non-ASCII byte in the generated header";
  }
}

TEST_F(YearTableGenerator, RejectsBadDataWithTheLineAndWritesNothing) {
  struct Case {
    const char* name;
    std::string data;
    std::string message;
  };
  const Case cases[] = {
      {"three fields", "1/1/2011|White|x\n", "year.txt:1: error: a record has four fields"},
      {"five fields", "# note\n1/1/2011|White|x||\n", "year.txt:2: error: a record has four fields"},
      {"unknown shared note", "@lent = Text.\n1/1/2011|White||@lint\n1/2/2011|White||@lent\n",
       "year.txt:2: error: unknown shared note @lint"},
      {"shared note defined twice", "@a = One.\n@a = Two.\n1/1/2011|White||@a\n",
       "year.txt:2: error: shared note @a is already defined on line 1"},
      {"unused shared note", "@a = One.\n1/1/2011|White||\n", "year.txt:1: error: shared note @a is not used"},
      {"shared note without ' = '", "@a One.\n1/1/2011|White||\n", "year.txt:1: error: a shared note reads"},
      {"bad shared note name", "@A_b = One.\n1/1/2011|White||@A_b\n", "year.txt:1: error: shared note name"},
      {"shared note with '|'", "@a = x|y\n1/1/2011|White||@a\n", "year.txt:1: error: shared note @a contains '|'"},
      {"tab in a record", "1/1/2011|White||a\tb\n", "year.txt:1: error: control character U+0009"},
      {"invalid UTF-8", "1/1/2011|White||a\xC3(\n", "year.txt:1: error: invalid UTF-8"},
      {"truncated UTF-8", "1/1/2011|White||a\xE2\x80\n", "year.txt:1: error: truncated UTF-8"},
      {"no records", "# nothing\n", "year.txt: error: holds no records"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(header());
    const GeneratorRun run = generate(c.data);
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_FALSE(std::filesystem::exists(header())) << c.name;
  }
}

}  // namespace

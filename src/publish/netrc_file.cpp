#include <fstream>
#include <sstream>
#include <vector>

#include "publish/credentials.h"

// ~/.netrc as curl and ftp read it: "machine HOST login NAME password PW"
// entries, in any layout of blanks and lines.

namespace dadarivo::publish {
namespace {

// The file's words: blanks and line ends part them; a word in double quotes
// may hold blanks and backslash escapes.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < text.size()) {
    if (blank(text[i])) {
      ++i;
      continue;
    }
    std::string word;
    if (text[i] == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        word += text[i];
      }
      ++i;
    } else {
      while (i < text.size() && !blank(text[i])) word += text[i++];
    }
    words.push_back(word);
  }
  return words;
}

// A macro definition runs to the first empty line: its words are no entries.
std::string WithoutMacros(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  bool inMacro = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inMacro) {
      inMacro = !line.empty();
      continue;
    }
    const auto words = Words(line);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i] == "macdef") {
        inMacro = true;
        line = line.substr(0, line.find("macdef"));
        break;
      }
    }
    kept += line + "\n";
  }
  return kept;
}

}  // namespace

std::optional<NetrcEntry> FindNetrcEntry(const std::filesystem::path& file, std::string_view host,
                                         std::string_view user) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  const std::vector<std::string> words = Words(WithoutMacros(text.str()));

  std::optional<NetrcEntry> entry;  // the machine entry being read
  bool forHost = false;
  const auto matches = [&] { return entry && forHost && (user.empty() || entry->login == user); };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    if (word == "machine" || word == "default") {
      if (matches()) return entry;
      entry = NetrcEntry{};
      forHost = word == "machine" && hasValue && words[i + 1] == host;
      if (word == "machine") ++i;
    } else if (word == "login" && hasValue && entry) {
      entry->login = words[++i];
    } else if (word == "password" && hasValue && entry) {
      entry->password = words[++i];
    } else if (word == "account" && hasValue) {
      ++i;
    }
  }
  if (matches()) return entry;
  return std::nullopt;
}

}  // namespace dadarivo::publish

// Turns the year data file (UTF-8, one record a line, shared notes defined
// once by name) into a C++ header holding the records as u"..." literals.
// The header is pure ASCII: non-ASCII characters become \u escapes.
//
//   year_table_generator <data file> <header to write>
//   year_table_generator --lengths <data file>
//
// The second form prints each note's length in UTF-16 code units and the
// whole record's length, for whoever edits the notes.
//
// Data file lines:
//   # comment                 blank lines and lines starting with '#' are skipped
//   @name = text              a shared note, defined once (name: a-z, 0-9, '-')
//   Date|Colour|Titles|Note   a record; a Note of exactly "@name" is that shared note
//
// Any malformed line, unknown or unused shared note, invalid UTF-8 or control
// character fails with "file:line: error: message" and writes nothing.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Record {
  int line = 0;
  std::string text;          // the whole record, shared note expanded
  std::string noteReference; // the shared note's name, or empty
};

struct SharedNote {
  int line = 0;
  std::string text;
  bool used = false;
};

struct YearData {
  std::vector<Record> records;
  std::map<std::string, SharedNote> sharedNotes;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& message) {
  std::ostringstream out;
  out << file << ':' << line << ": error: " << message;
  throw DataError(out.str());
}

// Strict UTF-8 decoding into code points; throws a plain message on bad input.
std::u32string decodeUtf8(std::string_view bytes) {
  std::u32string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
      minimum = 0x10000;
    } else {
      throw std::runtime_error("invalid UTF-8 at byte " + std::to_string(i + 1));
    }
    if (i + extra >= bytes.size()) {
      throw std::runtime_error("truncated UTF-8 sequence at byte " + std::to_string(i + 1));
    }
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) throw std::runtime_error("invalid UTF-8 at byte " + std::to_string(i + k + 1));
      cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      throw std::runtime_error("invalid UTF-8 at byte " + std::to_string(i + 1));
    }
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::size_t utf16Length(const std::u32string& codePoints) {
  std::size_t units = 0;
  for (const char32_t cp : codePoints) units += cp > 0xFFFF ? 2 : 1;
  return units;
}

bool isNoteName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == '|') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string codePointName(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

void checkCharacters(const std::string& file, int lineNumber, const std::string& line) {
  std::u32string codePoints;
  try {
    codePoints = decodeUtf8(line);
  } catch (const std::exception& e) {
    fail(file, lineNumber, e.what());
  }
  for (const char32_t cp : codePoints) {
    if (isControl(cp)) {
      fail(file, lineNumber,
           "control character " + codePointName(cp) + " (a record is one line without tabs or line breaks)");
    }
  }
}

void readSharedNote(YearData& data, const std::string& file, int lineNumber, const std::string& line) {
  const std::size_t equals = line.find(" = ");
  if (equals == std::string::npos) fail(file, lineNumber, "a shared note reads \"@name = text\"");
  const std::string name = line.substr(1, equals - 1);
  const std::string text = line.substr(equals + 3);
  if (!isNoteName(name)) fail(file, lineNumber, "shared note name \"" + name + "\" may hold only a-z, 0-9 and '-'");
  if (text.empty()) fail(file, lineNumber, "shared note @" + name + " is empty");
  if (text.find('|') != std::string::npos) fail(file, lineNumber, "shared note @" + name + " contains '|'");
  const auto [existing, added] = data.sharedNotes.try_emplace(name, SharedNote{lineNumber, text, false});
  if (!added) {
    fail(file, lineNumber,
         "shared note @" + name + " is already defined on line " + std::to_string(existing->second.line));
  }
}

void readRecord(YearData& data, const std::string& file, int lineNumber, const std::string& line) {
  const std::vector<std::string> fields = splitFields(line);
  if (fields.size() != 4) {
    fail(file, lineNumber,
         "a record has four fields Date|Colour|Titles|Note (three '|'), this line has " +
             std::to_string(fields.size() - 1) + " '|'");
  }
  Record record{lineNumber, line, {}};
  const std::string& note = fields[3];
  if (!note.empty() && note.front() == '@') {
    record.noteReference = note.substr(1);
    if (!isNoteName(record.noteReference)) fail(file, lineNumber, "malformed shared note reference \"" + note + "\"");
  }
  data.records.push_back(std::move(record));
}

// Shared notes may be defined anywhere in the file, so references are
// resolved once everything is read.
void resolveSharedNotes(YearData& data, const std::string& file) {
  for (Record& record : data.records) {
    if (record.noteReference.empty()) continue;
    const auto found = data.sharedNotes.find(record.noteReference);
    if (found == data.sharedNotes.end()) {
      fail(file, record.line, "unknown shared note @" + record.noteReference);
    }
    found->second.used = true;
    record.text = record.text.substr(0, record.text.size() - record.noteReference.size() - 1) + found->second.text;
  }
  for (const auto& [name, note] : data.sharedNotes) {
    if (!note.used) fail(file, note.line, "shared note @" + name + " is not used by any record");
  }
}

YearData readYearData(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file + ": error: cannot be opened");
  YearData data;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (line.empty() || line.front() == '#') continue;
    checkCharacters(file, lineNumber, line);
    if (line.front() == '@') {
      readSharedNote(data, file, lineNumber, line);
    } else {
      readRecord(data, file, lineNumber, line);
    }
  }
  if (in.bad()) throw DataError(file + ": error: read failed");
  if (data.records.empty()) throw DataError(file + ": error: holds no records");
  resolveSharedNotes(data, file);
  return data;
}

// One C++ literal piece: printable ASCII as is (with '"' and '\' escaped),
// everything else as a universal character name.
std::string escaped(const std::u32string& codePoints) {
  std::string out;
  for (const char32_t cp : codePoints) {
    if (cp == U'"' || cp == U'\\') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      char buffer[16];
      if (cp > 0xFFFF) {
        std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(cp));
      } else {
        std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
      }
      out += buffer;
    }
  }
  return out;
}

// A record as adjacent literals, each ending after the first blank past
// kPieceLength characters, so the generated header stays readable.
std::string recordLiteral(const std::string& record) {
  constexpr std::size_t kPieceLength = 64;
  std::string out = "u\"";
  std::u32string piece;
  for (const char32_t cp : decodeUtf8(record)) {
    piece += cp;
    if (cp == U' ' && piece.size() >= kPieceLength) {
      out += escaped(piece) + "\"\n        u\"";
      piece.clear();
    }
  }
  return out + escaped(piece) + '"';
}

std::string header(const YearData& data, const std::string& dataFile) {
  std::ostringstream out;
  out << "// Generated by year_table_generator from " << dataFile << ". Edit that file, not this one.\n"
      << "#pragma once\n\n"
      << "#include <string_view>\n\n"
      << "namespace dadarivo::yeardata::generated {\n\n"
      << "inline constexpr std::u16string_view kYear2011Records[] = {\n";
  for (const Record& record : data.records) {
    out << "    " << recordLiteral(record.text) << ",\n";
  }
  out << "};\n\n"
      << "}  // namespace dadarivo::yeardata::generated\n";
  return out.str();
}

void writeFile(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) throw DataError(temporary + ": error: cannot be written");
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) throw DataError(path + ": error: cannot be replaced");
}

void printLengths(const YearData& data) {
  for (const Record& record : data.records) {
    const std::vector<std::string> fields = splitFields(record.text);
    const std::size_t noteLength = utf16Length(decodeUtf8(fields[3]));
    if (noteLength == 0) continue;
    std::cout << fields[0] << '\t' << noteLength << '\t' << utf16Length(decodeUtf8(record.text))
              << (record.noteReference.empty() ? "" : "\t@" + record.noteReference) << '\n';
  }
}

std::string fileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "--lengths") {
      printLengths(readYearData(args[1]));
      return 0;
    }
    if (args.size() == 2 && args[0].rfind("--", 0) != 0) {
      writeFile(args[1], header(readYearData(args[0]), fileName(args[0])));
      return 0;
    }
    std::cerr << "usage: year_table_generator <data file> <header to write>\n"
              << "       year_table_generator --lengths <data file>\n";
    return 2;
  } catch (const DataError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "year_table_generator: error: " << e.what() << '\n';
    return 1;
  }
}

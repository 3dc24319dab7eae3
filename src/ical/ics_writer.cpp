#include "ical/ics_writer.h"

#include <cstddef>

namespace dadarivo::ical {
namespace {

constexpr std::size_t kMaxLineOctets = 75;
constexpr std::string_view kLineEnd = "\r\n";

bool IsUtf8Continuation(char octet) { return (static_cast<unsigned char>(octet) & 0xC0) == 0x80; }

}  // namespace

void IcsWriter::Begin(std::string_view component) { AddValue("BEGIN", component); }

void IcsWriter::End(std::string_view component) { AddValue("END", component); }

void IcsWriter::AddValue(std::string_view name, std::string_view value, std::string_view parameter) {
  std::string line(name);
  if (!parameter.empty()) {
    line += ';';
    line += parameter;
  }
  line += ':';
  line += value;
  AddLine(line);
}

void IcsWriter::AddText(std::string_view name, std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
      case ';':
      case ',':
        escaped += '\\';
        escaped += c;
        break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        escaped += "\\n";
        break;
      case '\n':
        escaped += "\\n";
        break;
      default:
        escaped += c;
    }
  }
  AddValue(name, escaped);
}

void IcsWriter::AddLine(std::string_view line) {
  // The first physical line holds 75 octets, each continuation its leading
  // blank and 74 more. A fold goes back to the start of the character it
  // would cut (a UTF-8 sequence is at most 4 octets, so some always remain).
  std::size_t room = kMaxLineOctets;
  while (line.size() > room) {
    std::size_t fold = room;
    while (fold > room - 3 && IsUtf8Continuation(line[fold])) --fold;
    text_.append(line.substr(0, fold));
    text_ += kLineEnd;
    text_ += ' ';
    line.remove_prefix(fold);
    room = kMaxLineOctets - 1;
  }
  text_.append(line);
  text_ += kLineEnd;
}

}  // namespace dadarivo::ical

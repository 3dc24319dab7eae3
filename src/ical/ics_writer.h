#pragma once

#include <string>
#include <string_view>

namespace dadarivo::ical {

// Writes iCalendar (RFC 5545) content lines into one UTF-8 text. Each line
// ends in CR LF and is folded so that no line is longer than 75 octets: a
// fold never splits a UTF-8 sequence, each continuation line begins with one
// blank and holds at least one octet of the line, so unfolding gives back
// exactly the line written.
class IcsWriter {
 public:
  // BEGIN:<component> and END:<component>.
  void Begin(std::string_view component);
  void End(std::string_view component);

  // NAME:value, or NAME;parameter:value, the value written as given: for
  // values with nothing to escape (dates, times, durations, fixed words).
  // The parameter ("VALUE=DATE") is written as given too.
  void AddValue(std::string_view name, std::string_view value, std::string_view parameter = {});

  // NAME:text for a TEXT value: backslash, semicolon and comma are escaped
  // with a backslash, and each line break (LF, CR LF or a lone CR) becomes \n.
  void AddText(std::string_view name, std::string_view text);

  const std::string& text() const { return text_; }

 private:
  void AddLine(std::string_view line);

  std::string text_;
};

}  // namespace dadarivo::ical

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dadarivo::publish {

// The properties the program adds to each event it publishes: the church
// year whose rules made it, and the digest of its content as published, so
// a later run can tell an event nobody touched from one someone edited.
inline constexpr char kYearProperty[] = "X-DADARIVO11-YEAR";
inline constexpr char kDigestProperty[] = "X-DADARIVO11-DIGEST";

// The content of the first VEVENT of `calendarText` as libical reads it:
// each property (but the two above) as one unfolded line, and each
// component inside it as its lines, all sorted and joined by LF. Two texts
// of the same event written by different programs (folded, ordered,
// escaped or spelled otherwise) give the same content; any change to a
// value gives another. Nothing when the text holds no VEVENT.
std::optional<std::string> NormalizedEvent(std::string_view calendarText);

// The SHA-256 of `content`, in lower-case hex.
std::string ContentDigest(std::string_view content);

// What a calendar resource says about the event it holds.
struct EventContent {
  std::string uid;
  std::optional<int> year;   // its X-DADARIVO11-YEAR, when it has a year there
  std::string markedDigest;  // its X-DADARIVO11-DIGEST; empty when none
  std::string digest;        // ContentDigest of its NormalizedEvent
};

// The first VEVENT of `calendarText`; nothing when there is none or it has
// no UID.
std::optional<EventContent> ReadEventContent(std::string_view calendarText);

}  // namespace dadarivo::publish

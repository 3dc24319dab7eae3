#include "ical/event_identity.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/program_info.h"

namespace dadarivo::ical {
namespace {

// Lower-case ASCII letters and digits; every other run of characters is one "-".
std::string Slug(TextView text) {
  std::string slug;
  for (const char16_t unit : text) {
    if (unit < 0x80 && std::isalnum(static_cast<unsigned char>(unit))) {
      slug += static_cast<char>(std::tolower(static_cast<unsigned char>(unit)));
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  if (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug.empty() ? "event" : slug;
}

// The right-hand side of every UID: the program inside its product.
const std::string& UidDomain() {
  static const std::string domain = Slug(program_info::kExecutableName) + "." + Slug(program_info::kProductName);
  return domain;
}

}  // namespace

std::string UidSuffix() { return "@" + UidDomain(); }

std::string BasicDate(std::chrono::year_month_day date) {
  const auto padded = [](unsigned value, std::size_t width) {
    std::string digits = std::to_string(value);
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
  };
  return padded(static_cast<unsigned>(static_cast<int>(date.year())), 4) +
         padded(static_cast<unsigned>(date.month()), 2) + padded(static_cast<unsigned>(date.day()), 2);
}

std::string CssColourOf(yeardata::Colour colour) {
  switch (colour) {
    case yeardata::Colour::White:
      return "white";
    case yeardata::Colour::Green:
      return "green";
    case yeardata::Colour::Purple:
      return "purple";
    case yeardata::Colour::Gray:
      return "gray";
    case yeardata::Colour::Red:
      return "red";
    case yeardata::Colour::Blue:
      return "blue";
    // CSS has no rose; its pink is the nearest light red-violet.
    case yeardata::Colour::Rose:
      return "pink";
  }
  return "white";
}

std::vector<std::string> EventUids(std::chrono::year_month_day date, const std::vector<std::string>& keys) {
  const std::string day = BasicDate(date);
  std::vector<std::string> uids;
  for (const std::string& key : keys) {
    const std::string base = day + "-" + Slug(FromUtf8(key));
    std::string uid = base + "@" + UidDomain();
    for (int copy = 2; std::find(uids.begin(), uids.end(), uid) != uids.end(); ++copy) {
      uid = base + "-" + std::to_string(copy) + "@" + UidDomain();
    }
    uids.push_back(std::move(uid));
  }
  return uids;
}

}  // namespace dadarivo::ical

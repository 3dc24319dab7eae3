#include "common/text.h"

#include <algorithm>

namespace dadarivo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void appendUtf16(Text& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// FromFileName keeps a byte that is no UTF-8 as U+DC80 + (byte - 0x80).
constexpr char16_t kEscapedByteBase = 0xDC00;
bool isEscapedByte(char32_t u) { return u >= 0xDC80 && u <= 0xDCFF; }

void appendEscapedByte(std::string& out, char32_t unit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const unsigned byte = unit - kEscapedByteBase;
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

}  // namespace

std::string ToUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  AppendUtf8(out, text);
  return out;
}

void AppendUtf8(std::string& out, TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A run of ASCII, most of any text here, is copied at once.
    std::size_t run = i;
    while (run < text.size() && text[run] < 0x80) ++run;
    if (run > i) {
      const std::size_t at = out.size();
      out.resize(at + (run - i));
      for (std::size_t k = i; k < run; ++k) out[at + (k - i)] = static_cast<char>(text[k]);
      i = run;
      if (i == text.size()) break;
    }
    char32_t unit = text[i];
    if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (isEscapedByte(unit)) {
      appendEscapedByte(out, unit);  // shown, as it cannot be written
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
}

namespace {

// Decodes UTF-8. A byte that starts no valid sequence becomes U+FFFD (the
// whole bad sequence at once), or with `escapeBytes` the lone surrogate
// U+DC80 + (byte - 0x80), one for each byte, so that the bytes can be had
// back.
Text decodeUtf8(std::string_view utf8, bool escapeBytes) {
  Text out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // A run of ASCII is copied at once.
    std::size_t run = i;
    while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    if (run > i) {
      const std::size_t at = out.size();
      out.resize(at + (run - i));
      for (std::size_t k = i; k < run; ++k) out[at + (k - i)] = static_cast<char16_t>(utf8[k]);
      i = run;
      continue;
    }
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    bool valid = true;
    if ((lead & 0xE0) == 0xC0) {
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
      valid = false;
    }
    std::size_t j = i + 1;
    for (int k = 0; valid && k < extra; ++k, ++j) {
      if (j >= utf8.size() || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    }
    if (valid && (cp < minimum || cp > 0x10FFFF || isHighSurrogate(cp) || isLowSurrogate(cp))) valid = false;
    if (valid) {
      appendUtf16(out, cp);
      i = j;
    } else if (escapeBytes) {
      out += static_cast<char16_t>(kEscapedByteBase + lead);
      ++i;
    } else {
      out += static_cast<char16_t>(kReplacement);
      i = std::max(j, i + 1);
    }
  }
  return out;
}

}  // namespace

Text FromUtf8(std::string_view utf8) { return decodeUtf8(utf8, false); }

Text FromFileName(std::string_view bytes) { return decodeUtf8(bytes, true); }

std::string ToFileName(TextView name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (isEscapedByte(name[i])) {  // a pair's low half is taken with its high half
      out += static_cast<char>(name[i] - kEscapedByteBase);
    } else {
      std::size_t end = i + 1;
      if (isHighSurrogate(name[i]) && end < name.size() && isLowSurrogate(name[end])) ++end;
      AppendUtf8(out, name.substr(i, end - i));
      i = end - 1;
    }
  }
  return out;
}

Text DecimalText(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

TextView TrimmedBlanks(TextView text) {
  const std::size_t start = text.find_first_not_of(u' ');
  if (start == TextView::npos) return TextView();
  return text.substr(start, text.find_last_not_of(u' ') - start + 1);
}

std::string PercentEncoded(std::string_view bytes, std::string_view alsoKept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : bytes) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~' || alsoKept.find(c) != std::string_view::npos;
    if (kept) {
      encoded += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace dadarivo

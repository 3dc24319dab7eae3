#include "qt_window/compact_path.h"

#include <vector>

namespace dadarivo::qt_window {
namespace {

constexpr TextView kEllipsis = u"...";

bool isSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Ends of the leading parts that may stay in front of "...": each is the
// position just past a separator of `directory`, from the one that ends the
// first component onwards. Leading separators (root, "\\server") belong to
// the first component.
std::vector<std::size_t> keepableBeginnings(TextView directory) {
  std::vector<std::size_t> ends;
  std::size_t at = 0;
  while (at < directory.size() && isSeparator(directory[at])) ++at;
  for (; at < directory.size(); ++at) {
    if (isSeparator(directory[at])) ends.push_back(at + 1);
  }
  return ends;
}

// The longest head of `name` followed by "..." that fits; "..." alone when
// nothing does.
Text cutName(TextView name, int maxWidth, const TextMeasure& measure) {
  for (std::size_t keep = name.size(); keep-- > 0;) {
    // Never split a surrogate pair: cutting after a high surrogate would
    // leave half a character.
    if (keep > 0 && isHighSurrogate(name[keep - 1])) continue;
    Text candidate(name.substr(0, keep));
    candidate += kEllipsis;
    if (measure(candidate) <= maxWidth) return candidate;
  }
  return Text(kEllipsis);
}

}  // namespace

Text CompactPath(TextView path, int maxWidth, const TextMeasure& measure) {
  if (measure(path) <= maxWidth) return Text(path);

  std::size_t lastSeparator = path.size();
  for (std::size_t at = path.size(); at-- > 0;) {
    if (isSeparator(path[at])) {
      lastSeparator = at;
      break;
    }
  }

  if (lastSeparator < path.size()) {
    const TextView directory = path.substr(0, lastSeparator);
    const TextView separatorAndName = path.substr(lastSeparator);

    const auto beginnings = keepableBeginnings(directory);
    for (auto end = beginnings.rbegin(); end != beginnings.rend(); ++end) {
      Text candidate(directory.substr(0, *end));
      candidate += kEllipsis;
      candidate += separatorAndName;
      if (measure(candidate) <= maxWidth) return candidate;
    }

    Text withoutBeginning(kEllipsis);
    withoutBeginning += separatorAndName;
    if (measure(withoutBeginning) <= maxWidth) return withoutBeginning;
  }

  const TextView name = lastSeparator < path.size() ? path.substr(lastSeparator + 1) : path;
  return cutName(name, maxWidth, measure);
}

}  // namespace dadarivo::qt_window

#pragma once

#include "common/text.h"

namespace dadarivo::update {

// A text as it goes between single quotes in a statement: each apostrophe doubled.
inline Text DoubleApostrophes(TextView text) {
  Text doubled;
  doubled.reserve(text.size() + 2);
  for (const char16_t unit : text) {
    doubled += unit;
    if (unit == u'\'') doubled += u'\'';
  }
  return doubled;
}

}  // namespace dadarivo::update

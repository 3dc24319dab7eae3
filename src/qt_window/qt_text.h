#pragma once

#include <QString>

#include "common/text.h"

namespace dadarivo::qt_window {

// The program's UTF-16 text and Qt's strings share their code units, so the
// conversions copy them unchanged.
inline QString ToQString(TextView text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

inline Text FromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace dadarivo::qt_window

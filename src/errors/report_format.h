#pragma once

#include <string>

#include "common/text.h"
#include "errors/error_state.h"
#include "platform/clock.h"

namespace dadarivo::errors {

// What a report says, gathered before it is written anywhere.
struct ReportContent {
  Text productName;
  Text executableName;
  Text procedureName;
  ErrorState error;
  Text extraText;
};

// The twelve lines shown in the message box, each ended by CR LF.
Text ComposeBoxText(const ReportContent& content);

// The eight-line record appended to error.log, each line ended by CR LF.
Text ComposeLogRecord(const ReportContent& content, const platform::LocalTime& time);

// "DD-MMM-YYYY  HH:MM:SS": the log record's first line, without its line end.
Text FormatLogTimestamp(const platform::LocalTime& time);

}  // namespace dadarivo::errors

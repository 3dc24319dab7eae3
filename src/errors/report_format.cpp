#include "errors/report_format.h"

namespace dadarivo::errors {
namespace {

constexpr char16_t kLineEnd[] = u"\r\n";

Text twoDigits(int value) {
  Text digits = DecimalText(value);
  return digits.size() < 2 ? u"0" + digits : digits;
}

// The log keeps one item per line and no tabs, whatever a description holds.
Text singleLine(TextView text) {
  Text result(text);
  for (char16_t& unit : result) {
    if (unit == u'\r' || unit == u'\n' || unit == u'\t') unit = u' ';
  }
  return result;
}

}  // namespace

Text ComposeBoxText(const ReportContent& content) {
  const Text lines[] = {
      u"An error has occurred.",
      u"",
      u"Product Name: \t" + content.productName,
      u"Application File:  \t" + content.executableName,
      u"Module: \t\t" + content.procedureName,
      u"Line Number: \t" + DecimalText(content.error.line),
      u"",
      u"Error Number: \t" + DecimalText(content.error.number),
      u"Error Description: \t" + content.error.description,
      u"",
      u"",
      content.extraText,
  };
  Text text;
  for (const Text& line : lines) text += line + kLineEnd;
  return text;
}

Text FormatLogTimestamp(const platform::LocalTime& time) {
  return twoDigits(time.day) + u"-" + time.monthAbbreviation + u"-" + DecimalText(time.year) + u"  " +
         twoDigits(time.hour) + u":" + twoDigits(time.minute) + u":" + twoDigits(time.second);
}

Text ComposeLogRecord(const ReportContent& content, const platform::LocalTime& time) {
  const Text lines[] = {
      FormatLogTimestamp(time),
      u"Error logged by application: " + singleLine(content.executableName),
      u"In module: " + singleLine(content.procedureName),
      u"At line: " + DecimalText(content.error.line),
      u"Error Number: " + DecimalText(content.error.number),
      u"Error Description: " + singleLine(content.error.description),
      Text(50, u'-'),
      u"",
  };
  Text text;
  for (const Text& line : lines) text += line + kLineEnd;
  return text;
}

}  // namespace dadarivo::errors

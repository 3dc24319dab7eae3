#include "platform/message_presenter.h"

#include <iostream>

namespace dadarivo::platform {

void StandardErrorPresenter::showInformation(const Text& title, const Text& text) {
  // The report's lines end in CR LF for the box and the log; a terminal wants LF.
  std::string body = ToUtf8(text);
  std::string plain;
  plain.reserve(body.size());
  for (char c : body) {
    if (c != '\r') plain += c;
  }
  std::cerr << ToUtf8(title) << ":\n" << plain << std::flush;
}

}  // namespace dadarivo::platform

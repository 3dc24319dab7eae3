#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dadarivo::app {

// The URL of a calendar collection on a server, as --publish takes it. It
// never holds a password: a URL with one is refused before anything else.
struct ServerUrl {
  std::string scheme;  // "http" or "https", in lower case
  std::string user;    // the user name the URL names, percent-decoded; empty when none
  std::string host;    // as written, an IPv6 address in its brackets
  std::string port;    // digits, or empty for the scheme's own
  std::string path;    // begins and ends with '/'

  // scheme://host[:port]: where the server's absolute paths lead.
  std::string origin() const;
  // The collection's URL without the user name: what requests go to and
  // reports name.
  std::string collection() const { return origin() + path; }
  // The host without the brackets of an IPv6 address, as ~/.netrc names it.
  std::string hostName() const;
};

// Parses `text`, or says in `problem` what is wrong with it. The problem
// never repeats the URL, so a password in it is not echoed.
std::optional<ServerUrl> ParseServerUrl(std::string_view text, std::string& problem);

}  // namespace dadarivo::app

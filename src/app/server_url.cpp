#include "app/server_url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace dadarivo::app {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%40" and the like decoded; a '%' not followed by two hex digits stays.
std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

bool IsPort(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return false;
  int port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  return error == std::errc() && end == digits.data() + digits.size() && port >= 1 && port <= 65535;
}

}  // namespace

std::string ServerUrl::origin() const { return scheme + "://" + host + (port.empty() ? "" : ":" + port); }

std::string ServerUrl::hostName() const {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
  return host;
}

std::optional<ServerUrl> ParseServerUrl(std::string_view text, std::string& problem) {
  const std::string_view what = "the URL of '--publish'";
  const std::size_t schemeEnd = text.find("://");
  ServerUrl url;
  if (schemeEnd != std::string_view::npos) url.scheme = Lower(text.substr(0, schemeEnd));
  if (url.scheme != "http" && url.scheme != "https") {
    problem = std::string(what) + " must begin with http:// or https://";
    return std::nullopt;
  }
  std::string_view rest = text.substr(schemeEnd + 3);
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view path = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view userInfo = authority.substr(0, at);
    if (userInfo.find(':') != std::string_view::npos) {
      problem = std::string(what) +
                " holds a password: a password never goes on the command line (give it in "
                "DADARIVO11_PASSWORD, in ~/.netrc or at the prompt)";
      return std::nullopt;
    }
    url.user = PercentDecoded(userInfo);
    authority.remove_prefix(at + 1);
  }
  // The host, an IPv6 address in brackets, then ":port".
  std::size_t hostEnd = 0;
  if (authority.starts_with('[')) {
    hostEnd = authority.find(']');
    hostEnd = hostEnd == std::string_view::npos ? authority.size() : hostEnd + 1;
  } else {
    hostEnd = std::min(authority.find(':'), authority.size());
  }
  url.host = std::string(authority.substr(0, hostEnd));
  if (url.host.empty() || url.host == "[]") {
    problem = std::string(what) + " names no server";
    return std::nullopt;
  }
  const std::string_view afterHost = authority.substr(hostEnd);
  if (!afterHost.empty()) {
    if (afterHost.front() != ':' || !IsPort(afterHost.substr(1))) {
      problem = std::string(what) + " has a port that is not a number from 1 to 65535";
      return std::nullopt;
    }
    url.port = std::string(afterHost.substr(1));
  }
  if (path.find_first_of("?#") != std::string_view::npos) {
    problem = std::string(what) + " names a calendar collection: it has no '?' or '#' part";
    return std::nullopt;
  }
  url.path = path.empty() ? "/" : std::string(path);
  if (url.path.back() != '/') url.path += '/';
  return url;
}

}  // namespace dadarivo::app

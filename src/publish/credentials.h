#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/server_url.h"

namespace dadarivo::publish {

// The environment variable a password may come from.
inline constexpr char kPasswordVariable[] = "DADARIVO11_PASSWORD";

// Asks the user for a password; the terminal's own is TerminalPasswordPrompt,
// tests give another.
class PasswordPrompt {
 public:
  virtual ~PasswordPrompt() = default;
  // Shows `prompt` and returns what the user typed, or nothing when no one
  // can be asked.
  virtual std::optional<std::string> askPassword(const std::string& prompt) = 0;
};

// Asks on the terminal, without echo, when standard input is one; asks nothing
// otherwise (a script, a pipe).
class TerminalPasswordPrompt final : public PasswordPrompt {
 public:
  std::optional<std::string> askPassword(const std::string& prompt) override;
};

// One entry of a netrc file.
struct NetrcEntry {
  std::string login;
  std::optional<std::string> password;
};

// The first entry of the netrc `file` for `host` (a "machine" entry; the
// "default" entry is not taken: a password goes only to the host it is
// for) and, when `user` is not empty, for that login. Nothing when the file
// cannot be read or has no such entry.
std::optional<NetrcEntry> FindNetrcEntry(const std::filesystem::path& file, std::string_view host,
                                         std::string_view user);

struct Credentials {
  std::string user;                     // empty: no login
  std::optional<std::string> password;  // never shown anywhere
};

// The login for `server`: the user name `user` (the command line's or the
// URL's) or else the login of ~/.netrc for the host; the password, first
// found, from DADARIVO11_PASSWORD, ~/.netrc ($HOME/.netrc) for that host and
// user, or `prompt` when a user name is known.
Credentials FindCredentials(const app::ServerUrl& server, const std::string& user, PasswordPrompt& prompt);

}  // namespace dadarivo::publish

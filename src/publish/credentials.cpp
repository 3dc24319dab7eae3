#include "publish/credentials.h"

#include <cstdlib>

namespace dadarivo::publish {

Credentials FindCredentials(const app::ServerUrl& server, const std::string& user, PasswordPrompt& prompt) {
  Credentials credentials{user, std::nullopt};
  const char* home = std::getenv("HOME");
  const std::filesystem::path netrc = home != nullptr && *home != '\0' ? std::filesystem::path(home) / ".netrc" : "";
  std::optional<NetrcEntry> entry;
  if (!netrc.empty()) entry = FindNetrcEntry(netrc, server.hostName(), user);
  if (credentials.user.empty() && entry) credentials.user = entry->login;

  if (const char* password = std::getenv(kPasswordVariable)) {
    credentials.password = password;
  } else if (entry && entry->password) {
    credentials.password = entry->password;
  } else if (!credentials.user.empty()) {
    credentials.password = prompt.askPassword("Password for " + credentials.user + " at " + server.hostName() + ": ");
  }
  return credentials;
}

}  // namespace dadarivo::publish

// A Radicale server of the test's own on 127.0.0.1, its storage and its
// users in a temporary folder.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace dadarivo::testing {

// A port nobody listens on now.
inline int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(probe);
  return ntohs(address.sin_port);
}

inline bool Answers(int port) {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return connected;
}

// Radicale with Basic authentication for the users `users` ("name:password"
// lines of its htpasswd file, plain text), stopped when the object goes.
class LocalRadicale {
 public:
  explicit LocalRadicale(const std::vector<std::string>& users) {
    {
      std::ofstream htpasswd(folder_ / "users");
      for (const std::string& user : users) htpasswd << user << '\n';
    }
    std::vector<std::string> arguments = {"radicale",
                                          "--server-hosts",
                                          "127.0.0.1:" + std::to_string(port_),
                                          "--storage-filesystem-folder",
                                          (folder_ / "storage").string(),
                                          "--auth-type",
                                          "htpasswd",
                                          "--auth-htpasswd-filename",
                                          (folder_ / "users").string(),
                                          "--auth-htpasswd-encryption",
                                          "plain",
                                          "--auth-delay",
                                          "0"};
    std::vector<char*> pointers;
    for (auto& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (folder_ / "radicale.log").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawnp(&pid_, "radicale", &actions, nullptr, pointers.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // Ready when it takes a connection (it stops by itself on failure).
    for (int attempt = 0; pid_ != 0 && attempt < 300 && !Answers(port_); ++attempt) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~LocalRadicale() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  LocalRadicale(const LocalRadicale&) = delete;
  LocalRadicale& operator=(const LocalRadicale&) = delete;

  bool running() const { return pid_ != 0 && Answers(port_); }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::filesystem::path storage() const { return folder_ / "storage"; }
  std::string log() const {
    std::ifstream in(folder_ / "radicale.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  TempDir folder_;
  int port_ = FreePort();
  pid_t pid_ = 0;
};

}  // namespace dadarivo::testing

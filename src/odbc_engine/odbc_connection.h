#pragma once

#include "odbc_engine/odbc_handle.h"

namespace dadarivo::db::odbc {

// The driver manager's environment and one connection made in it,
// disconnected and freed with their owner.
class DriverConnection {
 public:
  DriverConnection(Handle environment, Handle connection)
      : environment_(std::move(environment)), connection_(std::move(connection)) {}
  ~DriverConnection();
  DriverConnection(DriverConnection&&) noexcept = default;
  DriverConnection& operator=(DriverConnection&&) = delete;
  DriverConnection(const DriverConnection&) = delete;
  DriverConnection& operator=(const DriverConnection&) = delete;

  const Handle& handle() const { return connection_; }
  bool isOpen() const { return static_cast<bool>(connection_); }
  // Disconnects; the connection is gone afterwards even when the driver
  // failed to close, which is then thrown.
  void disconnect();

 private:
  Handle environment_;
  Handle connection_;
};

}  // namespace dadarivo::db::odbc

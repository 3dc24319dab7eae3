#pragma once

#include <cstdint>

// Every error number the program reports, in one place. Run-time errors keep
// their classic small numbers; failures of the database layer carry the
// negative 32-bit codes that data-access errors are known by.
namespace dadarivo::errors::number {

// Run-time errors.
inline constexpr std::int32_t kInvalidProcedureCall = 5;
inline constexpr std::int32_t kOverflow = 6;
inline constexpr std::int32_t kOutOfMemory = 7;
inline constexpr std::int32_t kSubscriptOutOfRange = 9;
inline constexpr std::int32_t kTypeMismatch = 13;
inline constexpr std::int32_t kInternalError = 51;
inline constexpr std::int32_t kFileNotFound = 53;
inline constexpr std::int32_t kDeviceIoError = 57;
inline constexpr std::int32_t kFileAlreadyExists = 58;
inline constexpr std::int32_t kDiskFull = 61;
inline constexpr std::int32_t kPermissionDenied = 70;
inline constexpr std::int32_t kPathFileAccessError = 75;
inline constexpr std::int32_t kPathNotFound = 76;
inline constexpr std::int32_t kObjectVariableNotSet = 91;
inline constexpr std::int32_t kInvalidUseOfNull = 94;

// Database errors (0x80004005 and friends, as signed 32-bit numbers).
// Errors raised by the database driver: a file that cannot be found, opened,
// written or locked, a constraint that refuses a row.
inline constexpr std::int32_t kDriverError = -2147467259;          // 0x80004005
// The statement could not be understood.
inline constexpr std::int32_t kSyntaxError = -2147217900;          // 0x80040E14
// A quoted value does not convert to its column's type.
inline constexpr std::int32_t kDataTypeMismatch = -2147217913;     // 0x80040E07
// A value too large for its field: a number out of the column's range, a
// text longer than the column's size.
inline constexpr std::int32_t kDataOverflow = -2147217833;         // 0x80040E57
// A field was read with no current record.
inline constexpr std::int32_t kNoCurrentRecord = -2146825267;      // 0x800A0BCD
// A field name or position that the record set does not have.
inline constexpr std::int32_t kItemNotFound = -2146825023;         // 0x800A0CC1
// An operation on a connection or record set that is not open.
inline constexpr std::int32_t kObjectClosed = -2146824584;         // 0x800A0E78
// An operation that needs a closed object on an open one.
inline constexpr std::int32_t kObjectOpen = -2146824583;           // 0x800A0E79
// An operation that makes no sense in the object's state (a commit without
// a transaction).
inline constexpr std::int32_t kIllegalOperation = -2146825069;     // 0x800A0C93
// A record set opened without a usable connection.
inline constexpr std::int32_t kConnectionUnusable = -2146824579;   // 0x800A0E7D

}  // namespace dadarivo::errors::number

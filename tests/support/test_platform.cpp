/*
 * Implements the platform hooks declared in test_platform.h: Win32 calls on Windows and POSIX
 * calls elsewhere.
 */
#include "support/test_platform.h"

#include <stdexcept>

#ifdef _WIN32
#include <stdlib.h>
#include <windows.h>
#else
#include <stdlib.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace vsl::testing {

#ifdef _WIN32

void SetFileTime(const std::string& path, std::time_t when) {
  // The first call, with no buffer, returns the length in wide characters including the
  // terminator. The size is clamped to at least 1 so that wide is never empty.
  const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), length);
  HANDLE file = CreateFileW(wide.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot date " + path);
  // FILETIME counts 100 ns from 1601-01-01.
  const ULONGLONG ticks = (static_cast<ULONGLONG>(when) + 11644473600ULL) * 10000000ULL;
  FILETIME stamp{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  // Sets the last access and last write times to the same stamp; passing nullptr leaves the
  // creation time unchanged.
  const bool ok = ::SetFileTime(file, nullptr, &stamp, &stamp) != 0;
  CloseHandle(file);
  if (!ok) throw std::runtime_error("cannot date " + path);
}

bool IsSuperUser() {
  // This is always false on Windows.
  return false;
}

void SetEnvironment(const std::string& name, const char* value) {
  // On Windows, _putenv_s with an empty value removes the variable.
  _putenv_s(name.c_str(), value ? value : "");
}

#else

void SetFileTime(const std::string& path, std::time_t when) {
  // Sets both the access and the modification time to when, with zero microseconds.
  const timeval stamp[2] = {{when, 0}, {when, 0}};
  if (utimes(path.c_str(), stamp) != 0) throw std::runtime_error("cannot date " + path);
}

bool IsSuperUser() {
  // An effective user id of 0 is the super-user.
  return geteuid() == 0;
}

void SetEnvironment(const std::string& name, const char* value) {
  // The third argument, 1, replaces any existing value.
  if (value)
    setenv(name.c_str(), value, 1);
  else
    unsetenv(name.c_str());
}

#endif

}  // namespace vsl::testing

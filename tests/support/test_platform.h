#pragma once
// What the tests need from the system beyond the C++ library, in one place: file times, whether the
// run has the super-user's rights, environment variables. The tests of what only POSIX systems have
// (named pipes, devices, symbolic links, permissions, resource limits, child processes) skip themselves
// on Windows with kPosixOnly as the reason.

#include <ctime>
#include <filesystem>
#include <string>

namespace vsl::testing {

inline constexpr const char* kPosixOnly = "POSIX only: no such thing on Windows";

// The path named by UTF-8 text: on Windows the C library would read a narrow name in the ANSI code page.
inline std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Sets the file's modification time to `when` (seconds since 1970, UTC).
void SetFileTime(const std::string& path, std::time_t when);

// True when the run may read and write every file whatever its permissions.
bool IsSuperUser();

// Sets (or, given nullptr, removes) an environment variable of this process.
void SetEnvironment(const std::string& name, const char* value);

}  // namespace vsl::testing

#pragma once
// What the programs ask of the operating system, in one place for Linux and Windows: a path as the
// system takes it, a file opened once for its bytes and its date, what a path names and whether two
// paths name one file, writing to a device or a pipe, and two process settings made at the start.
//
// A path is carried through both programs as a std::string: on Linux the bytes the file system gives
// and takes (a name need not be valid UTF-8), on Windows UTF-8 (the system's names are UTF-16).

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vsl {

// The path the system opens for a path as the programs carry it, and back.
std::filesystem::path SystemPath(std::string_view path);
std::string CarriedPath(const std::filesystem::path& path);

// What a path names, links followed.
enum class PathKind { Missing, Regular, Folder, Pipe, Device };
PathKind KindOf(std::string_view path);

// Equal for two paths that name one file, through links or another spelling of the path: the
// file system and the file's number in it.
struct FileIdentity {
  uint64_t Volume = 0;
  uint64_t Index = 0;
  uint64_t IndexHigh = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(std::string_view path);
// The file that standard output writes to; none for a terminal, a pipe or a closed output.
std::optional<FileIdentity> StandardOutputIdentity();

// A file opened once for reading: its kind, size and last-write time come from the open file, so that
// they belong to the bytes read, also when the name is given to another file meanwhile. Opening does
// not wait: a named pipe without a writer opens and is refused as not a regular file by its caller.
class InputFile {
 public:
  // Throws SaveError "cannot open the file: <reason>".
  explicit InputFile(std::string_view path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  PathKind Kind() const { return kind_; }
  int64_t Size() const { return size_; }
  // The last-write time in local time. Throws SaveError when it does not convert.
  std::tm LocalWriteTime() const;
  // The same instant as seconds since 1970-01-01 UTC, whose offset from local time it fixes.
  int64_t UnixWriteTime() const;
  // Reads up to `n` bytes; 0 at the end. Throws SaveError "cannot read the file: <reason>".
  size_t Read(uint8_t* into, size_t n);

 private:
  intptr_t handle_ = -1;
  PathKind kind_ = PathKind::Missing;
  int64_t size_ = 0;
  int64_t writeTime_ = 0;  // seconds since 1970 (Linux) or 100 ns ticks since 1601 (Windows), UTC
};

// Writes `bytes` to the device or named pipe at `path`, which is opened as it is and never replaced. A
// pipe that no program reads from is refused at once instead of waiting for a reader. The reason of a
// failure ("cannot open the file: …"), or empty when all was written.
std::string WriteThrough(std::string_view path, std::string_view bytes);

// The arguments after the program's name, as paths are carried: argv's bytes on Linux; on Windows the
// system's UTF-16 command line as UTF-8 (argv there is in the ANSI code page, which loses every name
// outside it).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// At the start of both programs: a write beyond a file size limit fails and is reported (the old file
// kept) instead of ending the program.
void KeepRunningBeyondFileSizeLimit();

// Whether the process runs under a limit on its address space. Threads reserve room in it (their
// stacks, their memory arenas, kept by the system for reuse after they end) in amounts that depend on
// their number and timing, so a batch under such a limit loads its files one at a time.
bool AddressSpaceIsLimited();

}  // namespace vsl

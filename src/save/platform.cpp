// The system calls of both programs, for Linux and for Windows.

#include "save/platform.h"

#include <algorithm>
#include <cstring>

#include "save/save_error.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h
#include <shellapi.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace vsl {

#ifdef _WIN32

namespace {

// The reasons a referee meets, in the words the Linux build uses; others by their number.
std::string Reason(DWORD error) {
  // Several codes share one wording so that Windows messages read like the Linux strerror texts.
  // For example, ERROR_INVALID_NAME reads as a missing file, and an unlisted code 1234 gives
  // "system error 1234".
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "another program is using the file";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    default:
      return "system error " + std::to_string(error);
  }
}

// All three share modes let the open succeed while another program holds the file, even for
// deletion. FILE_FLAG_BACKUP_SEMANTICS is required to get a handle to a folder, which KindOf needs
// to report Folder. OPEN_EXISTING never creates a file.
HANDLE OpenExisting(std::string_view path, DWORD access) {
  return CreateFileW(SystemPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// GetFileType settles devices and pipes first, and only disk files reach the attributes. Without
// info, a folder falls through as Regular.
PathKind KindOfHandle(HANDLE h, const BY_HANDLE_FILE_INFORMATION* info) {
  switch (GetFileType(h)) {
    case FILE_TYPE_CHAR:
      return PathKind::Device;
    case FILE_TYPE_PIPE:
      return PathKind::Pipe;
    default:
      break;
  }
  if (info != nullptr && (info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::Folder;
  return PathKind::Regular;
}

}  // namespace

// The bytes are reinterpreted as char8_t so that std::filesystem decodes them as UTF-8 rather than
// in the ANSI code page.
std::filesystem::path SystemPath(std::string_view path) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

// u8string converts the path's UTF-16 to UTF-8, and its char8_t units are copied byte for byte
// into a std::string.
std::string CarriedPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Access 0 asks for metadata only. Any open failure, access denied included, is reported as
// Missing.
PathKind KindOf(std::string_view path) {
  const HANDLE h = OpenExisting(path, 0);
  if (h == INVALID_HANDLE_VALUE) return PathKind::Missing;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(h, &info) != 0;
  const PathKind kind = KindOfHandle(h, known ? &info : nullptr);
  CloseHandle(h);
  return kind;
}

// The handle is closed before info is checked, so both the success and failure paths release it.
std::optional<FileIdentity> IdentityOf(std::string_view path) {
  const HANDLE h = OpenExisting(path, 0);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  if (!known) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexLow, info.nFileIndexHigh};
}

// Only a disk file has an identity. A console is FILE_TYPE_CHAR and a pipe FILE_TYPE_PIPE, so both
// give none, and so does a process with no standard output, where GetStdHandle returns null.
std::optional<FileIdentity> StandardOutputIdentity() {
  const HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  BY_HANDLE_FILE_INFORMATION info{};
  if (h == nullptr || h == INVALID_HANDLE_VALUE || GetFileType(h) != FILE_TYPE_DISK ||
      GetFileInformationByHandle(h, &info) == 0) {
    return std::nullopt;
  }
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexLow, info.nFileIndexHigh};
}

// When GetFileInformationByHandle fails, kind_ comes from the handle type alone, and size_ and
// writeTime_ stay 0.
InputFile::InputFile(std::string_view path) {
  const HANDLE h = OpenExisting(path, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) throw SaveError("cannot open the file: " + Reason(GetLastError()));
  // The handle is kept as an integer, and the destructor casts it back.
  handle_ = reinterpret_cast<intptr_t>(h);
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(h, &info) == 0) {
    kind_ = KindOfHandle(h, nullptr);
    return;
  }
  kind_ = KindOfHandle(h, &info);
  // The two 32-bit halves are joined: high 1 and low 0 give 4294967296 bytes.
  size_ = static_cast<int64_t>((uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
  writeTime_ = static_cast<int64_t>((uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                    info.ftLastWriteTime.dwLowDateTime);
}

InputFile::~InputFile() {
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// writeTime_ counts 100 ns ticks since 1601. For example, 116444736000000000 ticks are 11644473600
// seconds, which gives 0, the Unix epoch.
int64_t InputFile::UnixWriteTime() const {
  constexpr int64_t kTicksPerSecond = 10'000'000, kSecondsFrom1601To1970 = 11'644'473'600;
  return writeTime_ / kTicksPerSecond - kSecondsFrom1601To1970;
}

std::tm InputFile::LocalWriteTime() const {
  // Splits writeTime_ back into the low and high DWORDs that the constructor joined.
  FILETIME utc{static_cast<DWORD>(writeTime_ & 0xFFFFFFFF), static_cast<DWORD>(uint64_t(writeTime_) >> 32)};
  SYSTEMTIME universal{}, local{};
  // The offset of the time zone on that day, summer time included, as the system's file list shows it.
  if (FileTimeToSystemTime(&utc, &universal) == 0 ||
      SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local) == 0) {
    throw SaveError("cannot read the file date: it does not convert to local time");
  }
  // tm counts years from 1900 and months from 0. tm_wday, tm_yday and tm_isdst stay 0.
  std::tm t{};
  t.tm_year = local.wYear - 1900;
  t.tm_mon = local.wMonth - 1;
  t.tm_mday = local.wDay;
  t.tm_hour = local.wHour;
  t.tm_min = local.wMinute;
  t.tm_sec = local.wSecond;
  return t;
}

size_t InputFile::Read(uint8_t* into, size_t n) {
  DWORD got = 0;
  // ReadFile takes a 32-bit DWORD count, so one call asks for at most 2^30 bytes. A larger n
  // returns a short count, and the caller reads again.
  const DWORD ask = static_cast<DWORD>(std::min<size_t>(n, size_t{1} << 30));
  if (ReadFile(reinterpret_cast<HANDLE>(handle_), into, ask, &got, nullptr) == 0)
    throw SaveError("cannot read the file: " + Reason(GetLastError()));
  return got;
}

// OpenExisting never creates the file. WriteFile may write less than asked, so the loop continues
// from where it stopped. A call that writes nothing ends the loop instead of repeating forever.
std::string WriteThrough(std::string_view path, std::string_view bytes) {
  const HANDLE h = OpenExisting(path, GENERIC_WRITE);
  if (h == INVALID_HANDLE_VALUE) return "cannot open the file: " + Reason(GetLastError());
  std::string reason;
  while (!bytes.empty()) {
    DWORD put = 0;
    const DWORD ask = static_cast<DWORD>(std::min<size_t>(bytes.size(), size_t{1} << 30));
    if (WriteFile(h, bytes.data(), ask, &put, nullptr) == 0 || put == 0) {
      reason = "cannot write the file: " + Reason(GetLastError());
      break;
    }
    bytes.remove_prefix(put);
  }
  CloseHandle(h);
  return reason;
}

// Element 0 of the wide list is the program name and is skipped. If the command line cannot be
// parsed, argv is used, and std::min(argc, 1) keeps argc 0 from skipping past the end.
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(CarriedPath(std::filesystem::path(wide[i])));
  LocalFree(wide);
  return args;
}

// Nothing to set here; the Linux build ignores SIGXFSZ.
void KeepRunningBeyondFileSizeLimit() {}

bool AddressSpaceIsLimited() {
  return false;  // Windows limits a process's memory through job objects, which commit rather than reserve
}

#else  // Linux

namespace {

// The default reads errno at the call, so it must be called before any other call can change
// errno.
std::string Reason(int error = errno) {
  return std::strerror(error);
}

// A socket counts as a Pipe. Character and block devices, and any other type, fall through to
// Device.
PathKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return PathKind::Regular;
  if (S_ISDIR(mode)) return PathKind::Folder;
  if (S_ISFIFO(mode) || S_ISSOCK(mode)) return PathKind::Pipe;
  return PathKind::Device;
}

}  // namespace

std::filesystem::path SystemPath(std::string_view path) {
  return std::filesystem::path(std::string(path));
}

std::string CarriedPath(const std::filesystem::path& path) {
  return path.string();
}

// stat follows symbolic links, so a dangling link is Missing, as is any other failure.
PathKind KindOf(std::string_view path) {
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0) return PathKind::Missing;
  return KindOfMode(st.st_mode);
}

std::optional<FileIdentity> IdentityOf(std::string_view path) {
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0) return std::nullopt;
  // The third field stays 0, so two identities compare by device and inode alone.
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), 0};
}

std::optional<FileIdentity> StandardOutputIdentity() {
  struct stat st {};
  // Only a regular file has an identity; a terminal, a pipe or a closed descriptor gives none.
  if (::fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), 0};
}

InputFile::InputFile(std::string_view path) {
  // O_NONBLOCK lets a FIFO with no writer open at once. O_NOCTTY keeps a terminal from becoming
  // the controlling terminal. O_CLOEXEC keeps the descriptor out of child programs.
  const int fd = ::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw SaveError("cannot open the file: " + Reason());
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // errno is saved first because close may overwrite it.
    const int error = errno;
    ::close(fd);
    throw SaveError("cannot read the file: " + Reason(error));
  }
  // The descriptor is stored only after fstat succeeds. A throwing constructor runs no destructor,
  // so the failure path above closes it itself.
  handle_ = fd;
  kind_ = KindOfMode(st.st_mode);
  size_ = st.st_size;
  // st_mtime holds whole seconds since 1970 in UTC, so UnixWriteTime returns it unchanged.
  writeTime_ = st.st_mtime;
}

InputFile::~InputFile() {
  ::close(static_cast<int>(handle_));
}

int64_t InputFile::UnixWriteTime() const {
  return writeTime_;
}

std::tm InputFile::LocalWriteTime() const {
  const auto time = static_cast<time_t>(writeTime_);
  std::tm local{};
  // localtime_r returns null when the time cannot be represented in local time.
  if (localtime_r(&time, &local) == nullptr) {
    throw SaveError("cannot read the file date: it does not convert to local time");
  }
  return local;
}

size_t InputFile::Read(uint8_t* into, size_t n) {
  for (;;) {
    // A read interrupted by a signal is retried. Any other error throws, and 0 means the end of
    // the file.
    const ssize_t got = ::read(static_cast<int>(handle_), into, n);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw SaveError("cannot read the file: " + Reason());
  }
}

// A FIFO is opened without waiting, so that one with no program reading from it is refused at once
// instead of blocking the program until a reader comes; then it is written as any file.
std::string WriteThrough(std::string_view path, std::string_view bytes) {
  const int fd = ::open(std::string(path).c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO) return "no program is reading from this FIFO";
    return "cannot open the file: " + Reason();
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Once open, the descriptor is made blocking, so a full pipe makes write wait instead of failing
  // with EAGAIN. If either fcntl call fails, nothing is written and the failure is reported.
  bool written = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
  while (written && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes ends the loop as a failure instead of looping.
    written = n > 0;
    if (written) bytes.remove_prefix(static_cast<size_t>(n));
  }
  // errno is captured before close can change it. It is only used when written is false.
  const int reason = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) return "cannot write the file: " + Reason(reason);
  // A failed close is also reported as a failed write, in close's own errno.
  return closed ? std::string() : "cannot write the file: " + Reason();
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

void KeepRunningBeyondFileSizeLimit() {
  // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of ending the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
}

bool AddressSpaceIsLimited() {
  rlimit limit{};
  // A failed getrlimit counts as no limit, and so does a current limit of RLIM_INFINITY.
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

#endif

}  // namespace vsl

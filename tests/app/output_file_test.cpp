#include "app/export/output_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/scratch_dir.h"
#include "support/test_platform.h"

namespace vsl {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifndef _WIN32
void Put(const std::string& path, const std::string& text, mode_t mode, uid_t owner = 0) {
  std::ofstream(path) << text;
  EXPECT_EQ(::chmod(path.c_str(), mode) | ::chown(path.c_str(), owner, owner), 0);
}

#endif

// Whether writing `bytes` throws `message` (with an empty `message`: succeeds).
bool Writes(const std::string& path, const std::string& bytes, const std::string& message) {
  try {
    WriteOutputFile(path, bytes, {});
    return message.empty();
  } catch (const ExportError& e) {
    if (e.what() == message) return true;
    std::fprintf(stderr, "unexpected: %s\n", e.what());
    return false;
  }
}

#ifndef _WIN32
// Whether `body` returns true in a child process under a file size limit of 8 bytes, set after
// `before` (which may change the user) succeeded.
bool InChild(const std::function<bool()>& before, const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 8;
    ::_exit(before() && ::setrlimit(RLIMIT_FSIZE, &limit) == 0 && body() ? 0 : 1);
  }
  int status = -1;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

TEST(OutputFileTest, LongNamesAndAFailedWriteKeepsTheOldFile) {
  testing::ScratchDir scratch;
  const std::string tooLong = scratch.Path() + "/" + std::string(249, 'n');
  EXPECT_TRUE(Writes(tooLong, "x", tooLong + ": the name is too long: a written file's name has at most 248 characters"));
  const std::string path = scratch.Path() + "/" + std::string(248, 'n');
  WriteOutputFile(path, "first", {});
  WriteOutputFile(path, "second", {});
#ifndef _WIN32
  EXPECT_TRUE(InChild(
      [] { return true; },
      [&] { return Writes(path, "over the limit", path + ": cannot write the file: only 8 of 14 bytes could be written (the disk is full or a file size limit was reached)"); }));
#endif
  EXPECT_EQ(Read(path), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);  // nothing beside
}

// As user 65534: another user's file it may not write, its own read-only file, another user's file it
// may write (replaced: the new file keeps the permissions and is 65534's), and a file in a folder it may
// not write (written directly there).
TEST(OutputFileTest, OnlyWhatTheUserMayWriteIsReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << testing::kPosixOnly << " (users and permission bits)";
#else
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  testing::ScratchDir scratch;
  const std::string open = scratch.Path() + "/open", locked = scratch.Path() + "/locked";
  std::filesystem::create_directories(open);
  std::filesystem::create_directories(locked);
  ASSERT_EQ(::chmod(scratch.Path().c_str(), 0711) | ::chmod(open.c_str(), 0777), 0);
  Put(open + "/theirs", "root's", 0644);
  Put(open + "/mine", "read-only", 0444, 65534);
  Put(open + "/shared", "shared", 0666);
  Put(locked + "/res", "old results", 0644, 65534);
  const auto asNobody = [&] {
    return ::chdir(scratch.Path().c_str()) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
  };
  EXPECT_TRUE(InChild(asNobody, [&] {
    return Writes("open/theirs", "x", "open/theirs: cannot write the file: Permission denied") &&
           Writes("open/mine", "x", "open/mine: cannot write the file: Permission denied") &&
           Writes("open/shared", "by 65534", "") && Writes("locked/res", "new", "");
  }));
  EXPECT_EQ(Read(open + "/theirs") + Read(open + "/mine") + Read(open + "/shared") + Read(locked + "/res"),
            "root'sread-onlyby 65534new");
  struct stat shared {};
  EXPECT_EQ(::stat((open + "/shared").c_str(), &shared), 0);
  EXPECT_EQ(shared.st_uid, 65534u);
  EXPECT_EQ(shared.st_mode & 07777, 0666u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(open), {}), 3);
#endif
}

// Writers killed at random points, and two writers at once, of a long and a short text: the file is
// always one of the two texts whole, never the head of one with the tail of the other.
TEST(OutputFileTest, AKilledOrConcurrentWriterLeavesTheOldFileOrTheNewOneWhole) {
#ifdef _WIN32
  GTEST_SKIP() << testing::kPosixOnly << " (child processes killed mid-write)";
#else
  testing::ScratchDir scratch;
  const std::string path = scratch.Path() + "/Res.txt";
  const std::string longText(4 << 20, 'L'), shortText(1 << 20, 's');
  WriteOutputFile(path, longText, {});
  const auto writer = [&](const std::string& text) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (;;) WriteOutputFile(path, text, {});
    }
    return pid;
  };
  for (int round = 0; round < 12; ++round) {
    const pid_t a = writer(longText), b = writer(shortText);
    ::usleep(3000 + round * 1700);
    ::kill(a, SIGKILL);
    ::kill(b, SIGKILL);
    ::waitpid(a, nullptr, 0);
    ::waitpid(b, nullptr, 0);
    const std::string now = Read(path);
    ASSERT_TRUE(now == longText || now == shortText) << "round " << round << ": " << now.size() << " bytes";
  }
#endif
}

}  // namespace
}  // namespace vsl

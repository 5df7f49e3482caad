#pragma once
// What the referee decides about a round beyond the settings: its title, and the files left out of the
// standings, each with the reason the referee gave ("Cheat: reloads"). A file left out is not loaded:
// the batch is as if it had never been selected (the Ladder's best values, the maxima and the order
// follow the rest), and every output names it with its reason.

#include <stdexcept>
#include <string>
#include <vector>

namespace vsl {

// Longest title and reason kept; longer texts are refused rather than cut.
inline constexpr size_t kMaxRoundText = 200;

// A file left out by a name that several files of a selection bear; the message names them all.
class AmbiguousLeaveOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LeftOutFile {
  std::string Name;    // the file's name without its folder ("Bob.Save"), UTF-8
  std::string Reason;  // UTF-8, one line
};

// A file of the selection that was left out, as given to the load.
struct LeftOutPath {
  std::string Path;
  std::string Reason;
};

class Round {
 public:
  const std::string& Title() const { return title_; }
  // Throws std::invalid_argument (the message says what is wrong) for a text longer than kMaxRoundText
  // characters or holding a control character or invalid UTF-8.
  void SetTitle(const std::string& title);

  const std::vector<LeftOutFile>& LeftOut() const { return leftOut_; }
  // Leaves the file named `name` (a path's last part counts) out, or gives it a new reason. Throws
  // std::invalid_argument as SetTitle for the reason, and for an empty name or reason.
  void LeaveOut(const std::string& name, const std::string& reason);
  // Puts the file back into the standings; false when it was not left out.
  bool TakeBack(const std::string& name);
  // The reason the file at `path` is left out for; nullptr when it is not.
  const std::string* ReasonFor(const std::string& path) const;

  // The paths of `selection` to load, in order; the ones left out go into `leftOut`, in order. Throws
  // AmbiguousLeaveOutError, changing nothing, when a name left out is borne by two or more files of
  // `selection`.
  std::vector<std::string> Split(const std::vector<std::string>& selection,
                                 std::vector<LeftOutPath>& leftOut) const;

 private:
  std::string title_;
  std::vector<LeftOutFile> leftOut_;
};

// The last part of a path ('/' and, on Windows, '\\' separate), as Round matches names.
std::string FileNameOf(const std::string& path);

}  // namespace vsl

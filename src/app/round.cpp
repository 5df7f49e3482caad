// A round's title and the files left out of its standings.

#include "app/round.h"

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "save/file_info.h"

namespace vsl {
namespace {

// `text` as a title or reason: UTF-8, one line, of a bounded length.
void CheckText(const std::string& text, const char* what) {
  const QString decoded = QString::fromUtf8(text);
  // Invalid UTF-8 is replaced while decoding, so re-encoding no longer yields the same bytes and
  // the mismatch exposes it.
  if (decoded.toUtf8().toStdString() != text)
    throw std::invalid_argument(std::string("the ") + what + " is not valid UTF-8 text");
  // The count is in UTF-16 units, so a character outside the Basic Multilingual Plane counts as
  // two.
  if (static_cast<size_t>(decoded.size()) > kMaxRoundText) {
    throw std::invalid_argument(std::string("the ") + what + " is longer than " +
                                std::to_string(kMaxRoundText) + " characters");
  }
  // Other_Control covers CR, LF and tab, which would otherwise break a one-line title or reason.
  if (std::any_of(decoded.begin(), decoded.end(),
                  [](QChar c) { return c.category() == QChar::Other_Control; }))
    throw std::invalid_argument(std::string("the ") + what +
                                " holds a control character (a line break, a tab)");
}

}  // namespace

std::string FileNameOf(const std::string& path) {
  return path.substr(BaseNameStart(path));
}

void Round::SetTitle(const std::string& title) {
  CheckText(title, "round's title");
  title_ = title;
}

void Round::LeaveOut(const std::string& name, const std::string& reason) {
  // Names are reduced to their last part, so a full path and a bare name both refer to the same
  // entry.
  const std::string file = FileNameOf(name);
  if (file.empty()) throw std::invalid_argument("no file named to leave out");
  CheckText(file, "file name");
  if (reason.empty()) throw std::invalid_argument("no reason given for leaving out " + file);
  CheckText(reason, "reason");
  // Leaving out a name again only replaces its reason, and the entry keeps its place in the list.
  for (LeftOutFile& f : leftOut_) {
    if (f.Name == file) {
      f.Reason = reason;
      return;
    }
  }
  leftOut_.push_back({file, reason});
}

bool Round::TakeBack(const std::string& name) {
  const std::string file = FileNameOf(name);
  // Entries are unique by name because LeaveOut never adds a duplicate, so erasing the first match
  // removes the file entirely.
  const auto it =
      std::find_if(leftOut_.begin(), leftOut_.end(), [&](const LeftOutFile& f) { return f.Name == file; });
  if (it == leftOut_.end()) return false;
  leftOut_.erase(it);
  return true;
}

const std::string* Round::ReasonFor(const std::string& path) const {
  const std::string file = FileNameOf(path);
  for (const LeftOutFile& f : leftOut_) {
    // The returned pointer points into leftOut_, so it is invalidated once LeaveOut or TakeBack
    // changes the vector.
    if (f.Name == file) return &f.Reason;
  }
  return nullptr;
}

std::vector<std::string> Round::Split(const std::vector<std::string>& selection,
                                      std::vector<LeftOutPath>& leftOut) const {
  // Files are left out by name: a name that two files of the selection bear (from two folders) would
  // leave both out, so the selection is refused instead, before anything changes.
  for (const LeftOutFile& f : leftOut_) {
    // Every left-out name is checked before leftOut is cleared, so a throw leaves the caller's
    // vector as it was.
    std::vector<std::string> bearers;
    for (const std::string& path : selection) {
      if (FileNameOf(path) == f.Name) bearers.push_back(path);
    }
    if (bearers.size() > 1) {
      std::string list;
      for (const std::string& path : bearers) list += (list.empty() ? "" : ", ") + path;
      throw AmbiguousLeaveOutError(
          f.Name + " is left out of the standings by its name, but " + std::to_string(bearers.size()) +
          " files of the selection bear that name (" + list + "): rename all but one, or put the name back");
    }
  }
  std::vector<std::string> load;
  leftOut.clear();
  // For example, with selection {A/x.Save, B/y.Save} and x.Save left out, this loads {B/y.Save}
  // and leftOut becomes {A/x.Save with its reason}.
  for (const std::string& path : selection) {
    if (const std::string* reason = ReasonFor(path)) {
      leftOut.push_back({path, *reason});
    } else {
      load.push_back(path);
    }
  }
  return load;
}

}  // namespace vsl

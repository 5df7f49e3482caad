#pragma once
// The one door every file the programs write goes through: the results and their exports, the chart's
// pictures and the tournament settings file, from the window and from the report tool alike.
//
// Use:
//   WriteOutputFile(path, bytes, model.Read(), OutputKind::Results);   // throws ExportError

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/files_read.h"

namespace vsl {

struct FileIdentity;  // save/platform.h

// A file that could not be written, or that may not be: what() is "<path>: <reason>".
class ExportError : public std::runtime_error {
 public:
  ExportError(const std::string& path, const std::string& reason)
      : std::runtime_error(path + ": " + reason) {}
};

// What is written (Picture: a page of the window); it names the output in a refusal. Tournament
// settings may replace a settings file the run read (the referee saves the settings they opened and
// changed), never a save. SeasonArchive: the archive a round is added to, checked before it is opened.
enum class OutputKind { Results, Chart, Picture, TournamentSettings, SeasonArchive };

// Throws ExportError when `path` is the same file as one the run read (also through links or another
// spelling of the path), before anything is written.
void CheckOutputTarget(const std::string& path, const FilesRead& read, OutputKind kind = OutputKind::Results);
// The same for the file `target` that an output named `name` writes to (standard output).
void CheckOutputTarget(const FileIdentity& target, const std::string& name, const FilesRead& read,
                       OutputKind kind = OutputKind::Results);

// Checks the target as above, then writes `bytes` to the file at `path`, creating or replacing it;
// throws ExportError naming the file and the reason when it cannot or may not be written.
// - A file the user may not write (another user's 0644 file, the user's own 0444 file) is refused and
//   left as it is.
// - A regular file is written beside under a temporary name and put in place of the old one when
//   complete, so that a failure halfway (a full disk), a kill or a second writer at the same time leaves
//   the old file or a whole new one; the new file keeps the old one's permissions and belongs to the
//   user. A link stays and the file it points to is replaced.
// - In a folder the user may not write, the file is written directly: there a failure halfway leaves
//   it incomplete.
// - A device or a FIFO is written through, never replaced; a FIFO that no program reads from is refused.
// - A new file gets the permissions the process's umask gives.
void WriteOutputFile(const std::string& path, std::string_view bytes, const FilesRead& read,
                     OutputKind kind = OutputKind::Results);

}  // namespace vsl

// The one door for every file the programs write: nothing but the chosen file changes, a file the run
// read is never replaced, and a write that fails leaves the old content.

#include "app/export/output_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <optional>

#include "app/file_name_text.h"
#include "save/platform.h"

namespace vsl {
namespace {

std::string Noun(OutputKind kind) {
  switch (kind) {
    case OutputKind::Chart:
      return "the chart";
    case OutputKind::Picture:
      return "the picture";
    case OutputKind::TournamentSettings:
      return "the tournament settings";
    case OutputKind::SeasonArchive:
      return "the season archive";
    case OutputKind::Results:
      break;
  }
  return "the results";
}

// The file systems take names of up to 255 characters; the temporary name beside adds seven.
constexpr qsizetype kMaxOutputNameLength = 248;

bool SameFile(const FileIdentity& target, const std::string& path) {
  const std::optional<FileIdentity> other = IdentityOf(path);
  return other && *other == target;
}

// Written under a temporary name beside the file and put in its place once complete and flushed, so
// that a failure halfway (a full disk, a file size limit), a kill, or another run writing the same
// file at the same time leaves the old file or a whole new one, never a mix; the new file keeps the
// old one's permissions. In a folder the user may not write, where nothing can be put beside, the
// file is written directly.
void WriteReplacing(const std::string& path, std::string_view bytes) {
  const std::optional<QString> name = QtFileName(path);
  if (!name) throw ExportError(path, "cannot write a file of this name: it is not UTF-8 text");
  if (QFileInfo(*name).fileName().size() > kMaxOutputNameLength) {
    throw ExportError(path, "the name is too long: a written file's name has at most " +
                                std::to_string(kMaxOutputNameLength) + " characters");
  }
  const bool exists = QFileInfo::exists(*name);
  if (exists && !QFileInfo(*name).isWritable())
    throw ExportError(path, "cannot write the file: Permission denied");
  QSaveFile file(*name);
  file.setDirectWriteFallback(true);
  // Unbuffered: a write that stops short is seen here, before the new file could take the old one's place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw ExportError(path, (exists ? "cannot write the file: " : "cannot create the file: ") +
                                file.errorString().toStdString());
  }
  const auto size = static_cast<qint64>(bytes.size());
  const qint64 written = file.write(bytes.data(), size);
  if (written != size || !file.commit()) {
    // A write the system stopped short without an error of its own: the disk or a limit is full.
    const std::string reason = written >= 0 && written < size
                                   ? "only " + std::to_string(written) + " of " + std::to_string(size) +
                                         " bytes could be written (the disk is full or a file size limit "
                                         "was reached)"
                                   : file.errorString().toStdString();
    file.cancelWriting();
    throw ExportError(path, "cannot write the file: " + reason);
  }
}

}  // namespace

void CheckOutputTarget(const std::string& path, const FilesRead& read, OutputKind kind) {
  if (const std::optional<FileIdentity> target = IdentityOf(path))
    CheckOutputTarget(*target, path, read, kind);
}

void CheckOutputTarget(const FileIdentity& target, const std::string& name, const FilesRead& read,
                       OutputKind kind) {
  for (const std::string& save : read.Saves()) {
    if (SameFile(target, save))
      throw ExportError(name, Noun(kind) + " would replace the save " + save + ", which the batch reads");
  }
  if (kind != OutputKind::SeasonArchive && !read.SeasonArchive().empty() &&
      SameFile(target, read.SeasonArchive()))
    throw ExportError(name, Noun(kind) + " would replace the season archive " + read.SeasonArchive());
  if (kind == OutputKind::TournamentSettings) return;
  for (const std::string& settings : read.SettingsFiles()) {
    if (SameFile(target, settings)) {
      throw ExportError(name, Noun(kind) + " would replace the tournament settings file " + settings +
                                  ", which this run read");
    }
  }
}

void WriteOutputFile(const std::string& path, std::string_view bytes, const FilesRead& read,
                     OutputKind kind) {
  CheckOutputTarget(path, read, kind);
  switch (KindOf(path)) {
    case PathKind::Folder:
      throw ExportError(path, "is a folder");
    case PathKind::Pipe:
    case PathKind::Device:
      if (const std::string reason = WriteThrough(path, bytes); !reason.empty())
        throw ExportError(path, reason);
      return;
    case PathKind::Regular:
    case PathKind::Missing:
      break;
  }
  WriteReplacing(path, bytes);
}

}  // namespace vsl

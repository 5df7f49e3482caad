/*
 * Builds the English note lines for a batch. The first line says why the batch ended early, if it
 * did. Then comes one line per left-out path, then one per skipped file.
 */
#include "app/batch_notes.h"

#include "record/save_record.h"

namespace vsl {

std::vector<std::string> BatchNoteLines(const BatchNotes& notes) {
  std::vector<std::string> lines;
  if (notes.EndedEarly()) {
    const char* why = notes.End == BatchEnd::Cancelled ? "the load was cancelled"
                      : notes.End == BatchEnd::Stopped ? "the load was stopped at a damaged file"
                                                       : "the load ended at an error";
    lines.push_back("Loaded " + std::to_string(notes.Loaded) + " of " + std::to_string(notes.Selected) +
                    " files: " + why);
  }
  for (const std::string& path : notes.LeftOut)
    lines.push_back("Left out (a batch holds at most " + std::to_string(kMaxFiles) + " files): " + path);
  // Only the message is shown, because it already names the file. The path in each pair goes
  // unused here.
  for (const auto& [path, message] : notes.Skipped) lines.push_back("Skipped: " + message);
  return lines;
}

}  // namespace vsl

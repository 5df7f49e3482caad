#pragma once
// What a batch did not load, for every view and export to say so: a batch that ended early (cancelled,
// stopped at a damaged file, ended by an error), the files beyond the hundredth left out, the damaged
// files skipped. Standings of part of a round must never pass for the whole round's.

#include <string>
#include <utility>
#include <vector>

namespace vsl {

enum class BatchEnd { Complete, Cancelled, Stopped, Failed };

struct BatchNotes {
  int Loaded = 0;    // rows of the batch
  int Selected = 0;  // files the batch was to read: at most the hundred a batch holds
  BatchEnd End = BatchEnd::Complete;
  std::vector<std::string> LeftOut;                          // paths beyond the hundredth file
  std::vector<std::pair<std::string, std::string>> Skipped;  // path, message naming the file

  // The batch ended before it had read every file it was to read.
  bool EndedEarly() const { return End != BatchEnd::Complete; }
  // Something of the selection is missing from the rows: the exports say what.
  bool Incomplete() const { return EndedEarly() || !LeftOut.empty() || !Skipped.empty(); }
};

// The notes in English, one line each: "Loaded 9 of 15 files: the load was cancelled", "Left out
// (a batch holds at most 100 files): a.Save", "Skipped: b.Save: <reason>". Empty for a whole batch.
std::vector<std::string> BatchNoteLines(const BatchNotes& notes);

}  // namespace vsl

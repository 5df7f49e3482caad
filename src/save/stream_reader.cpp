/*
 * Reads fields out of a save image held in memory as data_ with length size_, moving pos_ forward
 * as each field is taken. When a field does not fit, the reader throws a SaveError of fault
 * Damaged that carries the byte offset and the number of bytes still left. The three failure
 * helpers differ only in which offset they report and how they word the shortfall. Texts are read
 * by taking a header from TextHeader, copying the characters with CopyTextChars, and then moving
 * past every character, including any that were dropped.
 */
#include "save/stream_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "save/save_error.h"
#include "save/text_scan.h"

namespace vsl {

// left is clamped to 0 when pos lies beyond the end. For example, with size_ 100, pos 96 and a
// need of 8 bytes, the message reads "at offset 96 (… needs 8 bytes, 4 left)", and the offset is
// also kept in the error for the caller.
void StreamReader::Fail(size_t pos, int64_t bytes, const char* what) const {
  const size_t left = pos <= size_ ? size_ - pos : 0;
  throw SaveError(SaveFault::Damaged,
                  "save is truncated or damaged at offset " + std::to_string(pos) + " (" + what + " needs " +
                      std::to_string(bytes) + " bytes, " + std::to_string(left) + " left)",
                  static_cast<int64_t>(pos));
}

// Reports the first element of a run that does not fit, not the run's start. For example, with 10
// bytes left and width 4, fit is 2, so the reported offset is pos_ + 8 and the message says 2
// bytes are left.
void StreamReader::FailInRun(int64_t width, const char* what) const {
  const size_t fit = Remaining() / static_cast<size_t>(width);
  Fail(pos_ + fit * static_cast<size_t>(width), width, what);
}

// Used when a count times its smallest entry size exceeds what remains, so the offset is pos_
// itself, where the count's entries would begin.
void StreamReader::FailEntries(int64_t count, int64_t minBytes) const {
  const int64_t left = static_cast<int64_t>(Remaining());
  throw SaveError(SaveFault::Damaged,
                  "save is truncated or damaged at offset " + std::to_string(pos_) + " (a count of " +
                      std::to_string(count) + " entries of at least " + std::to_string(minBytes) +
                      " bytes each, " + std::to_string(left) + " bytes left)",
                  static_cast<int64_t>(pos_));
}

void StreamReader::ReadUStr(std::string& out) {
  ReadText(out, false);
}

void StreamReader::ReadUStrWithoutMarkup(std::string& out) {
  ReadText(out, true);
}

// pos_ advances by count * step even when markup is cut and kept is smaller, so the stream stays
// aligned with the next field whatever was dropped from out.
void StreamReader::ReadText(std::string& out, bool cutMarkup) {
  const TextSpan t = TextHeader(true);
  const auto count = static_cast<size_t>(t.count);
  const auto step = static_cast<size_t>(t.step);
  out.resize(count + 16);  // the block copy's room
  const size_t kept = CopyTextChars(data_ + pos_, count, step, size_ - pos_, cutMarkup, out.data());
  out.resize(kept);
  pos_ += count * step;
}

}  // namespace vsl

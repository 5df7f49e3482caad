/*
 * Builds save images in memory for tests. SaveWriter appends little-endian ints, shorts, bytes and
 * length-prefixed texts to bytes_, and each call returns *this so calls can chain. Ints and Shorts
 * write the given value until VaryRuns seeds a xorshift generator; after that they write sparse
 * pseudo-random counters instead. MakeContainer deflates a body with zlib and frames it as header,
 * inflated size, compressed size, stream and trailer. WriteFile puts any image on disk.
 */
#include "support/save_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "support/test_platform.h"

namespace vsl::testing {

namespace {

// Writes the low byte first. For example, 0x01020304 with 4 bytes becomes 04 03 02 01.
void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

SaveWriter& SaveWriter::Int(int32_t v) {
  PutLE(bytes_, static_cast<uint32_t>(v), 4);
  return *this;
}

SaveWriter& SaveWriter::Short(int16_t v) {
  PutLE(bytes_, static_cast<uint16_t>(v), 2);
  return *this;
}

SaveWriter& SaveWriter::Byte(uint8_t v) {
  bytes_.push_back(v);
  return *this;
}

SaveWriter& SaveWriter::Bool(uint8_t v) {
  return Byte(v);
}

SaveWriter& SaveWriter::VaryRuns(uint32_t seed) {
  // The seed is forced odd, so it is never 0. A zero state would stay zero under xorshift, and
  // noise_ == 0 is what tells Ints and Shorts to write the plain value.
  noise_ = seed | 1u;
  return *this;
}

uint32_t SaveWriter::NextNoise() {
  // A xorshift32 step: a nonzero state never becomes zero.
  noise_ ^= noise_ << 13;  // xorshift32
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return noise_;
}

// Once noise is seeded, value is ignored. About one entry in 16 takes a second draw modulo 100,
// and the rest are 0. Each entry uses one or two draws, so the output depends on the count and on
// the order of calls.
SaveWriter& SaveWriter::Ints(int64_t count, int32_t value) {
  for (int64_t i = 0; i < count; ++i) {
    // Mostly small numbers with long zero stretches, as a game's counters and flags look.
    Int(noise_ == 0 ? value : (NextNoise() % 16 == 0 ? static_cast<int32_t>(NextNoise() % 100) : 0));
  }
  return *this;
}

SaveWriter& SaveWriter::Shorts(int64_t count, int16_t value) {
  for (int64_t i = 0; i < count; ++i) {
    Short(noise_ == 0 ? value : (NextNoise() % 16 == 0 ? static_cast<int16_t>(NextNoise() % 50) : 0));
  }
  return *this;
}

SaveWriter& SaveWriter::Bytes(int64_t count, uint8_t value) {
  // Bytes and Bools always repeat value; they ignore noise.
  bytes_.insert(bytes_.end(), static_cast<size_t>(count), value);
  return *this;
}

SaveWriter& SaveWriter::Bools(int64_t count, uint8_t value) {
  return Bytes(count, value);
}

SaveWriter& SaveWriter::IntList(std::initializer_list<int32_t> values) {
  for (int32_t v : values) Int(v);
  return *this;
}

// The count defaults to the byte length. A given count lets a test write a prefix that disagrees
// with the bytes that follow.
SaveWriter& SaveWriter::Str(std::string_view text, std::optional<int32_t> count) {
  Int(count.value_or(static_cast<int32_t>(text.size())));
  return Raw(text);
}

// Writes 16-bit characters with a zero high byte. For example, "ab" becomes 02 00 00 00 61 00 62
// 00.
SaveWriter& SaveWriter::WStr(std::string_view text) {
  Int(static_cast<int32_t>(text.size()));
  for (char c : text) {
    Byte(static_cast<uint8_t>(c));
    Byte(0);
  }
  return *this;
}

// Uses the same count as WStr, but writes one byte per character.
SaveWriter& SaveWriter::WStr8(std::string_view text) {
  Int(static_cast<int32_t>(text.size()));
  return Raw(text);
}

SaveWriter& SaveWriter::WStr16(std::span<const uint16_t> chars) {
  Int(static_cast<int32_t>(chars.size()));
  for (uint16_t c : chars) Short(static_cast<int16_t>(c));
  return *this;
}

SaveWriter& SaveWriter::Raw(std::span<const uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

SaveWriter& SaveWriter::Raw(std::string_view bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

SaveWriter& SaveWriter::PatchInt(size_t offset, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  // at() throws std::out_of_range when the four bytes reach past what has been written.
  for (int i = 0; i < 4; ++i) bytes_.at(offset + static_cast<size_t>(i)) = static_cast<uint8_t>(u >> (8 * i));
  return *this;
}

std::vector<uint8_t> Deflate(std::span<const uint8_t> body) {
  // compressBound sizes the buffer for the worst case. compress2 then sets size to the real
  // length, and resize trims the buffer to it.
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, body.data(), static_cast<uLong>(body.size()), Z_DEFAULT_COMPRESSION) !=
      Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> MakeContainer(std::span<const uint8_t> header, std::span<const uint8_t> body,
                                   const ContainerOptions& options) {
  const std::vector<uint8_t> stream = Deflate(body);
  SaveWriter w;
  w.Raw(header);
  // The options let a test write sizes that disagree with the real body or stream.
  w.Int(options.inflatedSize.value_or(static_cast<int32_t>(body.size())));
  w.Int(options.compressedSize.value_or(static_cast<int32_t>(stream.size())));
  w.Raw(stream);
  w.Raw(options.trailer);
  return w.Take();
}

std::string WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream f(Utf8Path(path), std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream state is checked after the write, so a failed open also throws.
  if (!f) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  return path;
}

}  // namespace vsl::testing

#include "save/load.h"

#include <new>

#include "save/container.h"
#include "save/file_info.h"
#include "save/platform.h"
#include "save/save_error.h"

namespace vsl {

namespace {

// The capacity `buffer` has once it holds `bytes`: replaced with room to spare when it is too small.
size_t CapacityFor(const ByteBuffer& buffer, size_t bytes) {
  return bytes > buffer.capacity() ? WithRoomToSpare(bytes) : buffer.capacity();
}

// A file that can be a save: a regular one of at most the largest save's size. Its size.
size_t CheckedSize(const InputFile& file) {
  if (file.Kind() == PathKind::Folder) throw SaveError("this is a folder, not a save file");
  if (file.Kind() != PathKind::Regular) throw SaveError("cannot read the file: not a regular file");
  if (file.Size() > kMaxSaveFileBytes) {
    throw SaveError(SaveFault::TooLarge, "the file is too large: " + std::to_string(file.Size()) +
                                             " bytes, a save has at most " +
                                             std::to_string(kMaxSaveFileBytes));
  }
  return static_cast<size_t>(file.Size());
}

// The whole file, read once into a buffer of its size.
void ReadWhole(InputFile& file, ByteBuffer& bytes) {
  const size_t size = CheckedSize(file);
  // A reused buffer that is too small is replaced rather than grown: nothing in it is kept.
  try {
    if (size > bytes.capacity()) ReplaceBuffer(bytes, size);
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError("there is not enough memory to read the file");
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t n = file.Read(bytes.data() + done, bytes.size() - done);
    if (n == 0) break;  // the file shrank since it was opened: keep what is there
    done += n;
  }
  bytes.resize(done);
}

}  // namespace

// The file is opened read-only: a save that the referee may only read loads like any other.
void ReadSaveFile(const std::string& path, ByteBuffer& bytes) {
  InputFile file(path);
  ReadWhole(file, bytes);
}

// One open of the file gives its size, its bytes and its date, so that a save replaced while it loads
// gives a row of one file alone.
void LoadSaveFile(const std::string& path, size_t baseNameStart, LoadedSave& save,
                  ByteBuffer& fileBytes, const LoadAdmission& admit) {
  try {
    for (;;) {
      InputFile file(path);
      if (admit && !admit(CapacityFor(fileBytes, CheckedSize(file)), save.Image.capacity())) continue;
      ReadWhole(file, fileBytes);
      const size_t image = ReadLayout(fileBytes).ImageBytes();
      if (admit && !admit(fileBytes.capacity(), CapacityFor(save.Image, image))) continue;
      Unwrap(fileBytes, save);
      save.FileDate = DosDateTimeValue(file.LocalWriteTime());
      save.FileTime = file.UnixWriteTime();
      break;
    }
  } catch (const OutOfMemoryError&) {
    throw;
  } catch (const SaveError& e) {
    throw FileError(path, e.what(), e.Fault());
  }
  save.FileName = BaseName(path, baseNameStart);
}

}  // namespace vsl

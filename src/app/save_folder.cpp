// The saves of a folder, in name order.

#include "app/save_folder.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "save/platform.h"
#include "save/save_error.h"

namespace vsl {
namespace {

namespace fs = std::filesystem;

bool HasSaveExtension(const std::string& name) {
  constexpr std::string_view kExtension = ".save";
  // A name that is only ".save", or shorter, is refused, so the extension must follow at least one
  // character. Each name character is lowercased only for ASCII A–Z before comparing. So ".SAVE"
  // and ".Save" match, while non-ASCII bytes are compared as they are.
  if (name.size() <= kExtension.size()) return false;
  const std::string_view tail = std::string_view(name).substr(name.size() - kExtension.size());
  return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

[[noreturn]] void FolderFails(const std::string& folder, const std::error_code& error) {
  throw FileError(folder, "cannot read the folder: " + error.message());
}

}  // namespace

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(SystemPath(path), error);
}

std::vector<std::string> ListSaveFolder(const std::string& folder) {
  std::error_code error;
  fs::directory_iterator it(SystemPath(folder), error);
  if (error) FolderFails(folder, error);
  std::vector<std::string> names;
  size_t entries = 0;
  // increment(error) reports a failure through `error` instead of throwing. Each pass checks it
  // before using the entry, and the check after the loop catches a failure on the step that ends
  // it.
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) FolderFails(folder, error);
    // Every entry counts toward the limit, folders and other files included. So a folder of
    // kMaxFolderEntries + 1 entries is refused even when only one of them is a save.
    if (++entries > kMaxFolderEntries) {
      throw FileError(folder, "the folder holds more than " + std::to_string(kMaxFolderEntries) +
                                  " entries; a round's folder holds its saves");
    }
    const std::string name = CarriedPath(it->path().filename());
    std::error_code kind;
    // The error from reading the entry's type is not looked at: an entry whose type cannot be read
    // is skipped, not reported.
    if (HasSaveExtension(name) && it->is_regular_file(kind)) names.push_back(name);
  }
  if (error) FolderFails(folder, error);
  if (names.empty()) throw FileError(folder, "the folder holds no saves (files named *.Save)");
  // Names equal when case is ignored fall back to byte order. For example, "a.save" against
  // "A.save" compares 0, then "A.save" < "a.save" by bytes, so the order never depends on the
  // order the directory listed them in.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back(CarriedPath(SystemPath(folder) / SystemPath(name)));
  return paths;
}

}  // namespace vsl

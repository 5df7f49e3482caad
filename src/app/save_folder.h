#pragma once
// A round's folder: the saves in it, as "Open folder…" and vsl-report take them.

#include <string>
#include <vector>

namespace vsl {

// Directory entries a folder may hold before it is refused as no round's folder.
inline constexpr size_t kMaxFolderEntries = 100000;

// Whether `path` names a folder (following a link).
bool IsFolder(const std::string& path);

// The paths of the saves directly in `folder` (regular files whose name ends in ".Save", in any case),
// in name order: case ignored first, then byte order, so that the same folder gives the same batch on
// every machine. Throws FileError naming the folder when it cannot be read, holds more than
// kMaxFolderEntries entries, or holds no save.
std::vector<std::string> ListSaveFolder(const std::string& folder);

}  // namespace vsl

/*
 * Records each settings file once, in the order it was first read.
 */
#include "app/files_read.h"

#include <algorithm>

namespace vsl {

void FilesRead::AddSettingsFile(const std::string& path) {
  if (std::find(settingsFiles_.begin(), settingsFiles_.end(), path) == settingsFiles_.end())
    settingsFiles_.push_back(path);
}

}  // namespace vsl

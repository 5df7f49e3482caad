#pragma once
// Why a save did not load, in the referee's words: what it means and what to do about it, in the
// application's language (English without a translation installed), then the reader's own words after
// "In detail:" for whoever looks further.

#include <string>

#include "save/save_error.h"

namespace vsl {

// The reason for a file that failed with `fault` and the reader's `detail`: "the copy is incomplete: …
// Ask the player to send the save again. In detail: <detail>". For SaveFault::Other the detail alone,
// whose words say what happened already. UTF-8.
std::string DamageReason(SaveFault fault, const std::string& detail);

}  // namespace vsl

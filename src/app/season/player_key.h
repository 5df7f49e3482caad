#pragma once
// Which nicks name one player across the rounds of a season.

#include <string>

namespace vsl {

// The nick as a player's key: markup tags ("<color=255,0,0>") removed, blanks trimmed and runs of blanks
// made one, letters case-folded, so that "<b>Anna</b>" and " ANNA " are one player.
std::string PlayerKey(const std::string& nick);

}  // namespace vsl

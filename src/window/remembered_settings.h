#pragma once
// The audit and Ladder settings remembered between runs in the user's settings store. They are kept
// under their keys in the tournament settings file and in its notation (numbers with a point), so that
// a store written under one locale reads the same under any other. A store an earlier version wrote
// (the edits' texts as typed, by the edits' names) is read too, and replaced at the next write.

#include <QSettings>
#include <string>
#include <vector>

#include "app/tournament_settings.h"

namespace vsl {

// The remembered settings: each stored text that converts and is in range replaces the default; the
// keys of the others are added to `dropped` (when given).
TournamentSettings ReadRememberedSettings(QSettings& store, std::vector<std::string>* dropped);
// Keeps `settings` in the store, in place of whatever settings it kept before.
void WriteRememberedSettings(QSettings& store, const TournamentSettings& settings);

}  // namespace vsl

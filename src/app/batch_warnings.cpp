// Status-line warnings about a loaded batch.

#include "app/batch_warnings.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/cp1251.h"
#include "app/duplicates.h"
#include "app/file_name_text.h"
#include "app/format.h"
#include "gamedata/calendar.h"
#include "save/file_info.h"
#include "save/save_error.h"
#include "scoring/errors.h"

namespace vsl {
namespace {

const char kRangeSign[] = "\xE2\x80\xA6";  // the horizontal ellipsis
// Damaged files and files that are not saves each get their own line, and each line names at most
// this many files.
constexpr size_t kNamesListed = 3;         // skipped files named in the line; the window lists them all

std::string Files(size_t n) {
  return CountText(static_cast<int64_t>(n), "file", "files");
}

// The line in the application's language: the translation of `source` (with %n for `n` and %1, %2…
// for `args`) where a translation is installed, else `english`, the line as written in English.
std::string Line(const char* source, size_t n, std::string english, std::initializer_list<std::string> args) {
  // QCoreApplication::translate takes an int count, so a size beyond INT32_MAX is clamped before
  // it is passed on.
  const int count = static_cast<int>(std::min<size_t>(n, INT32_MAX));
  const QString text = QCoreApplication::translate("BatchWarnings", source, nullptr, count);
  // With no translation installed, Qt returns the source with %n replaced by the count. If the
  // result matches that text, the English line is returned with its own grammar for one and many.
  // A translation that reads exactly like the source is treated the same way.
  if (text == QString::fromUtf8(source).replace(QStringLiteral("%n"), QString::number(count))) return english;
  QString line = text;
  // Each arg() call fills the lowest-numbered marker still left, so `args` must come in the order
  // %1, %2, and so on.
  for (const std::string& arg : args) line = line.arg(QString::fromStdString(arg));
  return line.toStdString();
}

// A phrase with one number in the application's language: `english` where no translation is installed.
std::string Phrase(const char* source, const std::string& english, int32_t number) {
  const QString text = QCoreApplication::translate("BatchWarnings", source);
  // This works like Line, but without a count: an untranslated result equals the source itself.
  // Only a translated text has its %1 filled with `number`.
  if (text == QString::fromUtf8(source)) return english;
  return text.arg(number).toStdString();
}

// The game speed by its turns; a speed outside the four by its number.
std::string SpeedText(int32_t speed) {
  // Only speeds 0 to 3 index kCalendarCap. Any other value, such as 7, is shown by number as
  // "speed 7", so there is no read past the table.
  if (speed >= 0 && speed < 4) {
    const int32_t turns = kCalendarCap[speed];
    return Phrase(QT_TRANSLATE_NOOP("BatchWarnings", "the %1-turn speed"),
                  "the " + std::to_string(turns) + "-turn speed", turns);
  }
  return Phrase(QT_TRANSLATE_NOOP("BatchWarnings", "speed %1"), "speed " + std::to_string(speed), speed);
}

std::optional<BatchWarning> OutsideTournament(const WindowModel& model) {
  long double start = 0;
  try {
    // A start date that does not convert ends the check with no warning, because the audit reports
    // that error itself.
    start = TournamentStart(model.CurrentAuditEdits());
  } catch (const ConvertError&) {
    return std::nullopt;
  }
  size_t outside = 0;
  for (int i = 0; i < model.SaveCount(); ++i) {
    const int32_t day = TournamentDay(model.Row(i).FileDate, start);
    // Only days 1 through kTournamentDays count as inside. A file dated before the start, or on a
    // later day such as kTournamentDays + 1, counts as outside.
    if (day < 1 || day > kTournamentDays) ++outside;
  }
  if (outside == 0) return std::nullopt;
  const double first = static_cast<double>(start);
  // The date texts are CP1251, so each half is converted to UTF-8 before the UTF-8 sign is joined
  // between them. The last date is kTournamentDays - 1 after the first, which matches days 1
  // through kTournamentDays.
  const std::string range = Cp1251ToUtf8(FileDateText(first, model.Locale()) + " ") + kRangeSign +
                            Cp1251ToUtf8(" " + FileDateText(first + kTournamentDays - 1, model.Locale()));
  return BatchWarning{
      BatchWarning::Kind::OutsideTournament,
      Line(QT_TRANSLATE_N_NOOP("BatchWarnings",
                               "%n file(s) outside %1: Play Days %2. Set the start date on the "
                               "Reloads page."),
           outside,
           Files(outside) + (outside == 1 ? " lies" : " lie") + " outside " + range + ": " +
               (outside == 1 ? "its" : "their") + " Play Days is " + std::to_string(kPlayDaysOutOfRange) +
               ". Set the start date on the Reloads page.",
           {range, std::to_string(kPlayDaysOutOfRange)})};
}

std::optional<BatchWarning> MixedSettings(const WindowModel& model, const BatchResult& result) {
  // A result without Maxima gives no settings warning, whether no file loaded or the session
  // cleared the maxima.
  if (!result.Maxima) return std::nullopt;
  const MaximaSource& m = *result.Maxima;
  size_t otherwise = 0;
  for (int i = 0; i < model.SaveCount(); ++i) {
    const TSaveDataRec& row = model.Row(i);
    // A row counts as played otherwise if any one of speed, map width, map height or end turn
    // differs from the maxima's file. The maxima's own file usually matches and adds nothing.
    if (row.GameSpeed != m.GameSpeed || row.MapWidth != m.MapWidth || row.MapHeight != m.MapHeight ||
        row.EndTurn != m.EndTurn) {
      ++otherwise;
    }
  }
  if (otherwise == 0) return std::nullopt;
  // The map is written width first, so a 60 by 40 map reads "60x40".
  const std::string map = std::to_string(m.MapWidth) + "x" + std::to_string(m.MapHeight);
  return BatchWarning{
      BatchWarning::Kind::MixedSettings,
      Line(QT_TRANSLATE_N_NOOP("BatchWarnings",
                               "The Ladder maxima come from %1 (%2, map %3, end turn %4); %n file(s) "
                               "played otherwise. Load each kind of game as a batch of its own, or set the "
                               "maxima on the Ladder page."),
           otherwise,
           "The Ladder maxima come from " + FileNameText(m.FileName) + " (" + SpeedText(m.GameSpeed) +
               ", map " + map + ", end turn " + std::to_string(m.EndTurn) + "); " + Files(otherwise) +
               (otherwise == 1 ? " was" : " were") +
               " played otherwise. Load each kind of game as a batch of its own, or set the maxima "
               "on the Ladder page.",
           {FileNameText(m.FileName), SpeedText(m.GameSpeed), map, std::to_string(m.EndTurn)})};
}

// Locked saves show no numbers: they are listed apart from the standings, each with its file.
std::optional<BatchWarning> LockedSaves(const WindowModel& model) {
  std::vector<std::string> names;
  for (int i = 0; i < model.SaveCount(); ++i) {
    if (model.Row(i).Locked()) names.push_back(FileNameText(model.Row(i).FileName));
  }
  if (names.empty()) return std::nullopt;
  const size_t n = names.size();
  std::string list;
  // Unlike skipped files, every locked save is named. The names keep the model's row order and are
  // joined with ", ".
  for (size_t i = 0; i < n; ++i) list += (i == 0 ? "" : ", ") + names[i];
  return BatchWarning{
      BatchWarning::Kind::Locked,
      Line(QT_TRANSLATE_N_NOOP("BatchWarnings",
                               "%n locked save(s) not ranked: %1. A locked save shows no numbers; ask "
                               "for an unlocked copy."),
           n,
           std::to_string(n) + (n == 1 ? " locked save" : " locked saves") + " not ranked: " + list +
               ". A locked save shows no numbers; ask for an unlocked copy.",
           {list})};
}

}  // namespace

std::vector<BatchWarning> BatchWarnings(const WindowModel& model, const BatchResult& result) {
  std::vector<BatchWarning> warnings;
  // The checks run in the order of BatchWarning::Kind, so the warnings come out in that order.
  if (auto w = OutsideTournament(model)) warnings.push_back(std::move(*w));
  if (auto w = MixedSettings(model, result)) warnings.push_back(std::move(*w));
  // LeftOut is an int in the result; only a positive count makes a line, so zero or a negative
  // value gives nothing.
  if (result.LeftOut > 0) {
    const auto n = static_cast<size_t>(result.LeftOut);
    warnings.push_back(
        {BatchWarning::Kind::LeftOut,
         Line(QT_TRANSLATE_N_NOOP("BatchWarnings",
                                  "%n file(s) beyond the %1th left out. Load them as another batch."),
              n,
              Files(n) + " beyond the " + std::to_string(kMaxFiles) + "th " + (n == 1 ? "was" : "were") +
                  " left out. Load " + (n == 1 ? "it" : "them") + " as another batch.",
              {std::to_string(kMaxFiles)})});
  }
  // Damaged saves can be sent again; files that are no saves are best left out of the batch.
  for (const bool notSaves : {false, true}) {
    // Damaged saves come first (notSaves false), then the files IsNotASave recognises from their
    // messages. This keeps the Skipped line before the NotSaves line, as in Kind.
    std::vector<std::string> paths;
    for (const SkippedFile& f : result.Skipped) {
      if (IsNotASave(f.Message) == notSaves) paths.push_back(f.Path);
    }
    if (paths.empty()) continue;
    const size_t n = paths.size();
    std::string names;
    for (size_t i = 0; i < std::min(n, kNamesListed); ++i)
      names += (i == 0 ? "" : ", ") + FileNameText(paths[i].substr(BaseNameStart(paths[i])));
    // With five skipped files, the line names the first three and adds " and 2 more". Three or
    // fewer files are all named.
    if (n > kNamesListed)
      names += Line(QT_TRANSLATE_N_NOOP("BatchWarnings", " and %n more"), n - kNamesListed,
                    " and " + std::to_string(n - kNamesListed) + " more", {});
    if (notSaves) {
      warnings.push_back(
          {BatchWarning::Kind::NotSaves,
           Line(QT_TRANSLATE_N_NOOP("BatchWarnings",
                                    "%n file(s) skipped as no saves of the game: %1. Leave "
                                    "them out of the batch."),
                n,
                Files(n) + " skipped as " + (n == 1 ? "it is not a save" : "they are not saves") +
                    " of the game: " + names + ". Leave " + (n == 1 ? "it" : "them") + " out of the batch.",
                {names})});
    } else {
      warnings.push_back(
          {BatchWarning::Kind::Skipped,
           Line(QT_TRANSLATE_N_NOOP("BatchWarnings",
                                    "%n file(s) skipped as damaged: %1. Ask for new copies and "
                                    "load them again."),
                n,
                Files(n) + " skipped as damaged: " + names + ". Ask for " +
                    (n == 1 ? "a new copy" : "new copies") + " and load " + (n == 1 ? "it" : "them") +
                    " again.",
                {names})});
    }
  }
  for (const Duplicate& d : model.Duplicates()) {
    // Duplicate lines are translated in the "Duplicates" context, then DuplicateText fills in the
    // names in one pass.
    const QString line = QCoreApplication::translate("Duplicates", DuplicateSource(d.Kind));
    warnings.push_back({BatchWarning::Kind::Duplicate, DuplicateText(d, line.toStdString())});
  }
  for (const LeftOutPath& f : model.LeftOutOfBatch()) {
    // There is no separate English text here. Without a translation, translate returns this
    // source, and arg fills %1 with the file name and %2 with the referee's reason.
    const QString line = QCoreApplication::translate(
        "BatchWarnings", "%1 is left out of the standings: %2. Undo leaving out (Edit menu) takes it back.");
    warnings.push_back({BatchWarning::Kind::LeftOutByReferee,
                        line.arg(QString::fromStdString(FileNameText(FileNameOf(f.Path))),
                                 QString::fromStdString(f.Reason))
                            .toStdString()});
  }
  // Locked saves come last, matching their place in Kind after the per-pair lines.
  if (auto w = LockedSaves(model)) warnings.push_back(std::move(*w));
  return warnings;
}

}  // namespace vsl

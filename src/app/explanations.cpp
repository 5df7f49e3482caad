// Tooltip texts that explain a row's audit and Ladder score with the numbers of the computation.

#include "app/explanations.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/cp1251.h"
#include "app/format.h"
#include "app/ladder_components.h"
#include "scoring/convert.h"
#include "scoring/errors.h"

namespace vsl {
namespace {

// A number as a referee writes it: at most two decimals, no trailing zeros, the locale's separator.
std::string Number(long double value, char separator) {
  // With no decimal part left, a value prints without a separator, e.g. 2.5 prints as "2.5" or
  // "2,5".
  std::string text = FormatFixed(value, 0, 2, separator);
  // Zeros are trimmed only when a separator is present, so 100 keeps its zeros while 2.50 becomes
  // 2.5 and 3.00 becomes 3.
  if (text.find(separator) != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == separator) text.pop_back();
  }
  // A negative value that rounds to zero reads "-0" once trimmed; it is shown as "0".
  return text == "-0" ? "0" : text;
}

// The tooltips speak the application's language (English without a translation installed), in UTF-8:
// a translation may use any character ("−", "×"). The grid texts they quote are code page 1251 and pass
// through GridText() first.
constexpr char kContext[] = "Explanations";

// A text of the grids (code page 1251) in UTF-8.
std::string GridText(std::string_view cell) {
  return Cp1251ToUtf8(cell);
}

// `source` with %1, %2… replaced by `args` (UTF-8), translated where a translation gives it.
std::string Tr(const char* source, std::initializer_list<std::string> args = {}) {
  // Each argument replaces the lowest-numbered marker still in the text, so the order of `args`
  // gives %1, %2 and so on.
  QString text = QCoreApplication::translate(kContext, source);
  for (const std::string& arg : args) text = text.arg(QString::fromStdString(arg));
  return text.toStdString();
}

// `n` things: the translation of `source` ("%n session(s)"), else English ("1 session", "2 sessions").
std::string Count(const char* source, int64_t n, const std::string& one, const std::string& many) {
  // Qt's plural form takes an int, so counts beyond the int range are clamped before the lookup.
  const int count = static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
  const QString text = QCoreApplication::translate(kContext, source, nullptr, count);
  // With no translation, Qt hands back the source with %n filled in; that exact text means no
  // translation, so the English singular or plural comes from CountText instead.
  if (text == QString::fromUtf8(source).replace(QStringLiteral("%n"), QString::number(count)))
    return GridText(CountText(n, one, many));
  return text.toStdString();
}

}  // namespace

std::string AuditExplanation(const WindowModel& model, int i) {
  TSaveDataRec row = model.Row(i);
  AuditSettings settings = model.Audit();
  const char sep = model.Locale().DecimalSeparator();
  AuditTrace t;
  // The audit is rerun here because the trace carries the intermediate values (presessions,
  // allowances, thresholds) that the row does not keep.
  try {
    t = RControl(row, model.CurrentAuditEdits(), sep, settings);
  } catch (const ConvertError& e) {
    return Tr(QT_TRANSLATE_NOOP("Explanations", "The audit cannot run: %1."), {GridText(e.what())});
  }
  const auto num = [sep](long double v) { return GridText(Number(v, sep)); };

  std::string text = Tr(
      QT_TRANSLATE_NOOP("Explanations", "Reloads: %1 - %2 = %3"),
      {Count(QT_TRANSLATE_N_NOOP("Explanations", "%n session(s)"), row.SessionCount, "session", "sessions"),
       Count(QT_TRANSLATE_N_NOOP("Explanations", "%n presession(s)"), t.Presessions, "presession",
             "presessions"),
       std::to_string(row.Reloads)});
  // Widened to 64 bits so the subtraction cannot overflow. For example, 2 sessions less 3
  // presessions shows "2 - 3 = 0" with this note.
  if (int64_t{row.SessionCount} - t.Presessions < 0)
    text += Tr(QT_TRANSLATE_NOOP("Explanations", " (never below 0)"));
  text += Tr(QT_TRANSLATE_NOOP("Explanations", "\nPlay Days: %1"), {std::to_string(row.PlayDays)});
  // A play-day count that differs from the tournament day of the trace means the file's date fell
  // outside the tournament window.
  if (row.PlayDays != t.TournamentDay) {
    text +=
        Tr(QT_TRANSLATE_NOOP("Explanations", " (the file is dated outside the tournament's %1 days from %2)"),
           {std::to_string(kTournamentDays),
            GridText(FileDateText(static_cast<double>(t.Start), model.Locale()))});
  }
  text += Tr(QT_TRANSLATE_NOOP("Explanations", "\nAllowance by days: %1 x %2 = %3"),
             {Count(QT_TRANSLATE_N_NOOP("Explanations", "%n day(s)"), row.PlayDays, "day", "days"),
              num(settings.MaxSessionsPerDay), num(t.ByDays)});
  text += Tr(QT_TRANSLATE_NOOP("Explanations", "\nAllowance by time: %1 / %2 min = %3"),
             {GridText(TrimLeft(DurationText(row.PlayTime))), num(t.MinSessionTime), num(t.ByTime)});
  // There are three cases. With no play time, the days alone decide. If either allowance is 0, the
  // result counts as 1. Otherwise the smaller one is used, e.g. 3 days x 2 = 6 against 150 min /
  // 30 = 5 gives 5.
  if (row.PlayTime == 0) {
    text += Tr(QT_TRANSLATE_NOOP("Explanations", "\nMax Reloads: no play time, so by days alone: %1"),
               {num(t.Allowance)});
  } else if (std::min(t.ByDays, t.ByTime) == 0) {
    text += Tr(QT_TRANSLATE_NOOP("Explanations", "\nMax Reloads: the smaller is 0, counted as 1"));
  } else {
    text += Tr(QT_TRANSLATE_NOOP("Explanations", "\nMax Reloads: the smaller, %1"), {num(t.Allowance)});
  }
  // The row's Max Reloads is the integer the grids show, while the allowance above may have
  // decimals.
  text += Tr(QT_TRANSLATE_NOOP("Explanations", ", rounded %1"), {std::to_string(row.MaxReloads)});
  // %2 appears twice, and QString::arg replaces every occurrence of the lowest marker left, so
  // both show AverageBelow.
  text += Tr(QT_TRANSLATE_NOOP("Explanations", "\nFair below %1 reloads, Average below %2, Cheat from %2"),
             {num(t.FairBelow), num(t.AverageBelow)});
  // Under this rule the verdict is fixed whatever the allowance; a row with no sessions gets its
  // own wording.
  if (t.NoReloadRule) {
    text += row.SessionCount == 0
                ? Tr(QT_TRANSLATE_NOOP("Explanations", "\nNo session recorded: %1 whatever the allowance"),
                     {GridText(HonestyText(row.Honesty))})
                : Tr(QT_TRANSLATE_NOOP("Explanations", "\nNo reload: %1 whatever the allowance"),
                     {GridText(HonestyText(row.Honesty))});
  } else {
    text += "\n" +
            Count(QT_TRANSLATE_N_NOOP("Explanations", "%n reload(s)"), row.Reloads, "reload", "reloads") +
            ": " + GridText(HonestyText(row.Honesty));
  }
  return text;
}

std::string LadderExplanation(const WindowModel& model, int i) {
  TSaveDataRec row = model.Row(i);
  const AuditSettings& audit = model.Audit();
  LadderTrace t;
  try {
    // A MathError leaves the single line that says why the score cannot be computed.
    t = LadderScoreCalc(row, model.Ladder(), audit.BaseLevel, audit.LevelBonus);
  } catch (const MathError& e) {
    return Tr(QT_TRANSLATE_NOOP("Explanations", "The Ladder score cannot be computed: %1."),
              {GridText(e.what())});
  }
  const char sep = model.Locale().DecimalSeparator();
  const auto num = [sep](long double v) { return GridText(Number(v, sep)); };

  std::string text;
  // The trace's Components are read in step with kLadderComponents, index for index.
  for (size_t k = 0; k < kLadderComponents.size(); ++k) {
    const LadderComponentTrace& c = t.Components[k];
    text += std::string(kLadderComponents[k].Caption) + ": ";
    // Without a positive target there is no ratio to show, so only the points are given.
    if (c.Target > 0) {
      text += std::to_string(c.Factor) + " x " + num(c.Value) + " / " + num(c.Target) + " = " +
              std::to_string(c.Points);
    } else {
      text += Tr(QT_TRANSLATE_NOOP("Explanations", "%1, no target"), {std::to_string(c.Points)});
    }
    text += Tr(QT_TRANSLATE_NOOP("Explanations", " (maximum %1 at turn %2 of %3)\n"),
               {num(c.Maximum), std::to_string(row.GameTurn), std::to_string(t.TurnLimit)});
  }
  text += Tr(QT_TRANSLATE_NOOP("Explanations", "Result: %1\n"), {std::to_string(row.Result)});
  text += Tr(QT_TRANSLATE_NOOP("Explanations", "Bonus: %1 against %2, %3% of %4 = %5\n"),
             {GridText(LevelText(row.Level)), GridText(LevelText(audit.BaseLevel)),
              std::to_string(t.LevelPercent), std::to_string(row.Result), std::to_string(row.Bonus)});
  // A negative bonus prints as a minus and its magnitude, widened so that negating the 32-bit
  // minimum stays defined; for example, 500 and -50 give "500 - 50 = 450".
  text += Tr(QT_TRANSLATE_NOOP("Explanations", "Final: %1"),
             {std::to_string(row.Result) + (row.Bonus < 0 ? " - " : " + ") +
              std::to_string(row.Bonus < 0 ? -int64_t{row.Bonus} : int64_t{row.Bonus}) + " = " +
              std::to_string(row.LadderFinal)});
  // The plain sum is wrapped to 32 bits before comparing; a Final that differs from it gets the
  // "never below 0" note.
  if (row.LadderFinal != WrapInt32(int64_t{row.Result} + row.Bonus))
    text += Tr(QT_TRANSLATE_NOOP("Explanations", " (never below 0)"));
  return text;
}

}  // namespace vsl

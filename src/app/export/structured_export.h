#pragma once
// The results as CSV and JSON for spreadsheets and web pages: the fields of the results file, decoded
// from code page 1251 to UTF-8, with the alignment blanks of numbers and formatted texts removed.

#include <string>
#include <vector>

#include "app/batch_notes.h"
#include "app/round.h"

namespace vsl {

class WindowModel;

// `rows` are the results file's fields (header row first), `separator` the decimal separator the
// numbers were written with.
//
// CSV (RFC 4180): one record per row, fields quoted when they hold a comma, a quote or a line break,
// records ended by CR LF. A blanked cell gives an empty field. Headers are unique: a header that an
// earlier page already has gets its page's name before it ("Reloads Turn", "Ladder Final"). Decimal
// numbers are written with a point, whatever the locale. A text that begins with '=', '+', '-', '@', a
// tab or a carriage return gets a leading apostrophe, so that no spreadsheet takes it for a formula;
// numbers (also negative ones) are written as they are.
//
// `twice`, when not empty, is one more column (header first, then one text per row): which other files
// each row counts twice with (DuplicateColumn). A batch without such files has no such column. A batch
// that is not whole (`notes`) ends with one record of one field per note after the rows: "Incomplete
// batch: Loaded 9 of 15 files: ...".
std::string ResultsCsv(const std::vector<std::vector<std::string>>& rows, char separator,
                       const std::vector<std::string>& twice = {}, const BatchNotes& notes = {});

// The CSV's column of files that count twice: "Counts twice" over, for each row, "same save as B.Save",
// "same game as …", "same nick as …", several joined by "; "; empty when the batch has no such files.
std::vector<std::string> DuplicateColumn(const WindowModel& model);

// JSON, the shape the guide documents:
//   {"program": "vsl-report", "version": VSL_VERSION, "settings": {...},
//    "rows": [{"file": PATH, "locked": BOOL, "fileDate": ISO 8601 with offset,
//              "playTimeSeconds": N, "sessionTimeSeconds": N,
//              "Base": {...}, "Reloads": {...}, "Additional": {...}, "Ladder": {...}}, ...]}
// each page an object keyed by its column headers in column order; numbers as numbers, texts as
// strings, blanked or never-written cells (and the seconds of a locked row) as null; the Reloads page's
// "File Date" in ISO 8601 as well. Each row carries the path it was loaded from. A batch that is not
// whole has, after "settings", "incomplete": {"loaded": N, "selected": N, "ended": "complete" |
// "cancelled" | "stopped" | "failed", "leftOut": [PATH, ...], "skipped": [{"file": PATH, "reason":
// TEXT}, ...]} (files beyond the hundredth and damaged files; those the referee left out of the
// standings are "leftOut" at the end). A batch with files that count twice has a member "duplicates":
// [{"kind": "sameSave"|"sameGame"|"sameNick", "files": [PATH, PATH], "text": the warning line}, ...]; a
// batch without has none. A round with a title has a member "title" after "version"; one with files
// left out of the standings a last member "leftOut": [{"file": PATH, "reason": TEXT}, ...]. Neither is
// there otherwise.
std::string ResultsJson(const WindowModel& model, const std::string& title = "",
                        const std::vector<LeftOutPath>& leftOut = {}, const BatchNotes& notes = {});

// One CSV field as ResultsCsv writes a text: neutralised against formulas, quoted where it must be.
std::string CsvCell(const std::string& text);

}  // namespace vsl

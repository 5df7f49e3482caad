#pragma once
// Every export of the results behind one interface, for the window and the report tool alike: the bytes
// of each format, written through WriteOutputFile (output_file.h).

#include <string>
#include <vector>

#include "app/round.h"

namespace vsl {

class WindowModel;

// The results file of "Save Results" (code page 1251), CSV and JSON (structured_export.h) and the
// standings page (html_page.h, dated now), all three in UTF-8.
enum class ExportFormat { Results, Csv, Json, Html };

// What the referee decided about the round, for the page and the JSON: its title (empty: none) and the
// files of the selection left out of the standings, with their reasons.
struct RoundOutput {
  std::string Title;
  std::vector<LeftOutPath> LeftOut;
};

// `pageLanguage`: the language of the standings page (HtmlPageOptions::Language; empty: the
// application's); the other formats are the same in every language. The results file and the CSV
// hold the rows alone: `round` shows on the page and in the JSON.
std::string ExportBytes(const WindowModel& model, ExportFormat format, const std::string& pageLanguage = "",
                        const RoundOutput& round = {});

}  // namespace vsl

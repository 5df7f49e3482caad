/*
 * Renders the results as one self-contained XHTML page: title and save count, a notice when the
 * batch was incomplete, the standings ranked by Ladder Final, duplicate pairs, left-out files, the
 * settings, the four grids and an SVG chart of the history curves. RenderHtmlPage builds a single
 * string in that order, each Append helper adding its section. Texts come from ProgramTexts in the
 * page's language, and text from cells, file names and translations passes through Escape, which
 * swaps characters XML forbids for blanks. Grid cells are decoded from code page 1251 by CellText,
 * and numbers use the model locale's decimal separator.
 */
#include "app/export/html_page.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <vector>

#include "app/cp1251.h"
#include "app/duplicates.h"
#include "app/file_name_text.h"
#include "app/format.h"
#include "app/game_text.h"
#include "app/ladder_components.h"
#include "app/tournament_settings.h"
#include "app/translation.h"
#include "scoring/convert.h"

namespace vsl {
namespace {

// Wide tables scroll inside their box (div.wide), so that the page itself keeps the screen's width, down
// to a phone's; the standings wrap between words instead. A name breaks inside a word only where the word
// alone is wider than the name's box (7em on a phone): its box's narrowest width is then the box's, not
// the word's. The chart scales to the width, its texts with it.
constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:1em;color:#222;line-height:1.3}"
    "h1{font-size:1.5em;margin:.3em 0}h2{font-size:1.2em;margin-top:1.5em}p.note{color:#555;font-size:.9em}"
    ".incomplete{border:2px solid #9C0006;padding:0 .6em;margin:.6em 0}.incomplete p:first-child{font-weight:bold}"
    "div.wide{overflow-x:auto;max-width:100%}"
    "table{border-collapse:collapse;margin:.5em 0;font-size:.9em}"
    "th,td{border:1px solid #bbb;padding:.15em .5em;white-space:nowrap}"
    "th{background:#eee}td.n{text-align:right;font-variant-numeric:tabular-nums}"
    "td.fair{background:#d8f0d8}td.average{background:#fbeec0}td.cheat{background:#f6c8c8;font-weight:bold}"
    "table.standings{font-size:1em}table.standings th,table.standings td{white-space:normal}"
    "table.standings td.player,table.standings td.final{font-weight:bold}"
    "table.standings td.player span{overflow-wrap:break-word;hyphens:none}"
    "table.settings td:first-child{font-weight:bold;white-space:normal}"
    "svg.chart{display:block;width:100%;max-width:900px;height:auto}"
    "svg text{font-family:sans-serif;font-size:12px}"
    "@media (max-width:600px){body{margin:.5em}table.standings{font-size:.75em}table.standings "
    "th{font-size:.9em}"
    "table.standings th,table.standings td{padding:.15em .25em}table.standings td.leader{font-size:.9em}"
    "table.standings td.player span{display:inline-block;max-width:7em}svg.chart text{font-size:17px}}"
    "@media print{body{margin:0}div.wide{overflow:visible}h2{page-break-before:auto}}";

struct Utf8Char {
  size_t length;  // 0: no well-formed character starts here
  char32_t code;
};

// Reads one character from the start of `text`. The caller must pass a non-empty view, because
// byte 0 is read unchecked.
Utf8Char DecodeUtf8(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  // Leads 0x80–0xC1 and 0xF5–0xFF start no well-formed character. 0xC0 and 0xC1 could only encode
  // overlong forms, and 0xF5 and above would exceed U+10FFFF.
  const size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  if (length == 0 || text.size() < length) return {0, 0};
  // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For example,
  // "é" (C3 A9) gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
  char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    code = code << 6 | (byte(i) & 0x3Fu);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms such as E0 80 80, which gives 0, less than 0x800, and values above
  // U+10FFFF. Surrogates pass here, but XmlAllows refuses them.
  if (code < kLeast[length] || code > 0x10FFFF) return {0, 0};
  return {length, code};
}

// The characters XML allows in text, line breaks left out: a page row is one line.
bool XmlAllows(char32_t c) {
  // This range leaves out CR, LF, the other control characters, the surrogates D800–DFFF, and
  // U+FFFE and U+FFFF.
  return c == '\t' || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

// Text for an element or an attribute. Characters XML does not allow (control characters, U+FFFE and
// U+FFFF, bytes that are no well-formed UTF-8) become blanks, so that the page stays well-formed XML.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Char c = DecodeUtf8(text);
    // A malformed byte advances by one, so each bad byte becomes one blank. A good character is
    // copied as its original bytes.
    const size_t length = std::max<size_t>(c.length, 1);
    if (c.length == 0 || !XmlAllows(c.code)) {
      out += ' ';
    } else if (c.code == '&') {
      out += "&amp;";
    } else if (c.code == '<') {
      out += "&lt;";
    } else if (c.code == '>') {
      out += "&gt;";
    } else if (c.code == '"') {
      out += "&quot;";
    } else {
      out += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return out;
}

// A cell as shown: decoded, the game's markup taken out, the alignment blanks trimmed.
std::string CellText(const std::string& cell) {
  // Markup is stripped from the raw 1251 bytes before they are decoded and trimmed.
  return std::string(TrimBlanks(Cp1251ToUtf8(StripGameMarkup(cell))));
}

// A number or a duration ("12:05:09"): right-aligned.
bool IsNumeric(std::string_view text, char separator) {
  // A leading minus, the separator and colons may appear anywhere, but at least one digit is
  // needed. "12:05:09" and "-3,5" pass, while "-", ":" and "1-2" fail.
  if (text.empty()) return false;
  bool digit = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (!((c == '-' && i == 0) || c == separator || c == ':')) {
      return false;
    }
  }
  return digit;
}

// These class names match the td.fair, td.average and td.cheat rules of kStyle. No verdict, or a
// value outside the three, gives no class.
std::string VerdictClass(std::optional<Honesty> verdict) {
  if (!verdict) return "";
  switch (*verdict) {
    case kFair:
      return "fair";
    case kAverage:
      return "average";
    case kCheat:
      return "cheat";
  }
  return "";
}

// A text of the page, marked for lupdate with QT_TRANSLATE_NOOP("HtmlPage", ...), in the page's language.
std::string Tr(const ProgramTexts& texts, const char* source) {
  return texts.Text("HtmlPage", source);
}

// A table that may be wider than the screen scrolls inside its own box; the page keeps the screen's width.
void OpenWideBox(std::string& html) {
  html += "<div class=\"wide\">";
}
void CloseWideBox(std::string& html) {
  html += "</div>\n";
}

// One grid as a table: its own headers, but `nickColumn` (a column 1 that holds nick names under a
// header that names files) headed as the Ladder grid heads its nick names. `fileNames`: column 1 of
// the data rows holds file names, UTF-8 already (FileNameText).
struct GridShape {
  // Written as the table's id attribute.
  const char* id;
  bool fileNames = false;
  bool nickColumn = false;
};

void AppendGrid(std::string& html, const GridShape& shape, const std::string& heading, const Grid& grid,
                const WindowModel& model, char separator) {
  // Grid row 0 holds the headers; data rows 1..SaveCount match model rows 0..SaveCount-1.
  const int rows = model.SaveCount();
  html += "<h2>" + Escape(heading) + "</h2>\n";
  OpenWideBox(html);
  html += "<table class=\"grid\" id=\"" + std::string(shape.id) + "\">\n<thead><tr>";
  int honesty = -1;
  for (int c = 0; c < grid.ColCount(); ++c) {
    // The verdict column is found by its header text. Without a header reading "Honesty",
    // `honesty` stays -1 and no cell is coloured.
    const std::string header = shape.nickColumn && c == 1 ? "Nick" : CellText(grid.Cell(c, 0));
    if (header == "Honesty") honesty = c;
    html += "<th>" + Escape(header) + "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (int r = 1; r <= rows; ++r) {
    html += "<tr>";
    for (int c = 0; c < grid.ColCount(); ++c) {
      // File names are UTF-8 already, and passing them through CellText would decode them from
      // 1251 a second time.
      const std::string text = shape.fileNames && c == 1 ? grid.Cell(c, r) : CellText(grid.Cell(c, r));
      // Only non-empty verdict cells are coloured. Any other cell past column 0 that reads as a
      // number is right-aligned through class "n".
      std::string cls = c == honesty && !text.empty() ? VerdictClass(RowVerdict(model.Row(r - 1))) : "";
      if (cls.empty() && c > 0 && IsNumeric(text, separator)) cls = "n";
      html += cls.empty() ? "<td>" : "<td class=\"" + cls + "\">";
      html += Escape(text) + "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>";
  CloseWideBox(html);
}

// A decimal in its shortest fixed notation with the locale's separator ("1,5").
std::string DecimalText(double value, char separator) {
  char buffer[64];
  // Fixed notation with no precision gives the shortest text that reads back the same: 1.5 gives
  // "1.5", then "1,5" with a comma separator, and 2.0 gives "2".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text = ec == std::errc() ? std::string(buffer, end) : "0";
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

// Pass "th" as `cell` for a header row.
void AppendRow(std::string& html, const std::vector<std::string>& cells, const char* cell = "td") {
  html += "<tr>";
  for (const std::string& text : cells) {
    html += "<" + std::string(cell) + ">" + Escape(text) + "</" + cell + ">";
  }
  html += "</tr>\n";
}

// The settings the last audit and Ladder score used: the audit's, then each Ladder component's factor
// and maximum.
void AppendSettings(std::string& html, const WindowModel& model, const ProgramTexts& t) {
  std::array<bool, 7> allMaxima;
  allMaxima.fill(true);
  // SettingsFromModel receives seven flags, each set true. A maximum that still comes back empty
  // shows as a blank cell in the Ladder table.
  const TournamentSettings s = SettingsFromModel(model, allMaxima);
  // A base level outside the item list, such as -1, shows as "none".
  const bool level = s.BaseLevel >= 0 && s.BaseLevel < static_cast<int32_t>(kBaseLevelItems.size());
  html += "<h2>" + Escape(Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Settings"))) + "</h2>\n";
  OpenWideBox(html);
  html += "<table class=\"settings\">\n";
  // Labels stay untranslated sources so QT_TRANSLATE_NOOP marks them for lupdate. Tr translates
  // them into the page's language only when each row is written.
  for (const auto& [label, value] : std::vector<std::pair<const char*, std::string>>{
           {QT_TRANSLATE_NOOP("HtmlPage", "Tournament start date"), s.StartDate},
           {QT_TRANSLATE_NOOP("HtmlPage", "Maximum sessions per day"),
            DecimalText(s.SessionsPerDay, model.Locale().DecimalSeparator())},
           {QT_TRANSLATE_NOOP("HtmlPage", "Minimum session time (minutes)"), std::to_string(s.MinSession)},
           {QT_TRANSLATE_NOOP("HtmlPage", "Presessions"), std::to_string(s.Presessions)},
           {QT_TRANSLATE_NOOP("HtmlPage", "Base level"),
            level ? std::string(TrimBlanks(kBaseLevelItems[static_cast<size_t>(s.BaseLevel)]))
                  : Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "none"))},
           {QT_TRANSLATE_NOOP("HtmlPage", "Level bonus (%)"), std::to_string(s.LevelBonus)},
           {QT_TRANSLATE_NOOP("HtmlPage", "Maximum reloads"), std::to_string(s.MaxReloads)}}) {
    AppendRow(html, {Tr(t, label), value});
  }
  html += "</table>";
  CloseWideBox(html);
  OpenWideBox(html);
  html += "<table class=\"ladder-settings\">\n<thead>";
  AppendRow(html,
            {Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Ladder")), Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Factor")),
             Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Maximum"))},
            "th");
  html += "</thead>\n<tbody>\n";
  // Factors and Maxima are indexed in step with kLadderComponents.
  for (size_t i = 0; i < kLadderComponents.size(); ++i) {
    AppendRow(html, {kLadderComponents[i].Caption, std::to_string(s.Factors[i]),
                     s.Maxima[i] ? std::to_string(*s.Maxima[i]) : ""});
  }
  html += "</tbody>\n</table>";
  CloseWideBox(html);
}

// The rows in the order the Ladder sort gives them: Final from the best down, rows of equal Final in
// their present order.
std::vector<int> LadderOrder(const WindowModel& model) {
  std::vector<int> order(static_cast<size_t>(model.SaveCount()));
  std::iota(order.begin(), order.end(), 0);
  // Sorting with ">" puts the highest Final first, and the stable sort keeps ties in index order.
  // For example, Finals 5, 9, 5 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return model.Row(a).LadderFinal > model.Row(b).LadderFinal; });
  return order;
}

// The share of the best Final, in per cent with one decimal ("87.3 %").
std::string ShareText(long double norma, char separator) {
  // `norma` is a fraction: 0.873 gives "87.3" followed by a no-break space (U+00A0) and "%", so
  // the sign never wraps away from the number.
  return FormatFixed(norma * 100, 1, 1, separator) + "\u00a0%";
}

// One standings row of a save that is not locked.
void AppendStanding(std::string& html, int rank, const TSaveDataRec& row, const ProgramTexts& t,
                    char separator) {
  html += "<tr><td class=\"n\">" + std::to_string(rank) + "</td><td class=\"player\"><span>" +
          Escape(CellText(row.NickName)) + "</span></td>";
  // The verdict's numeric value indexes this array, so its order must follow the numbering of
  // Honesty.
  static constexpr std::array<const char*, 3> kVerdicts = {QT_TRANSLATE_NOOP("HtmlPage", "Cheat"),
                                                           QT_TRANSLATE_NOOP("HtmlPage", "Average"),
                                                           QT_TRANSLATE_NOOP("HtmlPage", "Fair")};
  // A row without a verdict is shown as Fair on the page.
  const Honesty verdict = RowVerdict(row).value_or(kFair);
  html += "<td class=\"leader\">" + Escape(LeaderNameText(row.LeaderType) + ", " + CivNameText(row.CivType)) +
          "</td><td class=\"n\">" + std::to_string(row.GameTurn) + "</td><td class=\"n final\">" +
          std::to_string(row.LadderFinal) + "</td><td class=\"n\">" + ShareText(row.Norma, separator) +
          "</td><td class=\"" + VerdictClass(verdict) + "\">" +
          Escape(Tr(t, kVerdicts[static_cast<size_t>(verdict)])) + "</td></tr>\n";
}

// The standings: every file ranked by its Ladder Final, equal Finals sharing their place.
void AppendStandings(std::string& html, const WindowModel& model, const ProgramTexts& t) {
  html += "<h2>" + Escape(Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Standings"))) + "</h2>\n<p class=\"note\">" +
          Escape(Tr(t, QT_TRANSLATE_NOOP(
                           "HtmlPage",
                           "Places by Final, the Ladder score. Of the best: the Final as a percentage of the "
                           "best one. Verdict: from the reload audit."))) +
          "</p>\n";
  OpenWideBox(html);
  html += "<table class=\"standings\" id=\"Standings\">\n<thead>";
  AppendRow(
      html,
      {Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Place")), Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Player")),
       Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Leader, civilization")),
       Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Turn")), Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Final")),
       Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Of the best")), Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Verdict"))},
      "th");
  html += "</thead>\n<tbody>\n";
  // A locked save shows no numbers to rank: it takes no place, and is listed under the standings.
  std::vector<int> order = LadderOrder(model);
  std::vector<int> locked;
  // The lambda records each locked index in `locked` through the comma operator and removes it
  // from `order`. Locked saves are therefore listed in ranked order.
  std::erase_if(order, [&](int i) { return model.Row(i).Locked() && (locked.push_back(i), true); });
  int rank = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    const TSaveDataRec& row = model.Row(order[k]);
    // Equal Finals share a place and the next Final takes its position, so 90, 90, 80 rank 1, 1,
    // 3. Positions count only unlocked rows.
    if (k == 0 || row.LadderFinal != model.Row(order[k - 1]).LadderFinal) rank = static_cast<int>(k) + 1;
    AppendStanding(html, rank, row, t, model.Locale().DecimalSeparator());
  }
  html += "</tbody>\n</table>";
  CloseWideBox(html);
  if (locked.empty()) return;
  html += "<p>" +
          Escape(Tr(t, QT_TRANSLATE_NOOP("HtmlPage",
                                         "Not ranked: locked saves, which show no numbers (ask for an "
                                         "unlocked copy):"))) +
          "</p><ul class=\"locked\">";
  for (const int i : locked) {
    const TSaveDataRec& row = model.Row(i);
    html += "<li>" + Escape(CellText(row.NickName)) + " (" + Escape(FileNameText(row.FileName)) + ")</li>";
  }
  html += "</ul>\n";
}

// Under the standings: each pair of files that count twice, with what to do.
void AppendDuplicates(std::string& html, const WindowModel& model, const ProgramTexts& t) {
  if (model.Duplicates().empty()) return;
  html += "<ul class=\"twice\">\n";
  for (const Duplicate& d : model.Duplicates())
    html += "<li>" + Escape(DuplicateText(d, t.Text("Duplicates", DuplicateSource(d.Kind)))) + "</li>\n";
  html += "</ul>\n";
}

// Under the standings: the files the referee left out of them, each with the reason.
void AppendLeftOut(std::string& html, const std::vector<LeftOutPath>& leftOut, const ProgramTexts& t) {
  if (leftOut.empty()) return;
  html += "<h2>" + Escape(Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Left out of the standings"))) + "</h2>\n";
  html += "<ul class=\"leftout\">\n";
  for (const LeftOutPath& f : leftOut) {
    // Only the file's name is shown, not its full path.
    html += "<li>" + Escape(PathText(FileNameOf(f.Path)).toStdString()) + ": " + Escape(f.Reason) + "</li>\n";
  }
  html += "</ul>\n";
}

std::string Num(double value) {
  char buffer[32];
  // Rounds to one decimal for SVG coordinates, e.g. 123.456 becomes "123.5".
  const double rounded = std::round(value * 10) / 10;
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string Colour(uint32_t rgb) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  // Six hex digits come from bits 23..0, high to low, so 0x1F80C0 gives "#1f80c0"; bits above 24
  // are ignored.
  for (int shift = 20; shift >= 0; shift -= 4) text += kHex[(rgb >> shift) & 0xF];
  return text;
}

// The chart of the window's curves: plot area, axes with five intervals each, titles and legend.
void AppendChart(std::string& html, const WindowModel& model, const ProgramTexts& t) {
  // Layout inside the 900×400 viewBox: the plot spans x 80–640 and y 40–340, with the legend from
  // x 670.
  constexpr double kLeft = 80, kTop = 40, kWidth = 560, kHeight = 300, kLegendX = 670;
  constexpr int kAxisIntervals = 5;
  const ChartModel& chart = model.Chart();
  // At most kSeriesCount curves are drawn, however many saves there are.
  const int drawn = std::min(model.SaveCount(), ChartModel::kSeriesCount);
  double xMin = 0, xMax = 0;
  bool any = false;
  // The x range covers every point of the drawn series, including those left out of the legend;
  // `any` lets the first point seed both ends.
  for (int k = 0; k < drawn; ++k) {
    for (const ChartPoint& p : chart.Series(k).Points) {
      xMin = any ? std::min(xMin, p.X) : p.X;
      xMax = any ? std::max(xMax, p.X) : p.X;
      any = true;
    }
  }
  // An empty chart or a single x value would divide by zero in sx, so the span is forced to at
  // least 1, and y likewise below.
  if (xMax <= xMin) xMax = xMin + 1;
  const double yMin = static_cast<double>(chart.AxisMin());
  const double yMax = std::max(static_cast<double>(chart.AxisMax()), yMin + 1);
  const auto sx = [&](double x) { return kLeft + (x - xMin) / (xMax - xMin) * kWidth; };
  // SVG y grows downward, so yMin maps to 340 and yMax to 40. With yMin 0 and yMax 100, y = 25
  // maps to 40 + 300 - 75 = 265.
  const auto sy = [&](double y) { return kTop + kHeight - (y - yMin) / (yMax - yMin) * kHeight; };

  const int item = model.Edits().GraphSelect;
  // An item outside the list leaves the name empty. The title then falls back to "History", and
  // the y-axis label is empty.
  const std::string itemName = item >= 0 && item < static_cast<int>(kGraphSelectItems.size())
                                   ? t.Text("History", kGraphSelectItems[static_cast<size_t>(item)])
                                   : "";
  const std::string history = Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "History"));
  const QString title = QString::fromStdString(Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "%1 history")));
  html += "<h2>" + Escape(history) + "</h2>\n";
  OpenWideBox(html);
  html +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 900 400\" "
      "role=\"img\">\n";
  html += "<text x=\"" + Num(kLeft + kWidth / 2) +
          "\" y=\"22\" text-anchor=\"middle\" font-weight=\"bold\">" +
          Escape(itemName.empty() ? history : title.arg(QString::fromStdString(itemName)).toStdString()) +
          "</text>\n";
  html += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(kTop) + "\" width=\"" + Num(kWidth) + "\" height=\"" +
          Num(kHeight) + "\" fill=\"none\" stroke=\"#444\"/>\n";
  for (const double x : AxisTicks(xMin, xMax, kAxisIntervals)) {
    html += "<line x1=\"" + Num(sx(x)) + "\" y1=\"" + Num(kTop + kHeight) + "\" x2=\"" + Num(sx(x)) +
            "\" y2=\"" + Num(kTop + kHeight + 5) + "\" stroke=\"#444\"/>";
    html += "<text x=\"" + Num(sx(x)) + "\" y=\"" + Num(kTop + kHeight + 18) + "\" text-anchor=\"middle\">" +
            std::to_string(std::llround(x)) + "</text>\n";
  }
  for (const double y : AxisTicks(yMin, yMax, kAxisIntervals)) {
    // Horizontal guide lines run across the whole plot, starting 5 units left of it.
    html += "<line x1=\"" + Num(kLeft - 5) + "\" y1=\"" + Num(sy(y)) + "\" x2=\"" + Num(kLeft + kWidth) +
            "\" y2=\"" + Num(sy(y)) + "\" stroke=\"#ddd\"/>";
    html += "<text x=\"" + Num(kLeft - 8) + "\" y=\"" + Num(sy(y) + 4) + "\" text-anchor=\"end\">" +
            std::to_string(std::llround(y)) + "</text>\n";
  }
  html += "<text x=\"" + Num(kLeft + kWidth / 2) + "\" y=\"" + Num(kTop + kHeight + 40) +
          "\" text-anchor=\"middle\">" + Escape(Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Turn"))) + "</text>\n";
  html += "<text transform=\"translate(18 " + Num(kTop + kHeight / 2) +
          ") rotate(-90)\" text-anchor=\"middle\">" + Escape(itemName) + "</text>\n";
  int legendRow = 0;
  for (int k = 0; k < drawn; ++k) {
    const ChartSeries& s = chart.Series(k);
    // A series left out of the legend is not drawn at all, and it takes no legend row.
    if (!s.InLegend) continue;
    std::string points;
    for (const ChartPoint& p : s.Points) {
      if (!points.empty()) points += ' ';
      points += Num(sx(p.X)) + "," + Num(sy(p.Y));
    }
    html += "<polyline class=\"curve\" fill=\"none\" stroke-width=\"1.5\" stroke=\"" + Colour(s.Colour) +
            "\" points=\"" + points + "\"/>\n";
    const double y = kTop + 18.0 * legendRow++;  // 20 rows fit the height, at the phone's larger font too
    html += "<rect x=\"" + Num(kLegendX) + "\" y=\"" + Num(y) + "\" width=\"10\" height=\"10\" fill=\"" +
            Colour(s.Colour) + "\"/><text x=\"" + Num(kLegendX + 15) + "\" y=\"" + Num(y + 9) + "\">" +
            Escape(CellText(s.Title)) + "</text>\n";
  }
  html += "</svg>";
  CloseWideBox(html);
}

// A batch that is not whole: a marked paragraph under the title, then the files it did not load.
void AppendIncomplete(std::string& html, const BatchNotes& notes, const ProgramTexts& t) {
  // A complete batch adds nothing.
  if (!notes.Incomplete()) return;
  html += "<div class=\"incomplete\">";
  if (notes.EndedEarly()) {
    // Cancelled and Stopped have their own reasons, and any other early end reads as an error.
    const char* why = notes.End == BatchEnd::Cancelled
                          ? QT_TRANSLATE_NOOP("HtmlPage", "the load was cancelled")
                          : notes.End == BatchEnd::Stopped
                                ? QT_TRANSLATE_NOOP("HtmlPage", "the load was stopped at a damaged file")
                                : QT_TRANSLATE_NOOP("HtmlPage", "the load ended at an error");
    const QString text =
        QString::fromStdString(
            Tr(t, QT_TRANSLATE_NOOP("HtmlPage", "Incomplete: %1 of %2 files were loaded (%3). These standings "
                                                "hold only the files loaded.")))
            .arg(notes.Loaded)
            .arg(notes.Selected)
            .arg(QString::fromStdString(Tr(t, why)));
    html += "<p>" + Escape(text.toStdString()) + "</p>";
  }
  const auto list = [&](const char* heading, const std::vector<std::string>& items) {
    if (items.empty()) return;
    html += "<p>" + Escape(Tr(t, heading)) + "</p><ul>";
    for (const std::string& item : items) html += "<li>" + Escape(PathText(item).toStdString()) + "</li>";
    html += "</ul>";
  };
  list(QT_TRANSLATE_NOOP("HtmlPage", "Left out (a batch holds at most 100 files):"), notes.LeftOut);
  std::vector<std::string> skipped;
  // Only the skip messages are listed, not their paths.
  for (const auto& [path, message] : notes.Skipped) skipped.push_back(message);
  list(QT_TRANSLATE_NOOP("HtmlPage", "Skipped as damaged:"), skipped);
  html += "</div>\n";
}

}  // namespace

std::string HtmlText(std::string_view text) {
  return Escape(text);
}

const char* HtmlPageStyle() {
  return kStyle;
}

std::string RenderHtmlPage(const WindowModel& model, const HtmlPageOptions& options) {
  const ProgramTexts texts(options.Language);
  const std::string title = options.Title.empty()
                                ? Tr(texts, QT_TRANSLATE_NOOP("HtmlPage", "Tournament standings"))
                                : options.Title;
  // An empty Generated stamps the page with the current local time; a given text is used as it
  // stands.
  const std::string generated =
      options.Generated.empty()
          ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()
          : options.Generated;
  const QString saves =
      QString::fromStdString(Tr(texts, QT_TRANSLATE_NOOP("HtmlPage", "Saves: %1. Written %2.")))
          .arg(model.SaveCount())
          .arg(QString::fromStdString(generated));
  // The XHTML namespace and the inline style keep the page self-contained and parseable as XML;
  // lang comes from the page's language.
  std::string html =
      "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" + Escape(texts.Language()) +
      "\">\n<head>\n"
      "<meta charset=\"utf-8\"/>\n<meta name=\"viewport\" content=\"width=device-width\"/>\n<title>" +
      Escape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" + Escape(title) +
      "</h1>\n<p>" + Escape(saves.toStdString()) + "</p>\n";
  // The section order here is the page's order: notices first, then standings, then details, then
  // the chart.
  AppendIncomplete(html, options.Notes, texts);
  AppendStandings(html, model, texts);
  AppendDuplicates(html, model, texts);
  AppendLeftOut(html, options.LeftOut, texts);
  AppendSettings(html, model, texts);
  const char separator = model.Locale().DecimalSeparator();
  // Base and Reloads hold file names in column 1, Additional heads that column as Nick, and Ladder
  // uses its own headers.
  AppendGrid(html, {"Base", true}, Tr(texts, QT_TRANSLATE_NOOP("HtmlPage", "Base")), model.BaseGrid(), model,
             separator);
  AppendGrid(html, {"Reloads", true}, Tr(texts, QT_TRANSLATE_NOOP("HtmlPage", "Reloads")), model.ReloadGrid(),
             model, separator);
  AppendGrid(html, {"Additional", false, true}, Tr(texts, QT_TRANSLATE_NOOP("HtmlPage", "Additional")),
             model.AdditionalGrid(), model, separator);
  AppendGrid(html, {"Ladder"}, Tr(texts, QT_TRANSLATE_NOOP("HtmlPage", "Ladder")), model.LadderGrid(), model,
             separator);
  AppendChart(html, model, texts);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace vsl

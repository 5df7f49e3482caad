/*
 * The season's standings turned into the bytes of three formats: a web page, JSON and CSV.
 * RenderSeasonPage writes the page's head with the shared style sheet and a summary line, then
 * calls AppendSeasonTable, AppendRound once per round and AppendRepeats in that order, each
 * appending to the same string. The page's texts come from a ProgramTexts in the page's language,
 * under the "SeasonPage" context, while verdict words reuse the "HtmlPage" ones. SeasonJson
 * assembles ordered JSON from PlayerJson and RoundJson, SeasonCsv writes one line per player, and
 * SeasonExportBytes picks between the three.
 */
#include "app/export/season_export.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/export/html_page.h"
#include "app/export/structured_export.h"
#include "app/game_text.h"
#include "app/translation.h"

namespace vsl {
namespace {

// QT_TRANSLATE_NOOP only marks a source text for extraction; the lookup happens here, always under
// the "SeasonPage" context.
std::string Tr(const ProgramTexts& t, const char* source) {
  return t.Text("SeasonPage", source);
}

// Only the three known verdicts are translated; any other text, the empty one included, is
// returned as it stands.
std::string VerdictText(const ProgramTexts& t, const std::string& verdict) {
  if (verdict == "Fair") return t.Text("HtmlPage", QT_TRANSLATE_NOOP("HtmlPage", "Fair"));
  if (verdict == "Average") return t.Text("HtmlPage", QT_TRANSLATE_NOOP("HtmlPage", "Average"));
  if (verdict == "Cheat") return t.Text("HtmlPage", QT_TRANSLATE_NOOP("HtmlPage", "Cheat"));
  return verdict;
}

// The class that colours a verdict cell; an unknown verdict gives "", and Cell then writes no
// class attribute at all.
std::string VerdictClass(const std::string& verdict) {
  return verdict == "Fair" ? "fair" : verdict == "Average" ? "average" : verdict == "Cheat" ? "cheat" : "";
}

// The locked marker becomes the translated "locked save"; any other reason is shown as it was
// recorded.
std::string Reason(const ProgramTexts& t, const std::string& reason) {
  return reason == kLockedReason ? Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "locked save")) : reason;
}

// The game's markup is taken out first and the rest escaped, so what is escaped is exactly what
// the page shows.
std::string Name(const std::string& nick) {
  return HtmlText(StripGameMarkup(nick));
}

// The text goes in as given, so callers escape it first (HtmlText or Name); plain numbers need no
// escaping.
std::string Cell(const std::string& text, const std::string& cls = "", const char* tag = "td") {
  return std::string("<") + tag + (cls.empty() ? "" : " class=\"" + cls + "\"") + ">" + text + "</" + tag +
         ">";
}

// "Round 2: Final"; a round that kept the title the archive gives one without ("Round 2", always in
// English) is headed by its number alone, in the page's language.
std::string RoundHeading(const ProgramTexts& t, size_t r, const SeasonRound& round) {
  // For r = 1, a title of "Round 2" or an empty one gives the translated "Round 2"; a title of
  // "Final" gives "Round 2: Final".
  if (round.Title.empty() || round.Title == "Round " + std::to_string(r + 1))
    return QString::fromStdString(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Round %1"))).arg(r + 1).toStdString();
  return QString::fromStdString(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Round %1: %2")))
      .arg(r + 1)
      .arg(QString::fromStdString(round.Title))
      .toStdString();
}

// Fair 3, Average 0 and Cheat 1 give "Fair 3, Cheat 1", each count joined by a no-break space;
// zero counts are skipped, so a player with none gets an empty cell.
std::string VerdictCounts(const ProgramTexts& t, const SeasonPlayer& p) {
  std::string text;
  const std::pair<int, const char*> counts[] = {{p.Fair, "Fair"}, {p.Average, "Average"}, {p.Cheat, "Cheat"}};
  for (const auto& [n, verdict] : counts) {
    if (n == 0) continue;
    text += (text.empty() ? "" : ", ") + VerdictText(t, verdict) + "\u00a0" + std::to_string(n);
  }
  return HtmlText(text);
}

void AppendSeasonTable(std::string& html, const SeasonStandings& s, const ProgramTexts& t) {
  html += "<h2>" + HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Season standings"))) +
          "</h2>\n<p class=\"note\">" +
          HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage",
                                           "Points: the Ladder Final of each round, the best file where a "
                                           "player sent two. Nicks are matched without case or markup."))) +
          "</p>\n<div class=\"wide\"><table class=\"standings\" id=\"Season\">\n<thead><tr>" +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Place"))), "", "th") +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Player"))), "", "th");
  // Round columns are headed by their number alone to keep the table narrow; the full heading is
  // in the title attribute.
  for (size_t r = 0; r < s.Rounds.size(); ++r)
    html += "<th title=\"" + HtmlText(RoundHeading(t, r, s.Rounds[r])) + "\">" + std::to_string(r + 1) + "</th>";
  html += Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Total"))), "", "th") +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Rounds"))), "", "th") +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Verdicts"))), "", "th") +
          "</tr></thead>\n<tbody>\n";
  for (const SeasonPlayer& p : s.Players) {
    html += "<tr>" + Cell(std::to_string(p.Place), "n") + Cell(Name(p.Nick), "player");
    // A played round shows its points coloured by verdict; an unplayed one with Files set shows an
    // en dash, and otherwise the cell is empty.
    for (const SeasonEntry& e : p.Rounds)
      html += e.Played ? Cell(std::to_string(e.Points), "n " + VerdictClass(e.Verdict))
                       : Cell(e.Files ? "\u2013" : "");
    html += Cell(std::to_string(p.Total), "n final") + Cell(std::to_string(p.RoundsPlayed), "n") +
            Cell(VerdictCounts(t, p)) + "</tr>\n";
  }
  html += "</tbody>\n</table></div>\n";
}

void AppendRound(std::string& html, size_t r, const SeasonRound& round, const ProgramTexts& t) {
  std::vector<const SeasonFile*> counted, apart;
  // Files left out or locked are listed under the table rather than ranked.
  for (const SeasonFile& f : round.Files) (f.LeftOut || f.Locked ? apart : counted).push_back(&f);
  // A stable sort keeps the archive's order among files with equal finals, so ties come out in the
  // same order every time.
  std::stable_sort(counted.begin(), counted.end(),
                   [](const SeasonFile* a, const SeasonFile* b) { return a->LadderFinal > b->LadderFinal; });
  html += "<h2>" + HtmlText(RoundHeading(t, r, round)) +
          "</h2>\n<div class=\"wide\"><table class=\"standings\">\n<thead><tr>" +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Place"))), "", "th") +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Player"))), "", "th") +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Leader, civilization"))), "", "th") +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Final"))), "", "th") +
          Cell(HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Verdict"))), "", "th") +
          "</tr></thead>\n<tbody>\n";
  int place = 0;
  for (size_t k = 0; k < counted.size(); ++k) {
    const SeasonFile& f = *counted[k];
    // Equal finals share a place and the next one skips ahead: finals 90, 90, 80 get places 1, 1,
    // 3.
    if (k == 0 || f.LadderFinal != counted[k - 1]->LadderFinal) place = static_cast<int>(k) + 1;
    html += "<tr>" + Cell(std::to_string(place), "n") + Cell(Name(f.Nick), "player") +
            Cell(HtmlText(f.LeaderName + ", " + f.CivName), "leader") +
            Cell(std::to_string(f.LadderFinal), "n final") +
            Cell(HtmlText(VerdictText(t, f.Verdict)), VerdictClass(f.Verdict)) + "</tr>\n";
  }
  html += "</tbody>\n</table></div>\n";
  if (apart.empty()) return;
  html += "<p class=\"note\">" + HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Not in the standings:"))) +
          "</p>\n<ul>\n";
  for (const SeasonFile* f : apart) {
    // Each file is named, with its nick in parentheses when it has one; a left-out reason takes
    // precedence over the locked marker.
    html += "<li>" + HtmlText(f->FileName) + (f->Nick.empty() ? "" : " (" + Name(f->Nick) + ")") + ": " +
            HtmlText(Reason(t, f->LeftOut ? f->LeftOutReason : kLockedReason)) + "</li>\n";
  }
  html += "</ul>\n";
}

void AppendRepeats(std::string& html, const SeasonStandings& s, const ProgramTexts& t) {
  // The section and its heading appear only when some round repeated an earlier one.
  if (s.Repeats.empty()) return;
  html += "<h2>" + HtmlText(Tr(t, QT_TRANSLATE_NOOP("SeasonPage", "Submitted again"))) + "</h2>\n<ul>\n";
  for (const SeasonRepeat& r : s.Repeats) {
    const char* text =
        r.What == SeasonRepeat::SameSave
            ? QT_TRANSLATE_NOOP("SeasonPage", "Round %1: %2 is the same save as %3 of round %4.")
            : QT_TRANSLATE_NOOP("SeasonPage", "Round %1: %2 is the same game as %3 of round %4.");
    // Round and EarlierRound are zero-based and shown counting from 1.
    html += "<li>" +
            HtmlText(QString::fromStdString(Tr(t, text))
                         .arg(r.Round + 1)
                         .arg(QString::fromStdString(r.File))
                         .arg(QString::fromStdString(r.EarlierFile))
                         .arg(r.EarlierRound + 1)
                         .toStdString()) +
            "</li>\n";
  }
  html += "</ul>\n";
}

// Empty texts become JSON null, so readers test for null rather than for "".
nlohmann::ordered_json OrNull(const std::string& text) {
  return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text);
}

nlohmann::ordered_json PlayerJson(const SeasonPlayer& p) {
  nlohmann::ordered_json rounds = nlohmann::ordered_json::array();
  for (const SeasonEntry& e : p.Rounds) {
    // Points are null for a round the player did not play, as opposed to a 0 earned.
    rounds.push_back({{"points", e.Played ? nlohmann::ordered_json(e.Points) : nlohmann::ordered_json()},
                      {"verdict", OrNull(e.Verdict)},
                      {"file", OrNull(e.FileName)},
                      {"leftOut", OrNull(e.LeftOut)}});
  }
  return {{"place", p.Place},
          {"NickName", p.Nick},
          {"nicks", p.Nicks},
          {"total", p.Total},
          {"roundsPlayed", p.RoundsPlayed},
          {"verdicts", {{"Fair", p.Fair}, {"Average", p.Average}, {"Cheat", p.Cheat}}},
          {"rounds", std::move(rounds)}};
}

nlohmann::ordered_json RoundJson(size_t r, const SeasonRound& round) {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const SeasonFile& f : round.Files) {
    files.push_back(
        {{"file", f.Path},
         {"NickName", f.Nick},
         {"LadderFinal", f.LadderFinal},
         {"verdict", OrNull(f.Verdict)},
         {"locked", f.Locked},
         {"leftOut", f.LeftOut ? nlohmann::ordered_json(f.LeftOutReason) : nlohmann::ordered_json()}});
  }
  // The stored settings text is parsed with exceptions off, so a text that is not JSON yields
  // nlohmann's discarded value instead of aborting the export.
  return {{"number", r + 1},
          {"title", round.Title},
          {"addedAt", round.AddedAt},
          {"startDate", round.StartDate},
          {"settings", nlohmann::ordered_json::parse(round.Settings, nullptr, false)},
          {"files", std::move(files)}};
}

}  // namespace

std::string RenderSeasonPage(const SeasonStandings& standings, const SeasonPageOptions& options) {
  const ProgramTexts texts(options.Language);
  const std::string title =
      options.Title.empty() ? Tr(texts, QT_TRANSLATE_NOOP("SeasonPage", "Season")) : options.Title;
  // With no date given, the current local time is used, to the minute.
  const std::string generated =
      options.Generated.empty()
          ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()
          : options.Generated;
  const QString summary =
      QString::fromStdString(
          Tr(texts, QT_TRANSLATE_NOOP("SeasonPage", "Rounds: %1. Players: %2. Written %3.")))
          .arg(standings.Rounds.size())
          .arg(standings.Players.size())
          .arg(QString::fromStdString(generated));
  // The XHTML namespace and self-closed meta tags let the page parse as XML too; lang comes from
  // the resolved language of texts, so it is filled in even when options.Language is empty.
  std::string html =
      "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" + HtmlText(texts.Language()) +
      "\">\n<head>\n<meta charset=\"utf-8\"/>\n<meta name=\"viewport\" content=\"width=device-width\"/>\n"
      "<title>" +
      HtmlText(title) + "</title>\n<style>" + HtmlPageStyle() + "</style>\n</head>\n<body>\n<h1>" +
      HtmlText(title) + "</h1>\n<p>" + HtmlText(summary.toStdString()) + "</p>\n";
  AppendSeasonTable(html, standings, texts);
  // Rounds follow the season table in archive order, and the repeats come last.
  for (size_t r = 0; r < standings.Rounds.size(); ++r) AppendRound(html, r, standings.Rounds[r], texts);
  AppendRepeats(html, standings, texts);
  html += "</body>\n</html>\n";
  return html;
}

std::string SeasonJson(const SeasonStandings& standings) {
  nlohmann::ordered_json players = nlohmann::ordered_json::array(), rounds = nlohmann::ordered_json::array(),
                         repeats = nlohmann::ordered_json::array();
  for (const SeasonPlayer& p : standings.Players) players.push_back(PlayerJson(p));
  for (size_t r = 0; r < standings.Rounds.size(); ++r) rounds.push_back(RoundJson(r, standings.Rounds[r]));
  for (const SeasonRepeat& r : standings.Repeats) {
    repeats.push_back({{"what", r.What == SeasonRepeat::SameSave ? "same save" : "same game"},
                       {"round", r.Round + 1},
                       {"file", r.File},
                       {"earlierRound", r.EarlierRound + 1},
                       {"earlierFile", r.EarlierFile}});
  }
  nlohmann::ordered_json doc = {{"program", "vsl-report"},
                                {"version", VSL_VERSION},
                                {"players", std::move(players)},
                                {"rounds", std::move(rounds)},
                                {"repeats", std::move(repeats)}};
  // Indent 2, non-ASCII kept as UTF-8, and invalid UTF-8 in a nick or path replaced by U+FFFD
  // instead of throwing.
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string SeasonCsv(const SeasonStandings& standings) {
  // The headers are fixed English, with one column per round titled by the round's title through
  // CsvCell; lines end in CRLF.
  std::string csv = "Place,NickName";
  for (const SeasonRound& round : standings.Rounds) csv += "," + CsvCell(round.Title);
  csv += ",Total,Rounds Played,Fair,Average,Cheat\r\n";
  for (const SeasonPlayer& p : standings.Players) {
    csv += std::to_string(p.Place) + "," + CsvCell(p.Nick);
    // An unplayed round leaves an empty field, so the columns still line up with the header.
    for (const SeasonEntry& e : p.Rounds) csv += "," + (e.Played ? std::to_string(e.Points) : std::string());
    csv += "," + std::to_string(p.Total) + "," + std::to_string(p.RoundsPlayed) + "," +
           std::to_string(p.Fair) + "," + std::to_string(p.Average) + "," + std::to_string(p.Cheat) + "\r\n";
  }
  return csv;
}

std::string SeasonExportBytes(const SeasonStandings& standings, ExportFormat format,
                              const std::string& pageLanguage) {
  switch (format) {
    case ExportFormat::Html:
      // The page gets the default title and the current time; only the language is passed through.
      return RenderSeasonPage(standings, {.Title = "", .Generated = "", .Language = pageLanguage});
    case ExportFormat::Json:
      return SeasonJson(standings);
    case ExportFormat::Csv:
      return SeasonCsv(standings);
    case ExportFormat::Results:
      break;
  }
  // ExportFormat::Results has no season form, so it throws rather than returning empty bytes.
  throw std::invalid_argument("the season is written as a web page, JSON or CSV");
}

}  // namespace vsl

#include "cli/report.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/duplicates.h"
#include "app/export/exports.h"
#include "app/export/output_file.h"
#include "app/export/season_export.h"
#include "app/round.h"
#include "app/save_folder.h"
#include "app/season/archive.h"
#include "app/season/standings.h"
#include "app/season_round_from_model.h"
#include "app/session.h"
#include "app/tournament_settings.h"
#include "app/translation.h"
#include "app/window_model.h"
#include "save/file_info.h"
#include "save/platform.h"
#include "scoring/convert.h"
#include "scoring/errors.h"

namespace vsl {
namespace {

// A message as the terminal gets it: a control character of a name (a carriage return, an escape that
// would start a terminal command) is written as \xNN, one of the C1 range as \u0080..\u009F.
std::string TerminalText(std::string_view text) {
  std::string out;
  char escaped[8];
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c < 0x20 || c == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
      std::snprintf(escaped, sizeof escaped, "\\u%04X", next);
      out += escaped;
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

constexpr char kUsageHead[] =
    "Usage: vsl-report [options] SAVE...\n"
    "       vsl-report --season FILE --add-round [--title TEXT] [options] SAVE...\n"
    "       vsl-report --season FILE [--join NICK=PLAYER]... [--format html|json|csv]\n"
    "Loads the saves as one batch, in argument order, and writes the results file that \"Save Results\"\n"
    "writes in the window, or the results as CSV, JSON or a web page; or keeps rounds in a season\n"
    "archive and writes the season's standings. A folder stands for every save in it (*.Save), in name\n"
    "order.\n"
    "\n";
constexpr char kUsageTail[] =
    "\n"
    "Exit status: 0 success, 1 a file could not be loaded (also when skipped with --keep-going or left\n"
    "out beyond the hundredth), a setting did not convert or the output could not be written,\n"
    "2 usage error, 3 (with --strict) files that count twice. Nothing is written when the batch fails.\n";

constexpr char kTryHelp[] = "Try 'vsl-report --help' for more information.";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options of the command line, as registered and as the help lists them. A one-letter name is the short
// form of the long name after it; other names in one entry are options of their own that share the
// entry's value and text (the Ladder's seven).
struct OptionSpec {
  std::vector<std::string> names;
  std::string value;                         // the value shown in the help; empty for a switch
  std::string text;                          // what it does; a line break continues it under itself
  std::string WindowEdits::*edit = nullptr;  // the audit edit whose text it gives, if one
};

struct OptionGroup {
  std::string heading;
  std::vector<OptionSpec> options;
};

// The Ladder options for one edit kind: "max-pop" ... "max-turn".
std::vector<std::string> LadderOptionNames(const std::string& prefix) {
  std::vector<std::string> names;
  for (const LadderComponent& c : kLadderComponents) names.push_back(prefix + c.Key);
  return names;
}

const std::vector<OptionGroup>& OptionGroups() {
  static const std::vector<OptionGroup> groups = {
      {"Tournament settings",
       {{{"settings"},
         "FILE",
         "read the tournament's settings from FILE (JSON, see the guide);\n"
         "the options below override it"}}},
      {"Reload audit settings (as typed before the load; decimals with a point or the locale's separator)",
       {{{"start-date"}, "DD-MM-YYYY", "tournament start date, or YYYY-MM-DD (default 27-11-2005)"},
        {{"sessions-per-day"}, "NUMBER", "maximum sessions per day (default 1.5)", &WindowEdits::Edit7},
        {{"min-session"}, "N", "minimum session time in minutes (default 30)", &WindowEdits::Edit8},
        {{"presessions"}, "N", "presessions (default 1)", &WindowEdits::Edit4},
        {{"base-level"},
         "LEVEL",
         "base level: Settler, Chieftain, Warlord, Noble, Prince, Monarch,\n"
         "Emperor, Immortal, Deity or none; or its number, 0 (Settler) to 8\n"
         "(Deity), -1 none (default Monarch)"},
        {{"level-bonus"}, "N", "level bonus in percent (default 15)", &WindowEdits::LevelBonusE},
        {{"max-reloads"}, "N", "maximum reloads (default 20)", &WindowEdits::MaxReloadE}}},
      {"Ladder settings (typed after the load, then applied at once)",
       {{LadderOptionNames("max-"), "N", ""}, {LadderOptionNames("factor-"), "N", ""}}},
      {"Ordering (one click of that sort button; may repeat, applied in order)",
       {{{"sort"}, "file|turn|score|final|ladder", ""}}},
      {"Chart (the web page's history)",
       {{{"graph"},
         "score|economy|industry|agriculture|power|culture|science",
         "(default score; with --format html)"}}},
      {"Season (one archive file keeps every round; --format then writes the season's standings)",
       {{{"season"}, "FILE", "the season archive (made by the first --add-round)"},
        {{"add-round"},
         "",
         "add the batch to the season as a round (files skipped with\n--keep-going are kept as left out)"},
        {{"replace"}, "", "let the round replace one with the same title or the same files"},
        {{"join"},
         "NICK=PLAYER",
         "count NICK as the player PLAYER (kept in the archive;\nNICK=NICK takes it back)"}}},
      {"Output",
       {{{"format"},
         "res|csv|json|html",
         "the results file (default, code page 1251), CSV, JSON or a web page\n"
         "(all three in UTF-8)"},
        {{"language"}, "en|ru", "the web page's language (default en; with --format html)"},
        {{"title"},
         "TEXT",
         "the round's title, at the head of the web page and in the JSON, and in the\n"
         "season (default \"Round N\" there)"},
        {{"leave-out"},
         "FILE=REASON",
         "leave FILE (a save of the batch, by its name) out of the standings\n"
         "for REASON, as if it had not been selected; may repeat"},
        {{"output"}, "FILE", "write to FILE instead of standard output"},
        {{"keep-going"}, "", "skip files that cannot be loaded (each reported) and report the rest"},
        {{"strict"}, "", "exit with status 3 when files count twice (the same save, game or nick)"},
        {{"h", "help"}, "", "show this text"},
        {{"v", "version"}, "", "show the program's name and version"}}}};
  return groups;
}

// The options that give an audit edit's text.
std::vector<const OptionSpec*> AuditOptions() {
  std::vector<const OptionSpec*> options;
  for (const OptionGroup& g : OptionGroups()) {
    for (const OptionSpec& o : g.options) {
      if (o.edit != nullptr) options.push_back(&o);
    }
  }
  return options;
}

// Registers every option of the table, each with its names and, when it takes one, a value.
void AddOptions(QCommandLineParser& parser) {
  for (const OptionGroup& g : OptionGroups()) {
    for (const OptionSpec& o : g.options) {
      QStringList names;
      for (const std::string& name : o.names) {
        names << QString::fromStdString(name);
        if (name.size() == 1) continue;  // a short form: its long name follows
        QCommandLineOption option(names, QString::fromStdString(o.text));
        if (!o.value.empty()) option.setValueName("value");
        parser.addOption(option);
        names.clear();
      }
    }
  }
}

constexpr size_t kHelpWidth = 100;  // an entry's names wrap before this column
constexpr size_t kHelpColumn = 28;  // where the texts begin, or two blanks after longer names

// One entry of the help: its names (wrapped), then its text.
std::string HelpEntry(const OptionSpec& o) {
  std::string lines, line = " ";
  for (size_t i = 0; i < o.names.size(); ++i) {
    std::string word = (o.names[i].size() == 1 ? "-" : "--") + o.names[i];
    word += i + 1 < o.names.size() ? "," : o.value.empty() ? "" : " " + o.value;
    if (line.size() > 1 && line.size() + 1 + word.size() > kHelpWidth) {
      lines += line + "\n";
      line = " ";
    }
    line += " " + word;
  }
  if (o.text.empty()) return lines + line + "\n";
  line.resize(line.size() < kHelpColumn ? kHelpColumn : line.size() + 2, ' ');
  for (const char c : o.text) line += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
  return lines + line + "\n";
}

std::string HelpText() {
  std::string help = kUsageHead;
  for (const OptionGroup& g : OptionGroups()) {
    help += g.heading + ":\n";
    for (const OptionSpec& o : g.options) help += HelpEntry(o);
  }
  return help + kUsageTail;
}

const std::map<std::string, SortKey> kSortKeys = {{"file", SortKey::FileName},
                                                  {"turn", SortKey::Turn},
                                                  {"score", SortKey::Score},
                                                  {"final", SortKey::FinalScore},
                                                  {"ladder", SortKey::LadderFinal}};

const std::map<std::string, ExportFormat> kFormats = {{"res", ExportFormat::Results},
                                                      {"csv", ExportFormat::Csv},
                                                      {"json", ExportFormat::Json},
                                                      {"html", ExportFormat::Html}};

// A text for an edit.
struct EditText {
  std::string WindowEdits::*edit;
  std::string text;
};

struct Options {
  bool help = false;
  bool version = false;
  bool keepGoing = false;
  bool strict = false;
  ExportFormat format = ExportFormat::Results;
  std::optional<std::string> output;
  std::optional<std::string> settingsFile;
  std::optional<DateText> startDate;
  std::vector<EditText> auditEdits;
  std::optional<int32_t> baseLevel;
  std::vector<EditText> ladderEdits;
  std::vector<SortKey> sorts;
  std::optional<int32_t> graph;
  std::string language = "en";  // of the web page
  Round round;
  std::vector<std::string> saves;
  bool formatGiven = false;
  std::optional<std::string> season;  // the season archive
  bool addRound = false, replace = false;
  std::vector<NickJoin> joins;
};

// Arguments are carried through Qt byte for byte (as Latin-1), so that a file name that is not valid in
// the locale's encoding reaches the file system unchanged.
QString FromBytes(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
std::string ToBytes(const QString& text) {
  return text.toLatin1().toStdString();
}

// The start date as the window's three edits take it: DD-MM-YYYY, or YYYY-MM-DD as the JSON's
// startDateIso prints it (four digits first: no day has them).
DateText StartDate(const std::string& text) {
  std::optional<DateText> date = DateText::Split(text);
  if (!date) throw UsageError("--start-date needs DD-MM-YYYY or YYYY-MM-DD, not '" + text + "'");
  const std::string& first = date->Day;
  if (first.size() == 4 && first.find_first_not_of("0123456789") == std::string::npos) {
    date = DateText{date->Year, date->Month, first};
  }
  return *date;
}

// The base level by its name, as the settings file and the window's list give it (any case), or by
// its item number, -1 for none.
int32_t BaseLevelIndex(const std::string& text) {
  const QString name = FromBytes(text).trimmed();
  for (int32_t i = -1; i < static_cast<int32_t>(kBaseLevelItems.size()); ++i) {
    const QString item =
        i < 0 ? QStringLiteral("none") : QString(kBaseLevelItems[static_cast<size_t>(i)]).trimmed();
    if (name.compare(item, Qt::CaseInsensitive) == 0) return i;
  }
  size_t end = 0;
  int value = -2;
  try {
    value = std::stoi(text, &end);
  } catch (const std::exception&) {
  }
  if (end != text.size() || value < -1 || value >= static_cast<int>(kBaseLevelItems.size())) {
    throw UsageError(
        "--base-level needs a level from Settler to Deity, none, or a number from -1 to 8, not '" + text +
        "'");
  }
  return value;
}

template <typename T>
T Choice(const std::map<std::string, T>& choices, const std::string& option, const std::string& text) {
  auto it = choices.find(text);
  if (it == choices.end()) throw UsageError("--" + option + " does not know '" + text + "'");
  return it->second;
}

int32_t GraphItem(const std::string& text) {
  for (size_t i = 0; i < kGraphSelectItems.size(); ++i) {
    if (QString::fromLatin1(kGraphSelectItems[i]).toLower().toStdString() == text)
      return static_cast<int32_t>(i);
  }
  throw UsageError("--graph does not know '" + text + "'");
}

// --season and the options that act on it; each of them alone, or a season without anything to do, is
// refused.
void ParseSeasonOptions(const QCommandLineParser& parser, Options& o) {
  o.formatGiven = parser.isSet("format");
  if (parser.isSet("season")) o.season = ToBytes(parser.values("season").back());
  o.addRound = parser.isSet("add-round");
  o.replace = parser.isSet("replace");
  for (const QString& v : parser.values("join")) {
    const std::string join = ToBytes(v);
    const size_t equals = join.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == join.size())
      throw UsageError("--join needs NICK=PLAYER, not '" + join + "'");
    o.joins.push_back({join.substr(0, equals), join.substr(equals + 1)});
  }
  if (!o.season) {
    for (const char* name : {"add-round", "replace", "join"}) {
      if (parser.isSet(name)) throw UsageError(std::string("--") + name + " needs --season");
    }
    return;
  }
  if (o.formatGiven && o.format == ExportFormat::Results)
    throw UsageError("--season writes the season as html, json or csv, not res");
  if (!o.addRound) {
    if (!o.saves.empty()) throw UsageError("saves are given with --add-round only");
    if (o.replace) throw UsageError("--replace needs --add-round");
    if (!o.formatGiven && o.joins.empty())
      throw UsageError("--season needs --add-round, --join or --format html|json|csv");
  }
}

// Where FILE ends in FILE=REASON: at the '=' after a name ending in ".Save" (in any case), so that a
// name may hold '=' too; else at the first '='.
size_t LeaveOutSplit(const std::string& text) {
  const QString lower = FromBytes(text).toLower();
  const qsizetype save = lower.indexOf(QStringLiteral(".save="));
  return save >= 0 ? static_cast<size_t>(save) + 5 : text.find('=');
}

// Runs `set`; a text it refuses is a usage error of the option.
template <typename F>
void Checked(F set, const char* option) {
  try {
    set();
  } catch (const std::invalid_argument& e) {
    throw UsageError(std::string("--") + option + ": " + e.what());
  }
}

Options ParseArguments(const std::vector<std::string>& args) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  AddOptions(parser);

  QStringList arguments = {"vsl-report"};
  for (const std::string& a : args) arguments << FromBytes(a);
  if (!parser.parse(arguments)) throw UsageError(ToBytes(parser.errorText()));

  Options o;
  o.help = parser.isSet("help");
  o.version = parser.isSet("version");
  o.keepGoing = parser.isSet("keep-going");
  o.strict = parser.isSet("strict");
  const auto values = [&](const QString& name) {
    std::vector<std::string> texts;
    for (const QString& v : parser.values(name)) texts.push_back(ToBytes(v));
    return texts;
  };
  for (const std::string& v : values("start-date")) {
    o.startDate = StartDate(v);
  }
  for (const OptionSpec* opt : AuditOptions()) {
    for (const std::string& v : values(QString::fromStdString(opt->names[0])))
      o.auditEdits.push_back({opt->edit, v});
  }
  for (const std::string& v : values("base-level")) o.baseLevel = BaseLevelIndex(v);
  for (const LadderComponent& c : kLadderComponents) {
    for (const std::string& v : values(QString("max-") + c.Key)) {
      o.ladderEdits.push_back({c.MaxEdit, v});
    }
    for (const std::string& v : values(QString("factor-") + c.Key)) {
      o.ladderEdits.push_back({c.FactorEdit, v});
    }
  }
  for (const std::string& v : values("sort")) o.sorts.push_back(Choice(kSortKeys, "sort", v));
  for (const std::string& v : values("format")) o.format = Choice(kFormats, "format", v);
  for (const std::string& v : values("output")) o.output = v;
  for (const std::string& v : values("settings")) o.settingsFile = v;
  for (const std::string& v : values("graph")) o.graph = GraphItem(v);
  for (const std::string& v : values("language")) {
    if (std::find(kLanguages.begin(), kLanguages.end(), v) == kLanguages.end())
      throw UsageError("--language does not know '" + v + "'");
    o.language = v;
  }
  // Options that change only the web page do nothing in another format: refused, not ignored.
  for (const char* pageOnly : {"graph", "language"}) {
    if (parser.isSet(pageOnly) && o.format != ExportFormat::Html)
      throw UsageError(std::string("--") + pageOnly + " changes only the web page: add --format html");
  }
  for (const std::string& v : values("title")) Checked([&] { o.round.SetTitle(v); }, "title");
  for (const std::string& v : values("leave-out")) {
    const size_t split = LeaveOutSplit(v);
    if (split == std::string::npos) throw UsageError("--leave-out needs FILE=REASON, not '" + v + "'");
    Checked([&] { o.round.LeaveOut(v.substr(0, split), v.substr(split + 1)); }, "leave-out");
  }
  for (const QString& save : parser.positionalArguments()) o.saves.push_back(ToBytes(save));
  ParseSeasonOptions(parser, o);
  if (!o.help && !o.version && o.saves.empty() && !(o.season && !o.addRound))
    throw UsageError("no save files given");
  return o;
}

// The command line's setting texts, checked as the window checks what is typed (so that a text that
// does not convert is blamed on its option, not on a file) and decimals put in the locale's notation.
void CheckSettings(Options& o, WindowEdits typed, char separator) {
  std::vector<std::string WindowEdits::*> given;
  if (o.startDate) {
    typed.SetStartDate(*o.startDate);
    given.push_back(&WindowEdits::Edit6);
  }
  for (std::vector<EditText>* list : {&o.auditEdits, &o.ladderEdits}) {
    for (EditText& e : *list) {
      try {
        if (e.edit == &WindowEdits::Edit7) e.text = LocaleDecimalText(e.text, separator);
      } catch (const ConvertError& error) {
        throw SettingConvertError(e.edit, error.what());
      }
      typed.*e.edit = e.text;
      given.push_back(e.edit);
    }
  }
  for (std::string WindowEdits::*edit : given) {
    if (const std::optional<std::string> problem = SettingProblem(typed, edit, separator))
      throw SettingConvertError(edit, *problem);
  }
}

// The actions of a person at the window, in order. Returns false when files were skipped or left out.
bool RunActions(Session& session, const Options& o, const std::vector<std::string>& toLoad,
                std::ostream& err) {
  WindowModel& model = session.Model();
  if (o.startDate) model.Edits().SetStartDate(*o.startDate);
  for (const EditText& e : o.auditEdits) model.Edits().*e.edit = e.text;
  if (o.baseLevel) model.Edits().BaseLevelSelect = *o.baseLevel;

  BatchOptions batch;
  batch.KeepGoing = o.keepGoing;
  auto reportSkipped = [&] {
    for (const SkippedFile& skipped : session.LastBatch().Skipped)
      err << "vsl-report: skipped " << TerminalText(skipped.Message) << "\n";
    for (size_t k = static_cast<size_t>(kMaxFiles); k < toLoad.size(); ++k) {
      err << "vsl-report: left out " << TerminalText(toLoad[k]) << ": a batch holds at most " << kMaxFiles
          << " files\n";
    }
  };
  const bool ladderEdits = !session.TournamentFile().empty() || !o.ladderEdits.empty();
  try {
    session.Load(toLoad, batch);
  } catch (const MathError&) {
    // The files loaded, but the Ladder maxima of the last one cannot be rendered. As at the window, the
    // Ladder edits typed next render again and may mend that; without them the error stands.
    if (!ladderEdits) {
      reportSkipped();
      throw;
    }
  }
  reportSkipped();

  if (ladderEdits) {
    for (const EditText& e : o.ladderEdits) model.Edits().*e.edit = e.text;
    model.PopFactorEChange();
  }
  for (SortKey key : o.sorts) session.SortClick(key);
  if (o.graph) {
    model.Edits().GraphSelect = *o.graph;
    model.GraphSelectChange();
  }
  return !session.Notes().Incomplete();
}

// Every folder among the saves as the saves in it, in name order. A folder that cannot be read or holds
// no save fails the run (FileError naming it), or with --keep-going is skipped like a damaged file:
// reported, and the run exits 1. Returns false when one was skipped.
bool ExpandFolders(Options& o, std::ostream& err) {
  std::vector<std::string> files;
  bool all = true;
  for (const std::string& save : o.saves) {
    if (!IsFolder(save)) {
      files.push_back(save);
      continue;
    }
    try {
      for (std::string& path : ListSaveFolder(save)) files.push_back(std::move(path));
    } catch (const FileError& e) {
      if (!o.keepGoing) throw;
      err << "vsl-report: skipped " << TerminalText(e.what()) << "\n";
      all = false;
    }
  }
  o.saves = std::move(files);
  return all;
}

// The round the settings file names, under the command line's: its title unless --title gives one, its
// files left out besides those of --leave-out (whose reasons win).
void MergeRound(const Round& fromFile, Round& options) {
  if (options.Title().empty()) options.SetTitle(fromFile.Title());
  for (const LeftOutFile& f : fromFile.LeftOut()) {
    if (options.ReasonFor(f.Name) == nullptr) options.LeaveOut(f.Name, f.Reason);
  }
}

// A line for each file left out of the standings, and a warning for each --leave-out that names no file
// of the batch.
void ReportLeftOut(const Round& round, const std::vector<LeftOutPath>& leftOut, std::ostream& err) {
  for (const LeftOutPath& f : leftOut)
    err << "vsl-report: " << TerminalText(f.Path) << " left out of the standings: " << TerminalText(f.Reason)
        << "\n";
  for (const LeftOutFile& f : round.LeftOut()) {
    if (std::none_of(leftOut.begin(), leftOut.end(),
                     [&](const LeftOutPath& p) { return FileNameOf(p.Path) == f.Name; }))
      err << "vsl-report: warning: --leave-out names " << TerminalText(f.Name)
          << ", which is no save of the batch\n";
  }
}

// A warning line for each pair of files that count twice, naming both as given. True when there was one.
bool ReportDuplicates(const WindowModel& model, std::ostream& err) {
  for (Duplicate d : model.Duplicates()) {
    d.FirstName = d.FirstPath;
    d.SecondName = d.SecondPath;
    err << "vsl-report: warning: " << TerminalText(DuplicateText(d)) << "\n";
  }
  return !model.Duplicates().empty();
}

// Writes the results where the options say, never over a file the run read. Returns false (after a
// message) when they could not be written to standard output.
bool WriteOutput(const Options& o, const FilesRead& read, const std::string& results, std::ostream& out,
                 std::ostream& err) {
  if (o.output) {
    WriteOutputFile(*o.output, results, read, OutputKind::Results);
    return true;
  }
  errno = 0;
  out.write(results.data(), static_cast<std::streamsize>(results.size()));
  out.flush();
  if (out) return true;
  const int error = errno;
  err << "vsl-report: cannot write the results to standard output"
      << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
  return false;
}

// The season's part: adds the batch as a round, keeps the joins, and gives the season in the format asked
// (empty when none was).
std::string RunSeason(const Options& o, const WindowModel& model, const BatchResult& batch,
                      std::ostream& err) {
  if (o.addRound) {
    try {
      const int64_t number = AddRoundToSeason(*o.season, model, batch, o.replace);
      err << "vsl-report: " << *o.season << ": added as round " << number << "\n";
    } catch (const RoundExistsError& e) {
      throw RoundExistsError(e.what(), "--replace replaces it");
    }
  }
  SeasonArchive archive(*o.season);
  for (const NickJoin& join : o.joins) archive.JoinNicks(join.Nick, join.Player);
  if (!o.formatGiven) return "";
  return SeasonExportBytes(ReadStandings(archive), o.format, o.language);
}

// The message of a failure; one that comes from a setting names the option that gave it.
std::string FailureMessage(const std::exception& e) {
  const auto* setting = dynamic_cast<const SettingFailure*>(&e);
  if (setting == nullptr) return e.what();
  std::string option = "start-date";  // the three date edits
  for (const OptionSpec* o : AuditOptions()) {
    if (o->edit == setting->Edit()) option = o->names[0];
  }
  for (const LadderComponent& c : kLadderComponents) {
    if (c.MaxEdit == setting->Edit()) option = std::string("max-") + c.Key;
    if (c.FactorEdit == setting->Edit()) option = std::string("factor-") + c.Key;
  }
  return std::string(e.what()) + " (option --" + option + ")";
}

}  // namespace

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              std::shared_ptr<const LocaleServices> locale) {
  Options options;
  try {
    options = ParseArguments(args);
  } catch (const UsageError& e) {
    err << "vsl-report: " << TerminalText(e.what()) << "\n" << kTryHelp << "\n";
    return kExitUsage;
  }
  if (options.help || options.version) {
    const std::string text = options.help ? HelpText() : "vsl-report (Vellum Saves List) " VSL_VERSION "\n";
    return WriteOutput({}, {}, text, out, err) ? kExitSuccess : kExitFailure;
  }

  bool foldersRead = true;
  try {
    foldersRead = ExpandFolders(options, err);
  } catch (const FileError& e) {
    err << "vsl-report: " << TerminalText(e.what()) << "\n";
    return kExitFailure;
  }
  {
    // Refused before anything is read: the results must never replace a save of the batch, the settings
    // file or the season archive, nor the archive a save or the settings file, whether named by --output
    // or given as standard output ("1<>game.Save").
    FilesRead inputs;
    inputs.SetSaves(options.saves);
    if (options.settingsFile) inputs.AddSettingsFile(*options.settingsFile);
    try {
      if (options.season) CheckOutputTarget(*options.season, inputs, OutputKind::SeasonArchive);
      if (options.season) inputs.SetSeasonArchive(*options.season);
      if (options.output) {
        CheckOutputTarget(*options.output, inputs);
      } else if (const auto target = &out == &std::cout ? StandardOutputIdentity() : std::nullopt) {
        CheckOutputTarget(*target, "standard output", inputs);
      }
    } catch (const ExportError& e) {
      err << "vsl-report: " << TerminalText(e.what()) << "\n";
      return kExitUsage;
    }
  }
  try {
    Session session(locale ? std::move(locale) : SystemLocaleServices());
    WindowModel& model = session.Model();
    std::optional<TournamentSettings> file;
    if (options.settingsFile) {
      session.OpenTournamentFile(*options.settingsFile);
      file = session.OpenedSettings();
    }
    CheckSettings(options, model.Edits(), model.Locale().DecimalSeparator());
    if (file) MergeRound(file->RoundChoices, options.round);
    model.ThisRound() = options.round;
    const std::vector<std::string> toLoad = model.SplitSelection(options.saves);
    ReportLeftOut(options.round, model.LeftOutOfBatch(), err);
    const bool season = options.season.has_value();
    const bool allLoaded = (season && !options.addRound) || RunActions(session, options, toLoad, err);
    const BatchResult& batch = session.LastBatch();
    const bool duplicates = (!season || options.addRound) && ReportDuplicates(model, err);
    if (season) {
      model.Inputs().SetSeasonArchive(*options.season);
      const std::string bytes = RunSeason(options, model, batch, err);
      if (options.formatGiven && !WriteOutput(options, model.Inputs(), bytes, out, err)) return kExitFailure;
    }
    const std::string results =
        season ? "" : ExportBytes(model, options.format, options.language, session.Notes());
    if (!season && !WriteOutput(options, model.Inputs(), results, out, err)) return kExitFailure;
    if (!allLoaded || !foldersRead) return kExitFailure;
    return duplicates && options.strict ? kExitWarned : kExitSuccess;
  } catch (const std::exception& e) {
    err << "vsl-report: " << TerminalText(FailureMessage(e)) << "\n";
    return kExitFailure;
  }
}

}  // namespace vsl

#include "app/export/structured_export.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>

#include "app/cp1251.h"
#include "app/duplicates.h"
#include "app/file_name_text.h"
#include "app/tournament_settings.h"
#include "app/window_model.h"
#include "scoring/convert.h"

namespace vsl {
namespace {

// How a field of the results file is typed: an integer, a fixed-point number, a text whose leading
// blanks only align it (year and duration texts), a text taken as it stands, or the file name (UTF-8
// already).
enum class FieldType { Int, Fixed, Aligned, Text, Name };
using enum FieldType;

struct FieldKind {
  const char* page;
  FieldType type;
};

// clang-format off
constexpr std::array<FieldKind, kExportFields> kFields = {{
    // BaseGrid 0-11
    {"Base", Int}, {"Base", Name}, {"Base", Text}, {"Base", Text}, {"Base", Text}, {"Base", Int},
    {"Base", Aligned}, {"Base", Aligned}, {"Base", Int}, {"Base", Int}, {"Base", Text}, {"Base", Text},
    // ReloadGrid 2-11
    {"Reloads", Text}, {"Reloads", Int}, {"Reloads", Aligned}, {"Reloads", Aligned}, {"Reloads", Int},
    {"Reloads", Int}, {"Reloads", Fixed}, {"Reloads", Aligned}, {"Reloads", Int}, {"Reloads", Text},
    // AdditionalGrid 2-14
    {"Additional", Int}, {"Additional", Int}, {"Additional", Int}, {"Additional", Int},
    {"Additional", Fixed}, {"Additional", Int}, {"Additional", Fixed}, {"Additional", Fixed},
    {"Additional", Fixed}, {"Additional", Fixed}, {"Additional", Int}, {"Additional", Int},
    {"Additional", Int},
    // LadderGrid 2-22
    {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int},
    {"Ladder", Int}, {"Ladder", Aligned}, {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int},
    {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int},
    {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Int}, {"Ladder", Fixed}}};
// clang-format on

// The kinds of DuplicateKind as the CSV and the JSON name them.
constexpr std::array<const char*, 3> kKindWords = {"same save", "same game", "same nick"};
constexpr std::array<const char*, 3> kKindKeys = {"sameSave", "sameGame", "sameNick"};

// A cell that holds no value: never written, or blanked before rendering.
bool IsBlank(std::string_view cell) {
  return cell.empty() || cell == " ";
}

// The field as shown: UTF-8, without its alignment blanks, decimals with a point; empty for a blank
// cell.
std::string Shown(std::string_view cell, FieldType type, char separator) {
  if (IsBlank(cell)) return "";
  if (type == Name) return std::string(cell);
  std::string text = Cp1251ToUtf8(type == Text ? cell : TrimLeft(cell));
  if (type == Fixed) {
    for (char& c : text) {
      if (c == separator) c = '.';
    }
  }
  return text;
}

// A file date (days since 30 December 1899, local time) in ISO 8601 with the local offset. The offset
// is the one in force at the file's instant where the row knows it: in the hour repeated when summer
// time ends, the wall time alone names two instants an hour apart.
std::string IsoDateTime(double fileDate, const std::optional<int64_t>& instant) {
  const double day = std::floor(fileDate);
  const int seconds = static_cast<int>(std::lround((fileDate - day) * 86400.0));
  const QDateTime local(QDate(1899, 12, 30).addDays(static_cast<qint64>(day)), QTime(0, 0).addSecs(seconds));
  const QDateTime at = instant ? QDateTime::fromSecsSinceEpoch(*instant) : local;
  const int offset = at.offsetFromUtc() / 60;
  const int magnitude = offset < 0 ? -offset : offset;
  return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString() + (offset < 0 ? "-" : "+") +
         QString::asprintf("%02d:%02d", magnitude / 60, magnitude % 60).toStdString();
}

// A decimal number as the CSV writes it: an optional minus, digits, and a point with digits.
bool IsNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "0" : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return digits(whole) && digits(fraction);
}

bool IsFormulaStart(char c) {
  return std::string_view("=+-@\t\r").find(c) != std::string_view::npos;
}

// A text that a spreadsheet would take for a formula (it begins with '=', '+', '-', '@', a tab or a
// carriage return: "=HYPERLINK(...)" as a player's name) gets a leading apostrophe, which spreadsheets
// read as "this is text"; numbers stay numbers. So does every such start after a ';': a spreadsheet that
// splits lines at ';' (the Russian default) begins a cell there, quotes or not.
std::string Neutralised(const std::string& text) {
  if (IsNumber(text)) return text;
  std::string safe;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((i == 0 || text[i - 1] == ';') && IsFormulaStart(text[i])) safe += '\'';
    safe += text[i];
  }
  return safe;
}

// A field with a separator of either kind (',' or ';'), a quote or a line break is quoted.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",;\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

nlohmann::ordered_json JsonValue(std::string_view cell, FieldType type, char separator) {
  if (IsBlank(cell)) return nullptr;
  std::string text(TrimLeft(cell));
  if (type == Int) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size()) return value;
  } else if (type == Fixed) {
    for (char& c : text) {
      if (c == separator) c = '.';
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size()) return value;
  }
  return Shown(cell, type, separator);
}

}  // namespace

std::string ResultsCsv(const std::vector<std::vector<std::string>>& rows, char separator,
                       const std::vector<std::string>& twice, const BatchNotes& notes) {
  std::string csv;
  std::set<std::string> seen;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t f = 0; f < rows[r].size(); ++f) {
      if (f > 0) csv += ',';
      std::string field;
      if (r == 0) {
        field = Cp1251ToUtf8(rows[r][f]);
        if (!seen.insert(field).second) field = std::string(kFields.at(f).page) + " " + field;
      } else {
        field = Neutralised(Shown(rows[r][f], kFields.at(f).type, separator));
      }
      csv += CsvField(field);
    }
    if (r < twice.size()) csv += "," + CsvField(twice[r]);
    csv += "\r\n";
  }
  for (const std::string& line : BatchNoteLines(notes)) csv += CsvField(Neutralised("Incomplete batch: " + line)) + "\r\n";
  return csv;
}

namespace {

// What a batch that is not whole did not load; the texts decoded as the rows' file names are.
nlohmann::ordered_json IncompleteJson(const BatchNotes& notes) {
  static constexpr std::array<const char*, 4> kEnds = {"complete", "cancelled", "stopped", "failed"};
  nlohmann::ordered_json skipped = nlohmann::ordered_json::array();
  for (const auto& [path, message] : notes.Skipped)
    skipped.push_back({{"file", PathText(path).toStdString()}, {"reason", PathText(message).toStdString()}});
  nlohmann::ordered_json leftOut = nlohmann::ordered_json::array();
  for (const std::string& path : notes.LeftOut) leftOut.push_back(PathText(path).toStdString());
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["loaded"] = notes.Loaded;
  json["selected"] = notes.Selected;
  json["ended"] = kEnds.at(static_cast<size_t>(notes.End));
  json["leftOut"] = std::move(leftOut);
  json["skipped"] = std::move(skipped);
  return json;
}

}  // namespace

std::string CsvCell(const std::string& text) {
  return CsvField(Neutralised(text));
}

std::vector<std::string> DuplicateColumn(const WindowModel& model) {
  if (model.Duplicates().empty()) return {};
  std::vector<std::string> column = {"Counts twice"};
  for (int i = 0; i < model.SaveCount(); ++i) {
    std::string text;
    for (const size_t k : model.DuplicatesOfRow(i)) {
      const Duplicate& d = model.Duplicates()[k];
      const std::string& other = d.FirstPath == model.RowPath(i) ? d.SecondName : d.FirstName;
      text += std::string(text.empty() ? "" : "; ") + kKindWords[static_cast<size_t>(d.Kind)] + " as " + other;
    }
    column.push_back(Neutralised(text));
  }
  return column;
}

std::string ResultsJson(const WindowModel& model, const std::string& title,
                        const std::vector<LeftOutPath>& leftOut, const BatchNotes& notes) {
  const std::vector<std::vector<std::string>> rows = model.ExportRows();
  const char separator = model.Locale().DecimalSeparator();
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (size_t r = 1; r < rows.size(); ++r) {
    const TSaveDataRec& record = model.Row(static_cast<int>(r) - 1);
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row["file"] = PathText(model.RowPath(static_cast<int>(r) - 1)).toStdString();
    row["locked"] = record.Locked();
    row["fileDate"] = IsoDateTime(record.FileDate, record.FileTime);
    row["playTimeSeconds"] =
        record.Locked() ? nlohmann::ordered_json() : nlohmann::ordered_json(record.PlayTime);
    row["sessionTimeSeconds"] =
        record.Locked() ? nlohmann::ordered_json() : nlohmann::ordered_json(record.SessionTime);
    for (size_t f = 0; f < rows[r].size(); ++f) {
      const FieldKind& kind = kFields.at(f);
      row[kind.page][Cp1251ToUtf8(rows[0][f])] = JsonValue(rows[r][f], kind.type, separator);
    }
    row["Reloads"]["File Date"] = row["fileDate"];
    list.push_back(std::move(row));
  }
  std::array<bool, 7> allMaxima;
  allMaxima.fill(true);
  nlohmann::ordered_json settings = TournamentSettingsJson(SettingsFromModel(model, allMaxima));
  settings.erase("version");
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["program"] = "vsl-report";
  doc["version"] = VSL_VERSION;
  if (!title.empty()) doc["title"] = title;
  doc["settings"] = std::move(settings);
  if (notes.Incomplete()) doc["incomplete"] = IncompleteJson(notes);
  doc["rows"] = std::move(list);
  for (const Duplicate& d : model.Duplicates()) {
    doc["duplicates"].push_back({{"kind", kKindKeys[static_cast<size_t>(d.Kind)]},
                                 {"files", {PathText(d.FirstPath).toStdString(), PathText(d.SecondPath).toStdString()}},
                                 {"text", DuplicateText(d)}});
  }
  for (const LeftOutPath& f : leftOut)
    doc["leftOut"].push_back({{"file", PathText(f.Path).toStdString()}, {"reason", f.Reason}});
  return doc.dump(2) + "\n";
}

}  // namespace vsl

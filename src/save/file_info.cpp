#include "save/file_info.h"

#include <algorithm>
#include <filesystem>

#include "gamedata/datetime.h"
#include "save/save_error.h"

namespace vsl {

namespace {

// '/', and '\\' as well where it is the system's separator.
constexpr std::string_view kSeparators =
    std::filesystem::path::preferred_separator == '\\' ? std::string_view("/\\") : std::string_view("/");

}  // namespace

size_t BaseNameStart(std::string_view firstPath) {
  const size_t sep = firstPath.find_last_of(kSeparators);
  return sep == std::string_view::npos ? 0 : sep + 1;
}

std::string DirectoryOf(std::string_view firstPath) {
  const size_t sep = firstPath.find_last_of(kSeparators);
  return sep == std::string_view::npos ? std::string() : std::string(firstPath.substr(0, sep));
}

std::string BaseName(std::string_view path, size_t start) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < start) return {};
  return std::string(path.substr(start, dot - start));
}

double DosDateTimeValue(const std::tm& local) {
  CivilDateTime t;
  t.Year = local.tm_year + 1900;
  t.Month = local.tm_mon + 1;
  t.Day = local.tm_mday;
  if (!IsValidDate(t.Year, t.Month, t.Day)) throw SaveError("the file date is out of range");
  t.Hour = local.tm_hour;
  t.Minute = local.tm_min;
  // A DOS date-time counts seconds in twos; a leap second (60) stays within the minute.
  t.Second = std::min(local.tm_sec, 59) & ~1;
  return EncodeDateTime(t);
}

}  // namespace vsl

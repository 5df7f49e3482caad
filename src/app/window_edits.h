#pragma once
// The window's settings as the referee types them: the text of every edit and the item index of each
// drop-down list, and the failures a setting's text can cause. The model, the settings file, the Ladder
// components and both front ends name a setting by its edit here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "scoring/audit.h"
#include "scoring/convert.h"
#include "scoring/errors.h"

namespace vsl {

// The texts of the window's edits and the item indices of its two drop-down lists, named after the
// controls. Defaults are those of a freshly opened window.
struct WindowEdits {
  std::string Edit1;  // "Path": folder of the last batch's first file
  // Reloads page.
  std::string Edit6 = "27";    // tournament start: day
  std::string Edit2 = "11";    // month
  std::string Edit3 = "2005";  // year
  std::string Edit7;           // sessions per day, "1" + separator + "5"
  std::string Edit8 = "30";    // minimum session time, minutes
  std::string Edit4 = "1";     // presessions
  std::string Edit5;           // disabled, "10" + separator + "0"
  std::string Edit9;           // disabled, "5" + separator + "0"
  // Ladder page.
  std::string MaxReloadE = "20";
  std::string LevelBonusE = "15";
  std::string MaxPopE = "    0", MaxLandE = "    0", MaxTechE = "    0", MaxWonderE = "    0",
              MaxCultureE = "    0", MaxMTechE = "    0", MaxTurnE = "    0";
  // The factors: DefaultEdits() gives them the default of each Ladder component (" 2500").
  std::string PopFactorE, LandFactorE, TechFactorE, WonderFactorE, CultureFactorE, MTechFactorE, TurnFactorE;
  int32_t BaseLevelSelect = 5;  // item index; -1 when the typed text is no item
  int32_t GraphSelect = 0;      // item index; -1 when the typed text is no item

  // The tournament start from its three edits.
  DateText StartDate() const { return {Edit6, Edit2, Edit3}; }
  void SetStartDate(const DateText& date) { Edit6 = date.Day, Edit2 = date.Month, Edit3 = date.Year; }
};

// The setting a failure comes from: the edit whose text did not convert, or whose value alone made the
// score arithmetic fail. Edit6 stands for the three edits of the tournament start date.
class SettingFailure {
 public:
  explicit SettingFailure(std::string WindowEdits::*edit) : edit_(edit) {}
  virtual ~SettingFailure() = default;
  std::string WindowEdits::*Edit() const { return edit_; }

 private:
  std::string WindowEdits::*edit_;
};

// A setting's text that does not convert: what() is the conversion's message alone, without the setting,
// for each front end to name the setting its own way.
class SettingConvertError : public ConvertError, public SettingFailure {
 public:
  SettingConvertError(std::string WindowEdits::*edit, const std::string& message)
      : ConvertError(message), SettingFailure(edit) {}
};

// Score arithmetic that fails because of one setting's value ("Invalid floating point operation").
class SettingMathError : public MathError, public SettingFailure {
 public:
  SettingMathError(std::string WindowEdits::*edit, const std::string& message)
      : MathError(message), SettingFailure(edit) {}
};

// Items of BaseLevelSelect, in order (the game's difficulty levels 0..8).
inline constexpr std::array<const char*, 9> kBaseLevelItems = {
    " Settler", " Chieftain", " Warlord", " Noble", " Prince", " Monarch", " Emperor", " Immortal", " Deity"};

// The problem of one setting's text as its handler would convert it (the three date edits as one
// date, the sessions per day as a decimal with `decimalSeparator`, every other as an integer): the
// conversion's message, without the setting; none when it converts. The window marks its edits and the
// report tool checks its options by it.
std::optional<std::string> SettingProblem(const WindowEdits& edits, std::string WindowEdits::*edit,
                                          char decimalSeparator);

}  // namespace vsl

/*
 * Converts one setting's edit text as its handler would, returning the conversion's message
 * instead of throwing it.
 */
#include "app/window_edits.h"

namespace vsl {

std::optional<std::string> SettingProblem(const WindowEdits& edits, std::string WindowEdits::*edit,
                                          char decimalSeparator) {
  try {
    // Each date edit checks the whole joined date, so asking about the day also reports a bad
    // month or year.
    if (edit == &WindowEdits::Edit6 || edit == &WindowEdits::Edit2 || edit == &WindowEdits::Edit3)
      TextToDate(edits.StartDate().Joined());
    else if (edit == &WindowEdits::Edit7)
      TextToFloat(edits.Edit7, decimalSeparator);
    else
      TextToInt(edits.*edit);
  } catch (const ConvertError& e) {
    return e.what();
  }
  return std::nullopt;
}

}  // namespace vsl

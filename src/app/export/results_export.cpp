// Every export of the results by its format: the bytes the window and the report tool write.

#include "app/export/exports.h"
#include "app/export/html_page.h"
#include "app/export/structured_export.h"
#include "app/window_model.h"

namespace vsl {

std::string ExportBytes(const WindowModel& model, ExportFormat format, const std::string& pageLanguage,
                        const BatchNotes& notes) {
  switch (format) {
    case ExportFormat::Csv:
      return ResultsCsv(model.ExportRows(), model.Locale().DecimalSeparator(), DuplicateColumn(model), notes);
    case ExportFormat::Json:
      return ResultsJson(model, model.ThisRound().Title(), model.LeftOutOfBatch(), notes);
    case ExportFormat::Html: {
      HtmlPageOptions page;
      page.Language = pageLanguage;
      page.Title = model.ThisRound().Title();
      page.LeftOut = model.LeftOutOfBatch();
      page.Notes = notes;
      return RenderHtmlPage(model, page);
    }
    case ExportFormat::Results:
      break;
  }
  return model.ExportText();
}

}  // namespace vsl

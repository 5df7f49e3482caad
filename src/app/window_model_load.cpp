// "Load File": the batch's results applied to the rows in selection order, then sorted and rendered.

#include <algorithm>
#include <span>
#include <string_view>
#include <optional>
#include <utility>

#include "app/batch.h"
#include "app/cp1251.h"
#include "app/file_name_text.h"
#include "app/game_text.h"
#include "app/window_model.h"
#include "save/file_info.h"
#include "scoring/errors.h"

namespace vsl {

// --- Duplicates ----------------------------------------------------------------------------------

void WindowModel::FindDuplicates() {
  duplicates_.clear();
  const auto name = [this](int i) {
    const std::string& path = RowPath(i);
    return FileNameText(std::string_view(path).substr(BaseNameStart(path)));
  };
  for (const DuplicateRows& p : FindDuplicateRows(std::span(rows_.data(), static_cast<size_t>(saveCount_)))) {
    duplicates_.push_back({p.Kind, RowPath(p.First), RowPath(p.Second), name(p.First), name(p.Second),
                           Cp1251ToUtf8(StripGameMarkup(Row(p.First).NickName))});
  }
}

std::vector<size_t> WindowModel::DuplicatesOfRow(int i) const {
  std::vector<size_t> found;
  const std::string& path = RowPath(i);
  for (size_t k = 0; k < duplicates_.size(); ++k) {
    if (duplicates_[k].FirstPath == path || duplicates_[k].SecondPath == path) found.push_back(k);
  }
  return found;
}

// --- The window's handler ------------------------------------------------------------------------

BatchResult WindowModel::Button1Click(const std::vector<std::string>& paths, const BatchOptions& options) {
  if (paths.empty()) return {};
  inputs_.SetSaves(paths);
  ClearList(saveCount_);
  saveCount_ = 0;
  edits_.Edit1 = DirectoryOf(paths.front());

  const size_t n = std::min(paths.size(), static_cast<size_t>(kMaxFiles));
  BatchResult result;
  result.LeftOut = static_cast<int>(paths.size() - n);
  const BatchInputs inputs{CurrentAuditEdits(), locale_->DecimalSeparator(), ladder_, audit_};
  std::optional<BatchEnd> end;
  {
    BatchLoader loader(paths, n, inputs, options);
    end = ApplyBatch(loader, paths, n, options, result);
  }  // the workers skip the files after a batch-ending failure, and are joined
  return FinishBatch(std::move(result), end, options);
}

// Results are applied in selection order, each on the state the files before it left.
std::optional<WindowModel::BatchEnd> WindowModel::ApplyBatch(BatchLoader& loader,
                                                             const std::vector<std::string>& paths, size_t n,
                                                             const BatchOptions& options,
                                                             BatchResult& result) {
  for (size_t i = 0; i < n; ++i) {
    // A cancel ends the batch with the files applied so far, as a failure would, without an error.
    FileResult* r = loader.Take(i);
    if (r == nullptr) break;
    if (r->failure == FileFailure::Damaged) {
      const std::string message = FileMessage(paths[i], r->reason);
      if (options.KeepGoing || (options.SkipDamaged && options.SkipDamaged(paths[i], message))) {
        result.Skipped.push_back({paths[i], message});
        continue;
      }
    }
    TSaveDataRec& slot = rows_[static_cast<size_t>(result.Loaded)];
    if (r->parsed) slot = std::move(r->row);
    rowPaths_[static_cast<size_t>(result.Loaded)] = paths[i];
    if (r->derived) {
      ladder_ = r->ladder;
      result.Maxima =
          MaximaSource{paths[i], slot.FileName, slot.GameSpeed, slot.MapWidth, slot.MapHeight, slot.EndTurn};
    }
    if (r->audited) audit_ = r->audit;
    if (r->failure != FileFailure::None)
      return BatchEnd{{paths[i], r->reason}, r->failure == FileFailure::Setting};
    ++result.Loaded;
  }
  return std::nullopt;
}

BatchResult WindowModel::FinishBatch(BatchResult result, const std::optional<BatchEnd>& end,
                                     const BatchOptions& options) {
  saveCount_ = result.Loaded;
  // Every curve goes; the rendering draws those of the new rows again. Should the rendering fail, no
  // curve of the previous batch stays under its old name.
  chart_.HideFrom(0);
  SortByFileName();
  FindDuplicates();
  if (options.Result != nullptr) *options.Result = result;
  if (!end) {
    PrintData();
    return result;
  }
  try {
    PrintData();
  } catch (const MathError&) {
    // The file that ended the batch is the error to report; the next rendering shows this one again.
  }
  // The batch ended because a setting fails every file, not for the file.
  if (end->setting) ThrowAuditSettingError(end->error.Reason());
  throw end->error;
}

}  // namespace vsl

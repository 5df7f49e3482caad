#pragma once
// The modal parts of the main window (file dialogs, message boxes, questions) as one replaceable set:
// the window calls them through this struct, so that tests can drive it without modal windows.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "window/batch_runner.h"

class QWidget;

namespace vsl {

struct FormDialogs {
  // The open dialog of "Load File", starting in `folder`: the chosen paths in the dialog's order, empty
  // when cancelled.
  std::function<QStringList(QWidget* parent, const QString& folder)> OpenFiles;
  // The save dialog of "Save Results", proposing `proposed`: the chosen path, empty when cancelled.
  std::function<QString(QWidget* parent, const QString& proposed)> SaveFile;
  // The error box: error icon, `caption`, `text`.
  std::function<void(QWidget* parent, const QString& caption, const QString& text)> ErrorBox;
  // The error box of a damaged file in a batch, which offers to skip it (or every further damaged file
  // of the batch) besides stopping the batch there.
  std::function<DamagedChoice(QWidget* parent, const QString& caption, const QString& text)> DamagedFile;
  // A notice that is not an error (files left out of a full batch).
  std::function<void(QWidget* parent, const QString& caption, const QString& text)> InfoBox;
  // A question with Yes and No, No the default: true for Yes.
  std::function<bool(QWidget* parent, const QString& caption, const QString& text)> Question;
  // An open dialog for one file (tournament settings), starting in `folder`: the chosen path, empty when
  // cancelled.
  std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter)>
      OpenFile;
  // The folder dialog of "Open folder…", starting in `folder`: the chosen folder, empty when cancelled.
  std::function<QString(QWidget* parent, const QString& folder)> OpenFolder;
  // A line of text asked for (the reason a file is left out): the text, or nothing when cancelled.
  std::function<std::optional<QString>(QWidget* parent, const QString& caption, const QString& label)> AskText;
  // A save dialog for the other exports: the chosen path, empty when cancelled.
  std::function<QString(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter)>
      SaveAs;
  // The season archive to add a round to: an existing one or a new name, never asked whether to replace.
  std::function<QString(QWidget* parent, const QString& caption, const QString& proposed)> SeasonArchive;
  // One line of text (`ok` false when cancelled).
  std::function<QString(QWidget* parent, const QString& caption, const QString& label, bool* ok)> TextInput;

  // The real dialogs and boxes.
  static FormDialogs Standard();
};

}  // namespace vsl

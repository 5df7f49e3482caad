#pragma once
// The season from the window: "Add This Round to the Season…" keeps the batch on screen as a round of a
// season archive; "Show the Season…" shows the season's page in a dialog of its own, which saves it and
// joins two nicks as one player. The archive and the page come from the model; these only ask and show.
// The archive used last is the one the model's files-read list names, proposed again next time.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/session.h"
#include "window/dialogs.h"

class QTextBrowser;

namespace vsl {

// What the season's actions need of the main window.
struct SeasonServices {
  QWidget* Window = nullptr;  // the parent of every dialog
  FormDialogs* Dialogs = nullptr;
  vsl::Session* Session = nullptr;
  std::function<void(const QString& message)> ShowError;
  std::function<void(const QString& message)> ShowStatus;
  std::function<QString(const QString& name)> ProposedName;  // where an export of `name` is proposed
  // Writes a page the referee chose to save through the window's one write door.
  std::function<bool(const QString& path, std::string_view bytes)> WritePage;
};

class SeasonDialog : public QDialog {
  Q_OBJECT
 public:
  // Adds the batch on screen to the archive the referee picks, with the round's title or one asked for;
  // a round of the same title there is replaced only when the referee says so.
  static void AddRound(const SeasonServices& services);
  // Asks for an archive (starting at the one used last, else in `folder`) and shows its season.
  static void Open(const SeasonServices& services, const QString& folder);
  // Shows the season of the archive at `path`: the dialog, or null after an error box.
  static SeasonDialog* Show(const SeasonServices& services, const QString& path);

 private:
  SeasonDialog(const SeasonServices& services, const QString& path, const std::string& page);
  // The season page of the archive at `path`, in the window's language; nothing after an error box.
  static std::optional<std::string> Page(const SeasonServices& services, const QString& path);
  void JoinNicks();
  void SavePage();

  SeasonServices services_;
  QString path_;
  QTextBrowser* view_ = nullptr;
};

}  // namespace vsl

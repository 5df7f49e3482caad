// Remembered work: what the window keeps between runs in the user's settings store. The window's
// geometry, the last folder of the dialogs, the tournament settings file in force, and the audit and
// Ladder settings the referee types (not the maxima, which every load writes, unless a settings file
// fixed them), shown in the locale's notation. A first run starts from the defaults of a fresh window.

#include <QComboBox>
#include <QSettings>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "app/file_name_text.h"
#include "app/tournament_settings.h"
#include "window/form.h"
#include "window/language.h"
#include "window/remembered_settings.h"
#include "window/setting_caption.h"

namespace vsl {

void TForm1::RestoreRememberedWork() {
  const auto store = OpenWindowStore();
  if (store->contains("window/geometry")) restoreGeometry(store->value("window/geometry").toByteArray());
  lastFolder_ = store->value("window/lastFolder").toString();
  exportFolder_ = store->value("window/exportFolder").toString();
  std::vector<std::string> dropped;
  TournamentSettings settings = ReadRememberedSettings(*store, &dropped);
  const FixedMaxima fixed = settings.Maxima;
  settings.Maxima = {};
  ApplyAuditSettings(settings, Model().Edits(), Model().Locale().DecimalSeparator());
  ApplyLadderSettings(settings, Model().Edits());
  SyncBaseLevel();
  Model().ApplyFactorEdits();  // every remembered factor converts
  // The session as it ended: the settings file it named, with the maxima it fixed in force from now.
  session_->RestoreTournamentFile(PathBytes(store->value("window/settingsFile").toString()), fixed);
  QStringList captions;
  for (const std::string& key : dropped) {
    std::string WindowEdits::*edit = SettingEdit(key);
    captions.append(edit ? SettingCaption(*this, Model(), edit) : tr("Base Level"));
  }
  captions.removeDuplicates();
  if (!captions.isEmpty()) {
    settingsNotice_ =
        tr("Remembered settings that were not valid are back to their defaults: %1").arg(captions.join(", "));
  }
  if (const QString unusable = UnusableWindowStore(); !unusable.isEmpty()) {
    settingsNotice_ =
        tr("The settings store %1 is not a regular file: nothing is remembered in this run").arg(unusable);
  }
}

void TForm1::RememberWork() {
  PullEdits();
  const auto store = OpenWindowStore();
  store->setValue("window/geometry", saveGeometry());
  store->setValue("window/lastFolder", lastFolder_);
  store->setValue("window/exportFolder", exportFolder_);
  store->setValue("window/settingsFile", PathText(session_->TournamentFile()));
  // A text that does not convert (or is out of range) is not kept: the setting keeps the value
  // remembered before, or its default.
  TournamentSettings settings = SettingsFromEdits(Model(), ReadRememberedSettings(*store, nullptr));
  settings.Maxima = session_->Fixed();
  WriteRememberedSettings(*store, settings);
}

void TForm1::SyncBaseLevel() {
  pushing_ = true;
  baseLevelSelect_->setCurrentIndex(Model().Edits().BaseLevelSelect);
  baseLevelSelect_->setProperty("vslHandledText", baseLevelSelect_->currentText());
  pushing_ = false;
}

}  // namespace vsl

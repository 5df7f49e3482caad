/*
 * Keeps tournament settings in a QSettings store as key-to-text pairs in one group, in
 * SettingTexts' notation. Reading prefers that group and otherwise translates the earlier group's
 * edit texts into the same pairs, so one SetSettingFromText loop serves both. Writing clears both
 * groups.
 */
#include "window/remembered_settings.h"

#include <QString>
#include <map>
#include <span>

#include "window/form_fields.h"

namespace vsl {

using namespace form_fields;

namespace {

constexpr char kGroup[] = "tournament";
constexpr char kEarlierGroup[] = "settings";  // edit texts as typed, in the locale of the run

// Every key of the settings, the maxima included.
std::vector<std::string> SettingKeys() {
  TournamentSettings all;
  all.Maxima.fill(0);
  std::vector<std::string> keys;
  for (const auto& [key, text] : SettingTexts(all)) keys.push_back(key);
  return keys;
}

// The texts an earlier version kept, by the settings' keys, in the file's notation as far as it goes.
std::map<std::string, QString> EarlierTexts(QSettings& store) {
  std::map<std::string, QString> texts;
  store.beginGroup(kEarlierGroup);
  const auto text = [&store](const QString& name) { return store.value(name).toString().trimmed(); };
  for (const std::string& key : SettingKeys()) {
    std::string WindowEdits::*edit = SettingEdit(key);
    for (const auto group :
         {std::span<const EditField>(kAuditEdits), std::span<const EditField>(kFactorEdits)}) {
      for (const EditField& f : group) {
        // An edit bound to this key's field is found in either edit table by member pointer; its
        // text is trimmed and a decimal comma becomes a point, so "1,5" kept under one locale
        // reads as "1.5".
        if (f.Field == edit && store.contains(f.Name)) texts[key] = text(f.Name).replace(',', '.');
      }
    }
  }
  if (store.contains("Edit6"))
    texts["audit.startDate"] = QString::fromStdString(
        DateText{text("Edit6").toStdString(), text("Edit2").toStdString(), text("Edit3").toStdString()}.Joined());
  if (store.contains("BaseLevelSelect")) {
    const int index = store.value("BaseLevelSelect").toInt();
    // The stored item index becomes that item's trimmed text, for example index 2 gives
    // kBaseLevelItems[2]; a negative or too large index gives "none".
    texts["audit.baseLevel"] = index >= 0 && index < static_cast<int>(kBaseLevelItems.size())
                                   ? QString(kBaseLevelItems[static_cast<size_t>(index)]).trimmed()
                                   : "none";
  }
  for (const LadderComponent& c : kLadderComponents) {
    const QString name = QString("fixedMaximum/") + c.Key;
    if (store.contains(name)) texts[std::string("ladder.maxima.") + c.Key] = text(name);
  }
  store.endGroup();
  return texts;
}

}  // namespace

TournamentSettings ReadRememberedSettings(QSettings& store, std::vector<std::string>* dropped) {
  std::map<std::string, QString> texts;
  // The current group wins outright: when it exists, nothing of the earlier group is read, not
  // even keys the current one lacks.
  if (store.childGroups().contains(kGroup)) {
    store.beginGroup(kGroup);
    for (const std::string& key : SettingKeys()) {
      const QString name = QString::fromStdString(key);
      if (store.contains(name)) texts[key] = store.value(name).toString();
    }
    store.endGroup();
  } else if (store.childGroups().contains(kEarlierGroup)) {
    texts = EarlierTexts(store);
  }
  TournamentSettings settings;
  for (const auto& [key, text] : texts) {
    // The map is ordered, so dropped keys arrive in key order; a key is added when
    // SetSettingFromText returns true, and settings not stored keep their defaults.
    if (SetSettingFromText(settings, key, text.toStdString()) && dropped) dropped->push_back(key);
  }
  return settings;
}

void WriteRememberedSettings(QSettings& store, const TournamentSettings& settings) {
  // Both groups go first: the earlier one so no later read falls back to it, the current one so no
  // key from a previous write lingers beside the new texts.
  store.remove(kEarlierGroup);
  store.remove(kGroup);
  store.beginGroup(kGroup);
  for (const auto& [key, text] : SettingTexts(settings))
    store.setValue(QString::fromStdString(key), QString::fromStdString(text));
  store.endGroup();
}

}  // namespace vsl

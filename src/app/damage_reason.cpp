/*
 * Turns a save fault and the reader's detail into the text a referee sees. For faults with a
 * meaning, it is the translated meaning and advice, then the translated "In detail:" with the
 * detail. For SaveFault::Other, the detail is returned unchanged.
 */
#include "app/damage_reason.h"

#include <QCoreApplication>
#include <QString>

namespace vsl {
namespace {

constexpr char kContext[] = "Damage";

// What the fault means for the referee and what to do; none for the reasons that say it themselves.
const char* Meaning(SaveFault fault) {
  // Other breaks out of the switch and gets nullptr. A value outside the enum takes the same path,
  // so its detail alone is shown.
  switch (fault) {
    case SaveFault::CutShort:
      return QT_TRANSLATE_NOOP("Damage",
                               "the copy is incomplete: the file ends before the saved game does, as when a "
                               "download or a copy stops early. Ask the player to send the save again.");
    case SaveFault::Damaged:
      return QT_TRANSLATE_NOOP(
          "Damage",
          "the copy is damaged: the saved game in it does not read. Ask the player for a "
          "new copy of the save; if a new copy fails the same way, the save itself is "
          "damaged and the tournament's rules decide.");
    case SaveFault::TooLarge:
      return QT_TRANSLATE_NOOP("Damage",
                               "the file is far larger than any save of the game. Check that the player sent "
                               "the right file.");
    case SaveFault::Other:
      break;
  }
  return nullptr;
}

}  // namespace

std::string DamageReason(SaveFault fault, const std::string& detail) {
  const char* meaning = Meaning(fault);
  if (meaning == nullptr) return detail;
  // The meaning and the "In detail" phrase are each looked up in the "Damage" context. A single
  // space joins them, and arg places the detail after the colon.
  const QString text = QCoreApplication::translate(kContext, meaning) + QLatin1Char(' ') +
                       QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("Damage", "In detail: %1"))
                           .arg(QString::fromStdString(detail));
  return text.toStdString();
}

}  // namespace vsl

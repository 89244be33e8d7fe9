#include "ui/qt/desktop_answers.h"

#include <string>

#include "app/app_texts.h"
#include "app/desktop_refusal_text.h"
#include "app/refused_hotkeys_message.h"
#include "hotkeytext/key_names.h"

namespace quintrel::qt {
namespace {

std::string hotkeyTextOf(KeyCombo combo) {
  std::string text(modifierPrefix((combo.modifiers & kModControl) != 0,
                                  (combo.modifiers & kModShift) != 0,
                                  (combo.modifiers & kModAlt) != 0));
  if ((combo.modifiers & kModWin) != 0) text += "Win + ";
  return text + std::string(keyNameFromCode(combo.key));
}

}  // namespace

void tellHotkeysUnbound(Dialogs& dialogs, const UnboundHotkeys& unbound) {
  std::vector<std::string> hotkeyTexts;
  for (const KeyCombo& combo : unbound.combos) hotkeyTexts.push_back(hotkeyTextOf(combo));
  dialogs.showMessage(unboundHotkeysMessage(hotkeyTexts, unbound.refusal), texts::kMessageTitle,
                      MessageIcon::None);
}

void tellPointerRefused(Dialogs& dialogs, const DesktopRefusal& refusal, bool clicksLost) {
  dialogs.showMessage(pointerRefusedMessage(refusal, clicksLost), texts::kMessageTitle,
                      MessageIcon::Error);
}

}  // namespace quintrel::qt

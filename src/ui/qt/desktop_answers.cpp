#include "ui/qt/desktop_answers.h"

#include <string>

#include "app/app_texts.h"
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

void tellHotkeysDeclined(Dialogs& dialogs, const std::vector<KeyCombo>& combos) {
  std::vector<RefusedHotkey> refused;
  for (const KeyCombo& combo : combos) {
    refused.push_back({hotkeyTextOf(combo), RefusedHotkey::Reason::ChangedByDesktop, {}});
  }
  dialogs.showMessage(refusedHotkeysMessage(refused), texts::kMessageTitle, MessageIcon::None);
}

void tellPointerRefused(Dialogs& dialogs) {
  dialogs.showMessage(texts::kPointerRefusedByDesktop, texts::kMessageTitle, MessageIcon::Error);
}

}  // namespace quintrel::qt

// The main window as the hotkey registry sees it on Linux: its hotkeys are the session's system
// hotkeys (X11 key grabs, or the desktop's shortcuts in a Wayland session); its properties and
// procedure slot are kept here, and a pressed hotkey is sent as WM_HOTKEY to the current procedure.
#pragma once

#include <QObject>

#include "platform/hotkey_window.h"
#include "platform/procedure_slot.h"
#include "platform/property_map.h"
#include "platform/system_hotkeys.h"

namespace quintrel::qt {

class QtHotkeyWindow final : public QObject, public HotkeyWindow {
  Q_OBJECT

 public:
  // hotkeys must outlive the window.
  explicit QtHotkeyWindow(SystemHotkeys& hotkeys);
  ~QtHotkeyWindow() override;

  bool registerHotkey(int id, unsigned modifiers, int virtualKey) override;
  HotkeyRefusal lastRefusal() const override;
  bool unregisterHotkey(int id) override;
  void* property(std::string_view name) const override;
  void setProperty(std::string_view name, void* value) override;
  void removeProperty(std::string_view name) override;
  WindowProcedure* procedure() const override { return procedure_.current(); }
  WindowProcedure* setProcedure(WindowProcedure* procedure) override;

 private:
  // The window's own handling of the messages that reach it: none of them needs any.
  AnswerZeroProcedure ownProcedure_;
  ProcedureSlot procedure_{ownProcedure_};
  PropertyMap properties_;
  SystemHotkeys& hotkeys_;
};

}  // namespace quintrel::qt

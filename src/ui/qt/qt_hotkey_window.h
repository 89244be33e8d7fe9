// The main window as the hotkey registry sees it on Linux: its hotkeys are X11 key grabs made over
// a connection of the program's own, watched by the Qt event loop (no thread); its properties and
// procedure slot are kept here, and a pressed hotkey is sent as WM_HOTKEY to the current procedure.
#pragma once

#include <QObject>
#include <memory>

#include "platform/hotkey_window.h"
#include "platform/procedure_slot.h"
#include "platform/property_map.h"
#include "platform/system_hotkeys.h"

class QSocketNotifier;
struct _XDisplay;

namespace quintrel::x11 {
class X11Hotkeys;
}

namespace quintrel::qt {

class QtHotkeyWindow final : public QObject, public HotkeyWindow {
  Q_OBJECT

 public:
  QtHotkeyWindow();
  ~QtHotkeyWindow() override;

  // False when there is no X display to grab keys on: every registration is then refused.
  bool connected() const;
  // The program's own X connection (null when not connected), for the pointer to share.
  _XDisplay* display() const;

  // Registers hotkeys through hotkeys from now on instead of X11 grabs (in a Wayland session).
  void useSystemHotkeys(std::unique_ptr<SystemHotkeys> hotkeys);

  bool registerHotkey(int id, unsigned modifiers, int virtualKey) override;
  HotkeyRefusal lastRefusal() const override;
  bool unregisterHotkey(int id) override;
  void* property(std::string_view name) const override;
  void setProperty(std::string_view name, void* value) override;
  void removeProperty(std::string_view name) override;
  WindowProcedure* procedure() const override { return procedure_.current(); }
  WindowProcedure* setProcedure(WindowProcedure* procedure) override;

 private:
  void dispatchX11Events();

  // The window's own handling of the messages that reach it: none of them needs any.
  AnswerZeroProcedure ownProcedure_;
  ProcedureSlot procedure_{ownProcedure_};
  PropertyMap properties_;
  std::unique_ptr<x11::X11Hotkeys> hotkeys_;
  std::unique_ptr<SystemHotkeys> systemHotkeys_;  // null: the X11 grabs serve
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quintrel::qt

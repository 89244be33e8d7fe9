/*
 * Turns a Qt key event into a Windows virtual-key code. The event's X keycode is looked up on the
 * application's X connection for its unshifted keysym, and keycode, unshifted keysym and typed
 * keysym all go to the shared key table.
 */
#include "ui/qt/qt_virtual_keys.h"

#include <QGuiApplication>

#include "platform/keysyms/virtual_key_keysyms.h"

// Xlib last: its macros must not meet Qt's headers.
#include "platform/x11/unshifted_keysym.h"

namespace quintrel::qt {
namespace {

Display* x11Display() {
  const auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

int virtualKeyOf(const QKeyEvent& event) {
  const quint32 keycode = event.nativeScanCode();
  const auto typed = static_cast<keysyms::Keysym>(event.nativeVirtualKey());
  if (keycode == 0 && typed == keysyms::kNoSymbol) return 0;  // not from X or XKB
  Display* display = x11Display();
  // Without an X display or keycode, the unshifted keysym stays kNoSymbol, so the table has only
  // the keycode and the typed keysym.
  const keysyms::Keysym unshifted =
      display != nullptr && keycode != 0
          ? static_cast<keysyms::Keysym>(x11::unshiftedKeysym(display, keycode))
          : keysyms::kNoSymbol;
  return keysyms::virtualKeyOfKey(keycode, unshifted, typed);
}

bool isFocusNavigationKey(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab) return false;
  return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
}

}  // namespace quintrel::qt

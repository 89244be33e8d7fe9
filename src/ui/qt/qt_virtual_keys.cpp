#include "ui/qt/qt_virtual_keys.h"

#include <QGuiApplication>

// Xlib last: its macros must not meet Qt's headers.
#include "platform/x11/unshifted_keysym.h"
#include "platform/x11/virtual_key_keysyms.h"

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
  const auto typed = static_cast<KeySym>(event.nativeVirtualKey());
  if (keycode == 0 && typed == NoSymbol) return 0;  // not from X
  Display* display = x11Display();
  const KeySym unshifted =
      display != nullptr && keycode != 0 ? x11::unshiftedKeysym(display, keycode) : NoSymbol;
  return x11::virtualKeyOfKey(keycode, unshifted, typed);
}

bool isFocusNavigationKey(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab) return false;
  return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
}

}  // namespace quintrel::qt

#include "ui/qt/session/surface_desktop_hooks.h"

#include <utility>

#include "platform/window_messages.h"
#include "ui/qt/session/capture_overlay.h"
#include "ui/qt/session/screen_coordinates.h"
#include "ui/qt/session/x11_desktop_hooks.h"

namespace quintrel::qt {

SurfaceDesktopHooks::SurfaceDesktopHooks(HookChains& chains,
                                         std::function<void(ScreenPoint)> cursorSeen,
                                         std::function<void()> endRequested,
                                         std::function<bool()> placedByThemselves)
    : chains_(chains),
      cursorSeen_(std::move(cursorSeen)),
      keyboard_(std::make_unique<X11DesktopHooks>(chains)),
      overlay_(std::make_unique<CaptureOverlay>(
          [this](QPointF global, Qt::MouseButton button, bool pressed) {
            surfaceClicked(global, button, pressed);
          },
          std::move(endRequested), std::move(placedByThemselves))) {
  keyboard_->leaveMouseToOthers();
}

SurfaceDesktopHooks::~SurfaceDesktopHooks() = default;

HookHandle SurfaceDesktopHooks::setHook(int kind, HookProcedure procedure) {
  if (kind != hook::kMouseLowLevel) return keyboard_->setHook(kind, std::move(procedure));
  if (!procedure) return 0;
  const HookHandle handle = chains_.add(kind, std::move(procedure));
  overlay_->show();
  return handle;
}

bool SurfaceDesktopHooks::unhook(HookHandle hook) {
  const bool removed = keyboard_->unhook(hook);
  if (!chains_.has(hook::kMouseLowLevel)) overlay_->hide();
  return removed;
}

void SurfaceDesktopHooks::deliverPending() { keyboard_->deliverPending(); }

void SurfaceDesktopHooks::surfaceClicked(QPointF global, Qt::MouseButton button, bool pressed) {
  if (!chains_.has(hook::kMouseLowLevel)) return;
  unsigned message = 0;
  switch (button) {
    case Qt::LeftButton:
      message = pressed ? msg::kWmLButtonDown : msg::kWmLButtonUp;
      break;
    case Qt::RightButton:
      message = pressed ? msg::kWmRButtonDown : msg::kWmRButtonUp;
      break;
    case Qt::MiddleButton:
      message = pressed ? msg::kWmMButtonDown : msg::kWmMButtonUp;
      break;
    default:
      return;  // the extra buttons: recording has no use for them
  }
  const ScreenPoint at = ScreenCoordinates::ofApplication().toScreen(global);
  if (cursorSeen_) cursorSeen_(at);
  hook::LowLevelMouseRecord record;
  record.x = at.x;
  record.y = at.y;
  chains_.callNewest(hook::kMouseLowLevel, hook::kAction, message,
                     reinterpret_cast<std::intptr_t>(&record));
}

}  // namespace quintrel::qt

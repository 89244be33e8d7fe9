#include "ui/qt/session/x11_event_pump.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <utility>

namespace quintrel::qt {

X11EventPump::X11EventPump(int fd, std::function<void()> dispatch) {
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [dispatch] { dispatch(); });
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, std::move(dispatch));
  }
}

}  // namespace quintrel::qt

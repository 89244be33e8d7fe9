// Which interfaces the desktop portal offers, asked without waiting: the program's window must
// not wait for a portal that is slow to start (its activation can take many seconds) or hangs.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace quintrel::wayland {

// Each interface's version: 0 when the portal does not offer it, is not there, or did not answer.
using PortalVersions = QMap<QString, unsigned>;

// Asks for the versions of interfaces; done gets them all once every answer is in, or timeoutMs
// has passed for the slow ones. context ends the wait when it is destroyed first.
void askPortalVersions(const QStringList& interfaces, int timeoutMs, QObject* context,
                       std::function<void(const PortalVersions&)> done);

}  // namespace quintrel::wayland

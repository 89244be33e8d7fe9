// Bringing the window forward for a later start of the program. Desktops that prevent focus
// stealing (KWin, Mutter, any native Wayland compositor) let a program take the focus only with
// proof of the user's action, which the later start's launcher gave that start, not this program:
// the later start hands it on (see app/instance_request.h), and it is used here. Where none came
// (a start from a terminal) or the desktop still refuses, the window asks for attention in the
// task bar instead; it never takes the focus any other way.
#pragma once

#include <QWidget>

#include "app/instance_request.h"

namespace quintrel::qt {

// What this start's launcher gave it. To be read before the QApplication exists: Qt's X11
// platform takes DESKTOP_STARTUP_ID out of the environment as it connects.
LaunchActivation launchActivation();

// Restores window when minimized, raises it and activates it with a later start's activation.
void bringForward(QWidget& window, const LaunchActivation& activation);

}  // namespace quintrel::qt

// Where the main window's list draws its rows, in the window's client area, in Qt's (unscaled)
// pixels, with the fonts the test command installs: the list starts at y 32, its header is 18
// pixels high and its rows 15 apart.
#pragma once

#include <string>

namespace quintrel::e2e {

inline const std::string kMainTitle = "Quintrel V2.0 作者:Morvane";

constexpr int kFirstRowMiddle = 58;
constexpr int kRowHeight = 15;
// The middles of the columns "#", "热键", "x", "y" and "类型".
constexpr int kColumnMiddle[] = {25, 125, 225, 275, 340};

}  // namespace quintrel::e2e

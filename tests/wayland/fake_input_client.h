// A client of KWin's fake-input protocol: presses keys and clicks on a KWin desktop as a user's
// keyboard and mouse would. The events go to whatever window has the focus or lies under the
// pointer, and to KWin's global shortcuts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

namespace quintrel::wayland_rig {

class FakeInputClient {
 public:
  // Connects to the compositor of WAYLAND_DISPLAY; see ready() and problem().
  FakeInputClient();
  ~FakeInputClient();
  FakeInputClient(const FakeInputClient&) = delete;
  FakeInputClient& operator=(const FakeInputClient&) = delete;

  // Whether the compositor offers fake pointer input; keyboard input needs keyboardReady().
  bool ready() const { return fakeInput_ != nullptr; }
  bool keyboardReady() const;
  // Why it is not ready.
  const std::string& problem() const { return problem_; }

  // Presses the keys (Linux evdev codes) in order and releases them backwards. Sent, not yet
  // taken: waitUntilTaken() waits for the compositor.
  void sendKeys(const std::vector<std::uint32_t>& codes);
  // Presses or releases the keys in the order given, as separate steps of a longer hold.
  void pressKeys(const std::vector<std::uint32_t>& codes);
  void releaseKeys(const std::vector<std::uint32_t>& codes);
  // Moves the pointer to x, y of the output space and clicks button (BTN_LEFT, BTN_RIGHT); the
  // window beneath learns of the move before the press, as with a real mouse.
  void click(int x, int y, std::uint32_t button);
  // Moves the pointer to x, y of the output space.
  void move(int x, int y);
  // False when the connection broke.
  bool waitUntilTaken();

 private:
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  org_kde_kwin_fake_input* fakeInput_ = nullptr;
  std::uint32_t version_ = 0;
  std::string problem_;
  friend struct FakeInputRegistry;
};

}  // namespace quintrel::wayland_rig

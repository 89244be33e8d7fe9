#include "fake_input_client.h"

#include <wayland-client.h>

#include <cstring>

#include "fake-input-client-protocol.h"

namespace quintrel::wayland_rig {

namespace {

// keyboard_key came with version 4; older KWins only move and click the pointer.
constexpr std::uint32_t kKeyboardVersion = 4;
constexpr std::uint32_t kPressed = 1, kReleased = 0;

}  // namespace

struct FakeInputRegistry {
  static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* client = static_cast<FakeInputClient*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0) return;
    client->version_ = version < kKeyboardVersion ? version : kKeyboardVersion;
    client->fakeInput_ = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, client->version_));
  }
  static void globalRemoved(void*, wl_registry*, std::uint32_t) {}
};

namespace {
const wl_registry_listener kRegistryListener{FakeInputRegistry::global,
                                             FakeInputRegistry::globalRemoved};
}  // namespace

FakeInputClient::FakeInputClient() : display_(wl_display_connect(nullptr)) {
  if (display_ == nullptr) {
    problem_ = "no Wayland display (WAYLAND_DISPLAY)";
    return;
  }
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  wl_display_roundtrip(display_);
  if (fakeInput_ == nullptr) {
    problem_ = "the compositor offers no fake input";
    return;
  }
  // KWin ignores a fake-input client until it has said who it is.
  org_kde_kwin_fake_input_authenticate(fakeInput_, "quintrel tests", "drive the tests");
  wl_display_roundtrip(display_);
}

FakeInputClient::~FakeInputClient() {
  if (fakeInput_ != nullptr) org_kde_kwin_fake_input_destroy(fakeInput_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_ != nullptr) wl_display_disconnect(display_);
}

bool FakeInputClient::keyboardReady() const {
  return fakeInput_ != nullptr && version_ >= kKeyboardVersion;
}

void FakeInputClient::sendKeys(const std::vector<std::uint32_t>& codes) {
  pressKeys(codes);
  releaseKeys({codes.rbegin(), codes.rend()});
}

void FakeInputClient::pressKeys(const std::vector<std::uint32_t>& codes) {
  for (const std::uint32_t code : codes) {
    org_kde_kwin_fake_input_keyboard_key(fakeInput_, code, kPressed);
  }
  wl_display_flush(display_);
}

void FakeInputClient::releaseKeys(const std::vector<std::uint32_t>& codes) {
  for (const std::uint32_t code : codes) {
    org_kde_kwin_fake_input_keyboard_key(fakeInput_, code, kReleased);
  }
  wl_display_flush(display_);
}

void FakeInputClient::click(int x, int y, std::uint32_t button) {
  org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput_, wl_fixed_from_int(x),
                                                  wl_fixed_from_int(y));
  wl_display_roundtrip(display_);
  org_kde_kwin_fake_input_button(fakeInput_, button, kPressed);
  org_kde_kwin_fake_input_button(fakeInput_, button, kReleased);
  wl_display_flush(display_);
}

void FakeInputClient::move(int x, int y) {
  org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput_, wl_fixed_from_int(x),
                                                  wl_fixed_from_int(y));
  wl_display_flush(display_);
}

bool FakeInputClient::waitUntilTaken() { return wl_display_roundtrip(display_) >= 0; }

}  // namespace quintrel::wayland_rig

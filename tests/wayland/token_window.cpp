// A native Wayland window that can hand out xdg-activation tokens, as the window of a launcher
// does for the programs it starts: KWin gives a working token only to the surface that has the
// keyboard focus, for the serial of a recent input event on it. The Wayland tests show it, start
// a program with its token, and see the focus leave it.
//
//   wayland_token_window APP_ID
//
// Covers the output and prints "ready TOKEN" once it has the keyboard focus, then "focus out" and
// "focus in TOKEN" as it loses and regains it: each time it gets the focus it asks for a token
// for a start of the app of that id (a desktop file name), for the serial of the focus. It runs
// until it is killed.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

struct TokenWindow {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  xdg_wm_base* shell = nullptr;
  xdg_activation_v1* activation = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  int width = 1024, height = 768;
  std::uint32_t serial = 0;
  std::string appId;
  bool ready = false;
};

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// A white buffer of the window's size.
wl_buffer* whiteBuffer(TokenWindow& window) {
  const int stride = window.width * 4;
  const int size = stride * window.height;
  const int fd = memfd_create("token-window", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels =
      mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  std::memset(pixels, 0xff, static_cast<std::size_t>(size));
  munmap(pixels, static_cast<std::size_t>(size));
  wl_shm_pool* pool = wl_shm_create_pool(window.shm, fd, size);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, window.width, window.height, stride,
                                                WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
  auto* window = static_cast<TokenWindow*>(data);
  const auto bind = [&](const wl_interface& kind, std::uint32_t version) {
    return wl_registry_bind(registry, name, &kind, version);
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    window->compositor = static_cast<wl_compositor*>(bind(wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    window->shm = static_cast<wl_shm*>(bind(wl_shm_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && window->seat == nullptr) {
    window->seat = static_cast<wl_seat*>(bind(wl_seat_interface, 5));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    window->shell = static_cast<xdg_wm_base*>(bind(xdg_wm_base_interface, 1));
  } else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
    window->activation = static_cast<xdg_activation_v1*>(bind(xdg_activation_v1_interface, 1));
  }
}
void globalRemoved(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{global, globalRemoved};

void ping(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener kShellListener{ping};

void surfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* window = static_cast<TokenWindow*>(data);
  xdg_surface_ack_configure(surface, serial);
  if (window->buffer == nullptr) window->buffer = whiteBuffer(*window);
  wl_surface_attach(window->surface, window->buffer, 0, 0);
  wl_surface_damage(window->surface, 0, 0, window->width, window->height);
  wl_surface_commit(window->surface);
}
const xdg_surface_listener kSurfaceListener{surfaceConfigure};

void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                       wl_array*) {
  auto* window = static_cast<TokenWindow*>(data);
  if (width > 0 && height > 0 && window->buffer == nullptr) {
    window->width = width;
    window->height = height;
  }
}
void toplevelClose(void*, xdg_toplevel*) {}
// Bound at version 1: the later events never come.
const xdg_toplevel_listener kToplevelListener{toplevelConfigure, toplevelClose, nullptr, nullptr};

void keymap(void*, wl_keyboard*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); }
void requestToken(TokenWindow& window);

void enter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface*, wl_array*) {
  auto* window = static_cast<TokenWindow*>(data);
  window->serial = serial;
  requestToken(*window);
}
void leave(void*, wl_keyboard*, std::uint32_t, wl_surface*) { say("focus out"); }
void key(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void modifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
               std::uint32_t) {}
void repeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
const wl_keyboard_listener kKeyboardListener{keymap, enter, leave, key, modifiers, repeatInfo};

void capabilities(void* data, wl_seat* seat, std::uint32_t kinds) {
  auto* window = static_cast<TokenWindow*>(data);
  if ((kinds & WL_SEAT_CAPABILITY_KEYBOARD) != 0) {
    wl_keyboard_add_listener(wl_seat_get_keyboard(seat), &kKeyboardListener, window);
  }
}
void seatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener{capabilities, seatName};

void tokenDone(void* data, xdg_activation_token_v1* token, const char* text) {
  auto* window = static_cast<TokenWindow*>(data);
  say((window->ready ? "focus in " : "ready ") + std::string(text));
  window->ready = true;
  xdg_activation_token_v1_destroy(token);
}
const xdg_activation_token_v1_listener kTokenListener{tokenDone};

void requestToken(TokenWindow& window) {
  xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(window.activation);
  xdg_activation_token_v1_add_listener(token, &kTokenListener, &window);
  xdg_activation_token_v1_set_serial(token, window.serial, window.seat);
  xdg_activation_token_v1_set_surface(token, window.surface);
  xdg_activation_token_v1_set_app_id(token, window.appId.c_str());
  xdg_activation_token_v1_commit(token);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wayland_token_window APP_ID\n");
    return 2;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "wayland_token_window: no Wayland display (WAYLAND_DISPLAY)\n");
    return 1;
  }
  TokenWindow window;
  window.appId = argv[1];
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &window);
  wl_display_roundtrip(display);
  if (window.compositor == nullptr || window.shm == nullptr || window.shell == nullptr ||
      window.seat == nullptr || window.activation == nullptr) {
    std::fprintf(stderr,
                 "wayland_token_window: the compositor lacks xdg-shell, a seat or "
                 "xdg-activation\n");
    return 1;
  }
  xdg_wm_base_add_listener(window.shell, &kShellListener, nullptr);
  wl_seat_add_listener(window.seat, &kSeatListener, &window);
  window.surface = wl_compositor_create_surface(window.compositor);
  xdg_surface* shellSurface = xdg_wm_base_get_xdg_surface(window.shell, window.surface);
  xdg_surface_add_listener(shellSurface, &kSurfaceListener, &window);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shellSurface);
  xdg_toplevel_add_listener(toplevel, &kToplevelListener, &window);
  xdg_toplevel_set_title(toplevel, "token window");
  xdg_toplevel_set_fullscreen(toplevel, nullptr);
  wl_surface_commit(window.surface);

  while (wl_display_dispatch(display) >= 0) {
  }
  return 1;
}

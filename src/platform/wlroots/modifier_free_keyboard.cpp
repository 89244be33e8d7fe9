#include "platform/wlroots/modifier_free_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace quintrel::wlroots {
namespace {

struct KeymapText {
  std::string text;
  std::uint32_t unusedModifier = 0;
};

// The keymap of the default rules (the XKB_DEFAULT_* variables, else the US layout), as the
// compositor reads it: text ending with its NUL.
bool defaultKeymap(KeymapText& keymap) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (context == nullptr) return false;
  xkb_keymap* compiled = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
  xkb_context_unref(context);
  if (compiled == nullptr) return false;
  const xkb_mod_index_t mod3 = xkb_keymap_mod_get_index(compiled, "Mod3");
  char* text = xkb_keymap_get_as_string(compiled, XKB_KEYMAP_FORMAT_TEXT_V1);
  xkb_keymap_unref(compiled);
  if (text == nullptr || mod3 == XKB_MOD_INVALID || mod3 >= 32) {
    std::free(text);
    return false;
  }
  keymap.text.assign(text, std::strlen(text) + 1);
  std::free(text);
  keymap.unusedModifier = std::uint32_t(1) << mod3;
  return true;
}

// A file holding text, for the compositor to map; -1 when none could be made.
int memoryFile(const std::string& text) {
  const int fd = memfd_create("quintrel-keymap", MFD_CLOEXEC);
  if (fd < 0) return -1;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t got = write(fd, text.data() + written, text.size() - written);
    if (got <= 0) {
      close(fd);
      return -1;
    }
    written += std::size_t(got);
  }
  return fd;
}

}  // namespace

std::unique_ptr<ModifierFreeKeyboard> ModifierFreeKeyboard::create(
    zwp_virtual_keyboard_manager_v1* manager, wl_seat* seat) {
  KeymapText keymap;
  if (!defaultKeymap(keymap)) return nullptr;
  const int fd = memoryFile(keymap.text);
  if (fd < 0) return nullptr;
  zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
  zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                 std::uint32_t(keymap.text.size()));
  // The request holds its own copy of the descriptor once it is marshalled.
  close(fd);
  return std::unique_ptr<ModifierFreeKeyboard>(
      new ModifierFreeKeyboard(keyboard, keymap.unusedModifier));
}

ModifierFreeKeyboard::~ModifierFreeKeyboard() { zwp_virtual_keyboard_v1_destroy(keyboard_); }

void ModifierFreeKeyboard::takeSeatWithoutModifiers() {
  // wlroots tells the seat of a keyboard's modifiers only when they change, and this keyboard's
  // are none already: an unused modifier held for an instant is the change that makes it the
  // seat's keyboard, and its release leaves the window with none.
  zwp_virtual_keyboard_v1_modifiers(keyboard_, unusedModifier_, 0, 0, 0);
  zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, 0, 0);
}

}  // namespace quintrel::wlroots

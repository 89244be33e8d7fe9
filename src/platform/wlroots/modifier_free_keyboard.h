// A keyboard of the program's own on the seat (the compositor's virtual keyboard) that never
// presses a key: it lets the clicks of a hotkey come without the modifiers the user still holds.
//
// wlroots keeps the state of each keyboard device apart, and the seat gives the window with the
// keyboard focus the modifiers of the keyboard whose modifiers changed last (sway's
// handle_modifier_event makes that keyboard the seat's). Once this keyboard's modifiers have
// changed to none, the window takes the clicks that follow as made with no key held, while the
// user's keyboard keeps its own state: the next key pressed on it makes it the seat's keyboard
// again, with the Ctrl it still holds (a Ctrl+C after the clicks is still a Ctrl+C).
#pragma once

#include <cstdint>
#include <memory>

struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace quintrel::wlroots {

class ModifierFreeKeyboard {
 public:
  // A new keyboard on seat with a keymap of the default layout (the compositor takes nothing from
  // a virtual keyboard before its keymap); null where no keymap could be made.
  static std::unique_ptr<ModifierFreeKeyboard> create(zwp_virtual_keyboard_manager_v1* manager,
                                                      wl_seat* seat);
  ~ModifierFreeKeyboard();
  ModifierFreeKeyboard(const ModifierFreeKeyboard&) = delete;
  ModifierFreeKeyboard& operator=(const ModifierFreeKeyboard&) = delete;

  // Makes this keyboard the seat's, with no modifier held; the requests go out with the
  // connection's next flush, before whatever is sent after them.
  void takeSeatWithoutModifiers();

 private:
  ModifierFreeKeyboard(zwp_virtual_keyboard_v1* keyboard, std::uint32_t unusedModifier)
      : keyboard_(keyboard), unusedModifier_(unusedModifier) {}

  zwp_virtual_keyboard_v1* keyboard_;
  // The mask of a modifier no key of the layout sets and no program reads (Mod3).
  std::uint32_t unusedModifier_;
};

}  // namespace quintrel::wlroots

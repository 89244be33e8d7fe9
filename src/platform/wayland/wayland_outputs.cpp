#include "platform/wayland/wayland_outputs.h"

#include <wayland-client.h>

#include <memory>

#include "platform/wayland/output_listing.h"

namespace quintrel::wayland {
namespace {

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  static_cast<OutputListing*>(data)->offer(registry, name, interface, version);
}

void globalRemove(void* data, wl_registry*, std::uint32_t name) {
  static_cast<OutputListing*>(data)->withdraw(name);
}

const wl_registry_listener kRegistryListener = {global, globalRemove};

}  // namespace

std::optional<std::vector<OutputArea>> readWaylandOutputs() {
  const std::unique_ptr<wl_display, void (*)(wl_display*)> display(wl_display_connect(nullptr),
                                                                   wl_display_disconnect);
  if (!display) return std::nullopt;
  std::vector<OutputArea> areas;
  bool answered = false;
  {
    OutputListing listing;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &listing);
    // The first round trip brings the globals; the second what the outputs (and their
    // xdg-outputs, asked for once both are known) say of themselves.
    answered = wl_display_roundtrip(display.get()) >= 0;
    if (answered) listing.describeNew();
    answered = answered && wl_display_roundtrip(display.get()) >= 0;
    areas = listing.areas();
    wl_registry_destroy(registry);
  }
  wl_display_flush(display.get());
  if (!answered) return std::nullopt;
  return areas;
}

}  // namespace quintrel::wayland

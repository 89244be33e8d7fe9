// The monitors of one Wayland connection, as its registry announces and withdraws them: wl_output
// for each monitor's mode, transform and name, xdg-output for its logical rectangle. Whoever owns
// the connection passes the registry's events on and runs its round trips; the listing keeps the
// objects and makes areas of what they said. The program's reader of the monitors
// (wayland_outputs.h) lists them once on a connection of its own; a realisation that must name an
// output to the compositor keeps a listing on its connection for as long as it runs.
#pragma once

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wayland/output_area.h"

struct zxdg_output_manager_v1;

namespace quintrel::wayland {

class OutputListing {
 public:
  OutputListing();
  OutputListing(const OutputListing&) = delete;
  OutputListing& operator=(const OutputListing&) = delete;
  ~OutputListing();

  // A global of the registry: true when it was an output or the xdg-output manager, now bound.
  bool offer(wl_registry* registry, std::uint32_t name, const char* interface,
             std::uint32_t version);
  // A global that went away: its output, if it was one, is forgotten.
  void withdraw(std::uint32_t name);
  // Asks xdg-output about every output that is new since the last call; the next round trip
  // brings their answers. To be called after the round trip that brought the globals. False when
  // no output is new, and no round trip is needed.
  bool describeNew();

  // The monitors, in the order the compositor announced them.
  std::vector<OutputArea> areas() const;
  // The monitor at index of areas(), on this listing's connection.
  wl_output* output(std::size_t index) const;

  struct Output;

 private:
  std::vector<std::unique_ptr<Output>> outputs_;
  zxdg_output_manager_v1* manager_ = nullptr;
};

}  // namespace quintrel::wayland

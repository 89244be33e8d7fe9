#include "platform/wayland/wayland_outputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "xdg-output-unstable-v1-client-protocol.h"

namespace quintrel::wayland {
namespace {

// wl_output's name event came with version 4; xdg-output's name with version 2.
constexpr std::uint32_t kOutputVersion = 4;
constexpr std::uint32_t kXdgOutputManagerVersion = 3;

struct Output {
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  OutputReport report;
  OutputReport::Logical logical{};
  bool hasLogicalPosition = false;
  bool hasLogicalSize = false;
};

struct Listing {
  std::vector<std::unique_ptr<Output>> outputs;
  zxdg_output_manager_v1* manager = nullptr;
};

void outputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                    std::int32_t, std::int32_t, const char*, const char*, std::int32_t transform) {
  auto* output = static_cast<Output*>(data);
  output->report.x = x;
  output->report.y = y;
  output->report.transform = transform;
}

void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t) {
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* output = static_cast<Output*>(data);
  output->report.modeWidth = width;
  output->report.modeHeight = height;
}

void outputDone(void*, wl_output*) {}

void outputScale(void* data, wl_output*, std::int32_t factor) {
  static_cast<Output*>(data)->report.integerScale = factor;
}

void outputName(void* data, wl_output*, const char* name) {
  auto* output = static_cast<Output*>(data);
  if (output->report.name.empty()) output->report.name = name;
}

void outputDescription(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener = {outputGeometry, outputMode, outputDone,
                                            outputScale,    outputName, outputDescription};

void logicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
  auto* output = static_cast<Output*>(data);
  output->logical.x = x;
  output->logical.y = y;
  output->hasLogicalPosition = true;
}

void logicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
  auto* output = static_cast<Output*>(data);
  output->logical.width = width;
  output->logical.height = height;
  output->hasLogicalSize = true;
}

void xdgOutputDone(void*, zxdg_output_v1*) {}

// xdg-output's name is the one the compositor's settings show, and the one Xwayland gives its
// RandR output: it wins over wl_output's.
void xdgOutputName(void* data, zxdg_output_v1*, const char* name) {
  static_cast<Output*>(data)->report.name = name;
}

void xdgOutputDescription(void*, zxdg_output_v1*, const char*) {}

const zxdg_output_v1_listener kXdgOutputListener = {logicalPosition, logicalSize, xdgOutputDone,
                                                    xdgOutputName, xdgOutputDescription};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  auto* listing = static_cast<Listing*>(data);
  if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto output = std::make_unique<Output>();
    output->output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, kOutputVersion)));
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    listing->outputs.push_back(std::move(output));
  } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
    listing->manager = static_cast<zxdg_output_manager_v1*>(
        wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface,
                         std::min(version, kXdgOutputManagerVersion)));
  }
}

void globalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {global, globalRemove};

void release(Listing& listing) {
  for (const auto& output : listing.outputs) {
    if (output->xdgOutput != nullptr) zxdg_output_v1_destroy(output->xdgOutput);
    if (wl_output_get_version(output->output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
      wl_output_release(output->output);
    } else {
      wl_output_destroy(output->output);
    }
  }
  if (listing.manager != nullptr) zxdg_output_manager_v1_destroy(listing.manager);
}

}  // namespace

std::optional<std::vector<OutputArea>> readWaylandOutputs() {
  const std::unique_ptr<wl_display, void (*)(wl_display*)> display(wl_display_connect(nullptr),
                                                                   wl_display_disconnect);
  if (!display) return std::nullopt;
  Listing listing;
  wl_registry* registry = wl_display_get_registry(display.get());
  wl_registry_add_listener(registry, &kRegistryListener, &listing);
  // The first round trip brings the globals; the second what the outputs (and their xdg-outputs,
  // asked for once both are known) say of themselves.
  bool answered = wl_display_roundtrip(display.get()) >= 0;
  if (answered && listing.manager != nullptr) {
    for (const auto& output : listing.outputs) {
      output->xdgOutput = zxdg_output_manager_v1_get_xdg_output(listing.manager, output->output);
      zxdg_output_v1_add_listener(output->xdgOutput, &kXdgOutputListener, output.get());
    }
  }
  answered = answered && wl_display_roundtrip(display.get()) >= 0;

  std::vector<OutputArea> areas;
  for (const auto& output : listing.outputs) {
    if (output->hasLogicalPosition && output->hasLogicalSize)
      output->report.logical = output->logical;
    areas.push_back(areaOf(output->report));
  }
  release(listing);
  wl_registry_destroy(registry);
  wl_display_flush(display.get());
  if (!answered) return std::nullopt;
  return areas;
}

}  // namespace quintrel::wayland

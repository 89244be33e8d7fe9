/*
 * Binds each wl_output the registry offers, and after describeNew an xdg-output for it, with
 * listeners that write what the compositor sends into the Output record. Registry events arrive
 * through offer and withdraw. describeNew follows the round trip that brought the globals, since
 * the xdg-output manager may be announced after the outputs. areas then turns each record into an
 * OutputArea. Records are held by unique_ptr, so the pointer given to the listeners stays valid as
 * the vector grows.
 */
#include "platform/wayland/output_listing.h"

#include <algorithm>
#include <cstring>

#include "xdg-output-unstable-v1-client-protocol.h"

namespace quintrel::wayland {

// wl_output's name event came with version 4; xdg-output's name with version 2.
namespace {
// The offered version is capped here in offer; a compositor offering less than 4 never sends the
// name event, and the name then comes only from xdg-output.
constexpr std::uint32_t kOutputVersion = 4;
constexpr std::uint32_t kXdgOutputManagerVersion = 3;
}  // namespace

struct OutputListing::Output {
  std::uint32_t global = 0;
  wl_output* output = nullptr;
  zxdg_output_v1* xdgOutput = nullptr;
  OutputReport report;
  // Holds partial xdg-output answers; areas uses them only when both flags are set, so a position
  // without a size leaves the area derived from wl_output.
  OutputReport::Logical logical{};
  bool hasLogicalPosition = false;
  bool hasLogicalSize = false;
  bool described = false;  // whether describeNew() has seen it

  ~Output() {
    if (xdgOutput != nullptr) zxdg_output_v1_destroy(xdgOutput);
    // From version 3 release also tells the compositor to drop the output; older versions can only
    // destroy the proxy locally.
    if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
      wl_output_release(output);
    } else {
      wl_output_destroy(output);
    }
  }
};

namespace {

using Output = OutputListing::Output;

void outputGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t,
                    std::int32_t, std::int32_t, const char*, const char*, std::int32_t transform) {
  // Only the position and transform are kept; the physical size, subpixel layout, make and model
  // are ignored.
  auto* output = static_cast<Output*>(data);
  output->report.x = x;
  output->report.y = y;
  output->report.transform = transform;
}

void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t) {
  // Modes other than the current one are ignored, so a list of modes leaves only the active one's
  // size.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* output = static_cast<Output*>(data);
  output->report.modeWidth = width;
  output->report.modeHeight = height;
}

// Values are applied as each event arrives rather than batched at done, but every slot of the
// listener table still needs a function.
void outputDone(void*, wl_output*) {}

void outputScale(void* data, wl_output*, std::int32_t factor) {
  static_cast<Output*>(data)->report.integerScale = factor;
}

void outputName(void* data, wl_output*, const char* name) {
  auto* output = static_cast<Output*>(data);
  // Fills only an empty name, so a name from xdg-output, which overwrites unconditionally, wins
  // whichever event comes first.
  if (output->report.name.empty()) output->report.name = name;
}

void outputDescription(void*, wl_output*, const char*) {}

// The order must match the protocol's order of events.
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

}  // namespace

OutputListing::OutputListing() = default;

OutputListing::~OutputListing() {
  // The records, whose xdg-output objects were made from the manager, are destroyed before the
  // manager.
  outputs_.clear();
  if (manager_ != nullptr) zxdg_output_manager_v1_destroy(manager_);
}

bool OutputListing::offer(wl_registry* registry, std::uint32_t name, const char* interface,
                          std::uint32_t version) {
  if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto output = std::make_unique<Output>();
    output->global = name;
    output->output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, kOutputVersion)));
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    outputs_.push_back(std::move(output));
    return true;
  }
  // Only the first manager announced is bound; a second one returns false like any other
  // interface.
  if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && manager_ == nullptr) {
    manager_ = static_cast<zxdg_output_manager_v1*>(
        wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface,
                         std::min(version, kXdgOutputManagerVersion)));
    return true;
  }
  return false;
}

void OutputListing::withdraw(std::uint32_t name) {
  // Erasing destroys the record and its proxies; an unknown name does nothing. Indices of later
  // outputs shift down by one.
  std::erase_if(outputs_, [name](const auto& output) { return output->global == name; });
}

bool OutputListing::describeNew() {
  bool any = false;
  for (const auto& output : outputs_) {
    if (output->described) continue;
    output->described = true;
    any = true;
    // Outputs are marked described even without a manager, so a manager bound later never gets an
    // xdg-output for them, and they keep wl_output-only areas.
    if (manager_ == nullptr) continue;
    output->xdgOutput = zxdg_output_manager_v1_get_xdg_output(manager_, output->output);
    zxdg_output_v1_add_listener(output->xdgOutput, &kXdgOutputListener, output.get());
  }
  return any;
}

std::vector<OutputArea> OutputListing::areas() const {
  std::vector<OutputArea> areas;
  areas.reserve(outputs_.size());
  for (const auto& output : outputs_) {
    OutputReport report = output->report;
    // With both halves present areaOf takes the logical rectangle; for example, a 3840x2160 mode
    // with a logical size of 2560x1440 gives a scale of 1.5.
    if (output->hasLogicalPosition && output->hasLogicalSize) report.logical = output->logical;
    areas.push_back(areaOf(report));
  }
  return areas;
}

// at() throws std::out_of_range for a bad index; the index matches areas() only as long as no
// withdraw happened in between.
wl_output* OutputListing::output(std::size_t index) const { return outputs_.at(index)->output; }

}  // namespace quintrel::wayland

// A build without the Wayland client library: no compositor to reach, and so no virtual pointer.
#include "platform/wlroots/virtual_pointer.h"

namespace quintrel::wlroots {

struct VirtualPointer::Connection {};

std::unique_ptr<VirtualPointer> VirtualPointer::open(PrimaryOf, Lost) { return nullptr; }

VirtualPointer::~VirtualPointer() = default;

void VirtualPointer::click(MouseButton) {}

}  // namespace quintrel::wlroots

/*
 * Writes and reads the one-line requests sent over the socket. showRequestLine puts the activation
 * fields it can carry after "show", and playRequestLine puts "play " before the text.
 * parseInstanceRequest tries the play prefix first, then show with its fields, and leaves
 * Malformed for anything else.
 */
#include "app/instance_request.h"

#include <algorithm>
#include <utility>

namespace quintrel {
namespace {

constexpr std::string_view kShow = "show";
constexpr std::string_view kPlay = "play ";
constexpr std::string_view kActivationToken = "activation-token";
constexpr std::string_view kStartupId = "startup-id";

// Printable ASCII without the space, which parts the fields.
bool isFieldText(std::string_view text) {
  // Only bytes 0x21 to 0x7E pass; an empty text fails, so appendField leaves out an empty value as
  // well.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c <= '~'; });
}

void appendField(std::string& line, std::string_view name, std::string_view value) {
  if (!isFieldText(value)) return;
  line.append(" ").append(name).append("=").append(value);
}

// The fields after "show": " NAME=VALUE" each.
bool parseShowFields(std::string_view fields, LaunchActivation& activation) {
  while (!fields.empty()) {
    // Each field must follow exactly one space: a doubled space yields an empty field with no "=",
    // and the whole line is refused.
    if (fields.front() != ' ') return false;
    fields.remove_prefix(1);
    const std::string_view field = fields.substr(0, fields.find(' '));
    fields.remove_prefix(field.size());
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos || equals == 0 || !isFieldText(field)) return false;
    const std::string_view name = field.substr(0, equals);
    const std::string_view value = field.substr(equals + 1);
    if (value.empty()) return false;
    // A name given twice keeps its last value.
    if (name == kActivationToken) {
      activation.activationToken = value;
    } else if (name == kStartupId) {
      activation.startupId = value;
    }
  }
  return true;
}

}  // namespace

std::string showRequestLine(const LaunchActivation& activation) {
  std::string line(kShow);
  appendField(line, kActivationToken, activation.activationToken);
  appendField(line, kStartupId, activation.startupId);
  return line;
}

std::string playRequestLine(std::string_view text) { return std::string(kPlay).append(text); }

InstanceRequest parseInstanceRequest(std::string_view line) {
  InstanceRequest request;
  // The prefix includes its space; what follows is taken unchecked and may be empty or hold
  // spaces, since the text can be any hotkey text.
  if (line.substr(0, kPlay.size()) == kPlay) {
    request.kind = InstanceRequest::Kind::Play;
    request.playText = line.substr(kPlay.size());
  } else if (LaunchActivation activation; line.substr(0, kShow.size()) == kShow &&
                                          parseShowFields(line.substr(kShow.size()), activation)) {
    request.kind = InstanceRequest::Kind::Show;
    request.activation = std::move(activation);
  }
  return request;
}

}  // namespace quintrel

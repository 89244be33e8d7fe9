#include "app/instance_request.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quintrel {

void PrintTo(const InstanceRequest& request, std::ostream* out) {
  *out << static_cast<int>(request.kind) << " [" << request.activation.activationToken << "] ["
       << request.activation.startupId << "] [" << request.playText << "]";
}

namespace {

using Kind = InstanceRequest::Kind;

InstanceRequest show(std::string token, std::string startupId) {
  return {Kind::Show, {std::move(token), std::move(startupId)}, {}};
}
InstanceRequest play(std::string text) { return {Kind::Play, {}, std::move(text)}; }
const InstanceRequest kMalformed{};

TEST(InstanceRequest, ReadsOldAndNewShowsPlaysAndRefusesTheRest) {
  const struct {
    std::string line;
    InstanceRequest request;
  } cases[] = {
      // What a start of a version before the fields sends.
      {"show", show("", "")},
      {"show activation-token=kwin-3", show("kwin-3", "")},
      {"show startup-id=host;1;2_TIME4711", show("", "host;1;2_TIME4711")},
      {"show activation-token=a=b startup-id=x", show("a=b", "x")},
      {"show startup-id=x activation-token=t", show("t", "x")},
      // A later version's field.
      {"show focus-hint=1 activation-token=t", show("t", "")},
      {"play Ctrl + F1", play("Ctrl + F1")},
      {"play ", play("")},
      {"play show", play("show")},
      {"", kMalformed},
      {"shows", kMalformed},
      {"show ", kMalformed},
      {"show  activation-token=t", kMalformed},
      {"show activation-token=t ", kMalformed},
      {"show activation-token", kMalformed},
      {"show activation-token=", kMalformed},
      {"show =t", kMalformed},
      {"show activation-token=t\tx", kMalformed},
      {"show activation-token=\xE4\xB8\xAD", kMalformed},
      {"Show", kMalformed},
      {"play", kMalformed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseInstanceRequest(c.line), c.request) << c.line;
  }
}

TEST(InstanceRequest, AShowLineCarriesWhatALineCanAndReadsBackAsSent) {
  const struct {
    LaunchActivation activation;
    std::string line;
    LaunchActivation received;
  } cases[] = {
      {{}, "show", {}},
      {{"kwin-7", "host;1;2_TIME99"},
       "show activation-token=kwin-7 startup-id=host;1;2_TIME99",
       {"kwin-7", "host;1;2_TIME99"}},
      // Ids no launcher makes: the other one still goes.
      {{"with space", "id_TIME5"}, "show startup-id=id_TIME5", {"", "id_TIME5"}},
      {{"t", "line\nbreak"}, "show activation-token=t", {"t", ""}},
  };
  for (const auto& c : cases) {
    const std::string line = showRequestLine(c.activation);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(parseInstanceRequest(line), show(c.received.activationToken, c.received.startupId))
        << line;
  }
}

}  // namespace
}  // namespace quintrel

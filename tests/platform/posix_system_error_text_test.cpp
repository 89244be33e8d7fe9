// A failed save's message in a session whose C library speaks another language, in UTF-8: the
// system's words arrive as code page 936 text, so the message box shows them as they are.
//
// C.UTF-8 with LANGUAGE set gives the C library's translated messages without a generated locale.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/app_texts.h"
#include "app/list_file_keeper.h"
#include "platform/iconv/iconv_text_codec.h"
#include "platform/system_error_text.h"

namespace quintrel {
namespace {

// Switches the process to C.UTF-8 with the C library's messages in language, and back.
class SessionLanguage {
 public:
  explicit SessionLanguage(const char* language) {
    if (const char* previous = std::getenv("LANGUAGE")) previous_ = previous;
    setenv("LANGUAGE", language, 1);
    available_ = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;
  }
  ~SessionLanguage() {
    if (previous_) {
      setenv("LANGUAGE", previous_->c_str(), 1);
    } else {
      unsetenv("LANGUAGE");
    }
    std::setlocale(LC_ALL, "C");
  }
  SessionLanguage(const SessionLanguage&) = delete;
  SessionLanguage& operator=(const SessionLanguage&) = delete;

  bool available() const { return available_; }

 private:
  std::optional<std::string> previous_;
  bool available_ = false;
};

struct LanguageCase {
  const char* language;
  bool allInCp936;  // whether code page 936 has every character of the C library's words
};

class FailedSaveMessageInLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(FailedSaveMessageInLanguage, ConvertsCleanlyToUtf8) {
  const SessionLanguage session(GetParam().language);
  const std::string systemWords = std::strerror(EACCES);  // UTF-8 in this session
  if (!session.available() || systemWords == "Permission denied") {
    GTEST_SKIP() << "the C library has no messages in " << GetParam().language
                 << " here (package libc-l10n)";
  }

  const std::string message =
      saveFailureMessage(SaveStatus::ReadOnly, std::error_code(EACCES, std::generic_category()));
  const ConvertedText shown = IconvTextCodec().toUtf8(message);
  EXPECT_TRUE(shown.exact) << shown.text;
  EXPECT_EQ(message.rfind(texts::kSaveFailedBefore, 0), 0u);
  if (GetParam().allInCp936) {
    EXPECT_NE(shown.text.find("(" + systemWords + ")"), std::string::npos) << shown.text;
  } else {
    EXPECT_NE(systemErrorText(std::error_code(EACCES, std::generic_category())).find('?'),
              std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FailedSaveMessageInLanguage,
                         ::testing::Values(LanguageCase{"zh_CN", true},  // 权限不够
                                           LanguageCase{"ko", false}),   // Hangul: not in 936
                         [](const auto& language) { return std::string(language.param.language); });

}  // namespace
}  // namespace quintrel

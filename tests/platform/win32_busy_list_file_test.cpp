// Saving while another program holds hotkey.txt open, as a virus scanner or an indexer does for a
// moment, or an editor or a sync client that lets nobody else write it: a short hold only delays
// the save, a lasting one ends in the question, with the reason, and the old file.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app_texts.h"
#include "app/list_file_keeper.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/system_text_codec.h"
#include "test_support.h"

namespace quintrel {
namespace {

namespace fs = std::filesystem;

const std::string kOldBytes = "1|F1|1|2|old|\r\n";

// What another program lets others do with the file while it holds it open: a scanner lets
// others read and write it, but not delete it or rename over it; an editor lets them only read.
constexpr DWORD kScannerSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kEditorSharing = FILE_SHARE_READ;

class HeldFile {
 public:
  HeldFile(const fs::path& path, DWORD sharing)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void release() {
    if (held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// bytes as UTF-16 when they are valid code page 936 text throughout; empty otherwise.
std::wstring wideFromCp936(const std::string& bytes) {
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
  return wide;
}

// What Windows says about a refused replacement, without the line end and the full stop that the
// message leaves out.
std::wstring refusalWords(DWORD code) {
  wchar_t buffer[512];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, buffer, 512, nullptr);
  std::wstring words(buffer, length);
  while (!words.empty() &&
         std::wstring_view(L"\r\n .\x3002").find(words.back()) != std::wstring_view::npos) {
    words.pop_back();
  }
  return L"(" + words + L")";
}

class BusyListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeBytes(listFile(), kOldBytes);
    test::appendRows(table_, {{"1", "Ctrl + F12", "10", "20", test::kLeftClick}});
  }
  fs::path listFile() const { return folder_ / "hotkey.txt"; }

  test::TempFolder folder_;
  MemoryListView table_ = test::hotkeyListView();
  RecordingDialogs dialogs_;
  ListFileKeeper keeper_{listFile(), test::systemTextCodec()};
};

TEST_F(BusyListFileTest, ShortHoldOnlyDelaysTheSave) {
  for (const DWORD sharing : {kScannerSharing, kEditorSharing}) {
    SCOPED_TRACE(sharing == kScannerSharing ? "scanner" : "editor");
    HeldFile holder(listFile(), sharing);
    ASSERT_TRUE(holder.held());
    std::thread letGo([&] {
      Sleep(500);
      holder.release();
    });
    const bool saved = keeper_.saveOnClose(table_, dialogs_);
    letGo.join();

    EXPECT_TRUE(saved);
    EXPECT_TRUE(dialogs_.boxes.empty());
    EXPECT_EQ(test::readBytes(listFile()), "1|Ctrl + F12|10|20|" + test::kLeftClick + "|\r\n");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"hotkey.txt"});
    test::writeBytes(listFile(), kOldBytes);
  }
}

TEST_F(BusyListFileTest, LastingHoldAsksWithTheReasonAndKeepsTheOldFile) {
  struct Case {
    const char* holder;
    DWORD sharing;
    std::string_view reason;
    std::vector<DWORD> systemSays;  // Windows' words for one of these, whichever it gives
  };
  const Case cases[] = {
      // The file may be written, but its name not be replaced.
      {"scanner", kScannerSharing, texts::kReasonCannotReplace,
       {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}},
      {"editor", kEditorSharing, texts::kReasonInUse, {ERROR_SHARING_VIOLATION}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    dialogs_.boxes.clear();
    HeldFile holder(listFile(), c.sharing);
    ASSERT_TRUE(holder.held());

    EXPECT_FALSE(keeper_.saveOnClose(table_, dialogs_));
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    const std::string& message = dialogs_.boxes[0].text;
    // A sharing violation while replacing is another program's use too.
    const bool inUse = message.find(texts::kReasonInUse) != std::string::npos;
    EXPECT_TRUE(message.find(c.reason) != std::string::npos ||
                (c.sharing == kScannerSharing && inUse))
        << message;
    // Windows' own words for the refusal come through readable whatever the session's language.
    const std::wstring shown = wideFromCp936(message);
    EXPECT_TRUE(std::any_of(c.systemSays.begin(), c.systemSays.end(), [&](DWORD code) {
      return shown.find(refusalWords(code)) != std::wstring::npos;
    }));
    holder.release();
    EXPECT_EQ(test::readBytes(listFile()), kOldBytes);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"hotkey.txt"});
  }
}

}  // namespace
}  // namespace quintrel

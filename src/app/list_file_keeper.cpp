#include "app/list_file_keeper.h"

#include <cstdint>
#include <utility>

#include "app/app_texts.h"
#include "platform/system_error_text.h"
#include "table/hotkey_columns.h"
#include "table/list_file_backup.h"
#include "table/list_file_writer.h"
#include "text/numbers.h"

namespace quintrel {
namespace {

std::string_view reasonText(SaveStatus status) {
  switch (status) {
    case SaveStatus::NotAFile:
      return texts::kReasonNotAFile;
    case SaveStatus::ReadOnly:
      return texts::kReasonReadOnly;
    case SaveStatus::CannotCreate:
      return texts::kReasonCannotCreate;
    case SaveStatus::WriteFailed:
      return texts::kReasonWriteFailed;
    case SaveStatus::CannotReplace:
      return texts::kReasonCannotReplace;
    case SaveStatus::NothingToWrite:
      return texts::kReasonNothingToWrite;
    case SaveStatus::Saved:
      break;
  }
  return {};
}

std::string composeFailure(std::string_view reason, const std::error_code& error) {
  std::string text(texts::kSaveFailedBefore);
  text += reason;
  // The system's own words, in the user's language, help whoever looks into the cause.
  const std::string words = systemErrorText(error);
  if (!words.empty()) text += " (" + words + ")";
  text += texts::kSaveFailedAfter;
  text += "\n\n";
  text += texts::kCloseLosesEdits;
  return text;
}

}  // namespace

std::string saveFailureMessage(SaveStatus status, const std::error_code& error) {
  return composeFailure(reasonText(status), error);
}

ListFileKeeper::ListFileKeeper(std::filesystem::path path, const TextCodec& codec)
    : path_(std::move(path)), codec_(codec) {}

void ListFileKeeper::load(ListView& table) {
  lastLoad_ = loadListFile(table, path_, kListSeparator, codec_);
  backup_.clear();
  backupMade_ = false;
  if (lastLoad_.lostText()) backup_ = freeBackupName(path_);
}

std::string ListFileKeeper::lossNotice() const {
  if (!lastLoad_.lostText()) return {};
  std::string text(texts::kLossIntro);
  const auto item = [&text](auto... parts) {
    text += '\n';
    text += texts::kLossItem;
    (text.append(parts), ...);
  };
  if (lastLoad_.stoppedAtEndMarker) {
    item(texts::kLossAfterEndMarkerBefore,
         intToText(static_cast<std::int32_t>(lastLoad_.endMarkerLine)),
         texts::kLossAfterEndMarkerAfter);
  }
  if (lastLoad_.rowsWithExtraFields > 0) {
    item(intToText(static_cast<std::int32_t>(lastLoad_.rowsWithExtraFields)),
         texts::kLossExtraFields);
  }
  if (lastLoad_.charactersReplaced) item(texts::kLossCharacters);
  text += "\n\n";
  text += texts::kLossKeptAsBefore;
  text += backup_.filename().string();
  text += texts::kLossKeptAsAfter;
  return text;
}

bool ListFileKeeper::saveOnClose(const ListView& table, Dialogs& dialogs) {
  std::string message;
  if (lastLoad_.status == ListFileLoad::Status::Unreadable) {
    message = composeFailure(texts::kReasonUnreadableAtStart, lastLoad_.error);
  } else if (std::error_code error = keepOriginal()) {
    message = composeFailure(
        std::string(texts::kReasonCannotKeepOriginal) + backup_.filename().string(), error);
  } else {
    const ListFileEncoder encoder(lastLoad_.encoding, codec_);
    const ListWriteResult result =
        writeListText(table, path_, kListHeader, kListSeparator, false, {}, &encoder);
    if (result.saved()) return true;
    message = saveFailureMessage(result.status, result.error);
  }
  return dialogs.ask(message, texts::kMessageTitle, texts::kCloseAnyway, texts::kGoBack);
}

// The table does not hold what the file held: copy the file before it is replaced, once. A file
// that is gone meanwhile has nothing left to keep.
std::error_code ListFileKeeper::keepOriginal() {
  if (backup_.empty() || backupMade_) return {};
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) return error;
  error = copyToBackup(path_, backup_);
  backupMade_ = !error;
  return error;
}

}  // namespace quintrel

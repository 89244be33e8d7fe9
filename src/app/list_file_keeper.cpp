#include "app/list_file_keeper.h"

#include <cstdint>
#include <utility>

#include "app/app_texts.h"
#include "platform/state_folder.h"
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
    case SaveStatus::InUse:
      return texts::kReasonInUse;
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
  text += texts::kCloseKeepsTableAside;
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
  toldBackup_.clear();
  if (!lastLoad_.lostText()) return;
  // Kept at once: the name the notice says is then the copy's, whatever appears beside it later.
  backupMade_ = !copyToBackup(path_, backup_);
  if (!backupMade_) backup_ = freeBackupName(path_);
  toldBackup_ = backup_;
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
  text += backupMade_ ? texts::kOriginalKeptAsBefore : texts::kLossKeptAsBefore;
  text += nameText(backup_.filename());
  text += texts::kLossKeptAsAfter;
  return text;
}

bool ListFileKeeper::saveOnClose(const ListView& table, Dialogs& dialogs) {
  std::string message;
  if (lastLoad_.status == ListFileLoad::Status::Unreadable) {
    message = composeFailure(texts::kReasonUnreadableAtStart, lastLoad_.error);
  } else if (std::error_code error = keepOriginal()) {
    message = composeFailure(
        std::string(texts::kReasonCannotKeepOriginal) + nameText(backup_.filename()), error);
  } else {
    tellWhereOriginalWent(dialogs);
    const ListFileEncoder encoder(lastLoad_.encoding, codec_);
    const ListWriteResult result =
        writeListText(table, path_, kListHeader, kListSeparator, false, {}, &encoder);
    if (result.saved()) return true;
    message = saveFailureMessage(result.status, result.error);
  }
  if (!dialogs.ask(message, texts::kMessageTitle, texts::kCloseAnyway, texts::kGoBack)) {
    return false;
  }
  const std::filesystem::path aside = setTableAside(table);
  if (aside.empty()) {
    dialogs.showMessage(texts::kTableLost, texts::kMessageTitle, MessageIcon::Error);
  } else {
    dialogs.showMessage(std::string(texts::kTableSetAsideBefore) + nameText(aside) +
                            std::string(texts::kTableSetAsideAfter),
                        texts::kMessageTitle, MessageIcon::None);
  }
  return true;
}

// Beside the list first, where the user looks for it; the state folder when that folder takes
// nothing. Written as the list is, in its encoding, so it opens as a list again when renamed.
std::filesystem::path ListFileKeeper::setTableAside(const ListView& table) const {
  const ListFileEncoder encoder(lastLoad_.encoding, codec_);
  const std::filesystem::path folders[] = {path_.parent_path(), stateFolder()};
  for (const std::filesystem::path& folder : folders) {
    if (&folder != &folders[0] && !makePrivateFolder(folder)) continue;
    const std::filesystem::path name = freeTaggedName(folder, path_, "unsaved");
    if (name.empty()) continue;
    if (writeListText(table, name, kListHeader, kListSeparator, false, {}, &encoder).saved()) {
      std::error_code error;
      const std::filesystem::path absolute = std::filesystem::absolute(name, error);
      return error ? name : absolute;
    }
  }
  return {};
}

// A copy that could not be made at start and was made now may have had to take another name than
// the notice said.
void ListFileKeeper::tellWhereOriginalWent(Dialogs& dialogs) {
  if (!backupMade_ || toldBackup_.empty() || toldBackup_ == backup_) return;
  toldBackup_ = backup_;
  dialogs.showMessage(std::string(texts::kOriginalKeptAsBefore) + nameText(backup_.filename()) +
                          std::string(texts::kLossKeptAsAfter),
                      texts::kMessageTitle, MessageIcon::None);
}

std::string ListFileKeeper::nameText(const std::filesystem::path& name) const {
  const std::u8string utf8 = name.u8string();
  return codec_.fromUtf8(std::string(utf8.begin(), utf8.end())).text;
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

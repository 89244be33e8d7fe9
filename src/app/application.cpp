#include "app/application.h"

#include <utility>

#include "app/app_texts.h"
#include "app/desktop_shortcuts_message.h"
#include "app/refused_hotkeys_message.h"
#include "editing/editor_callbacks.h"
#include "playback/hotkey_list_applier.h"
#include "table/hotkey_columns.h"

namespace quintrel {

namespace {

// The folder the list file lies in, as a command that plays its hotkeys changes into.
std::string folderOf(const std::filesystem::path& listFile) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(listFile, error);
  return (error ? listFile : absolute).parent_path().string();
}

}  // namespace

Application::Application(std::filesystem::path listFile, InputHooks& inputHooks,
                         const TextCodec& codec, DesktopShortcuts* desktopShortcuts)
    : listFile_(listFile, codec),
      codec_(codec),
      desktopShortcuts_(desktopShortcuts),
      listFolder_(folderOf(listFile)),
      inputHooks_(inputHooks),
      mouseHook_(inputHooks) {}

// The exit routine: the main window and its hotkeys are gone already; the objects go in their
// order.
Application::~Application() {
  mainWindowDestroyed();
  groupsByText_.clear();
  hotkeyGroups_.clear();
  mouseHook_.uninstall();
}

void Application::mainWindowCreated(const MainWindowParts& parts) {
  mainWindow_ = std::make_unique<MainWindowParts>(parts);
  player_ = std::make_shared<ClickPlayer>(parts.table, hotkeyGroups_, parts.pointer, parts.wait,
                                          parts.dialogs);
  recorder_ = std::make_unique<ClickRecorder>(mouseHook_, parts.handle, parts.pointer,
                                              parts.recordBox, parts.table, parts.dialogs);
  rowCommands_ = std::make_unique<RowCommands>(parts.table, parts.cells, parts.rowMenu,
                                               parts.pointer, [this] { applyHotkeyList(); });

  entryBoxes_.setup(parts.hotkeyBoxes, texts::kHotkeyBoxPrefix, std::string(texts::kPressHotkey),
                    addRowForHotkey(parts.table, parts.hotkeyCellBox));

  cellEditor_.attach(parts.cells, parts.pointer);
  const ShowEditorCallback showText = showCellText(parts.table);
  cellEditor_.addEditor(parts.numberEditor, showText, commitEditorText(), CellEditor::kAny,
                        kColumnX);
  cellEditor_.addEditor(parts.numberEditor, showText, commitEditorText(), CellEditor::kAny,
                        kColumnY);
  cellEditor_.addEditor(parts.hotkeyEditor, showText, commitHotkeyText(parts.timer),
                        CellEditor::kAny, kColumnHotkey);
  cellEditor_.addEditor(parts.kindEditor, showClickKind(parts.table, parts.kindEditor),
                        commitEditorText(), CellEditor::kAny, kColumnKind);

  listFile_.load(parts.table);
}

void Application::mainWindowShown() {
  if (!mainWindow_) return;
  if (const std::string notice = listFile_.lossNotice(); !notice.empty()) {
    mainWindow_->dialogs.showMessage(notice, texts::kMessageTitle, MessageIcon::None);
  }
}

// The order matters: a recording in progress is stopped, so the hook calls nothing released,
// and the list view gets its own message handling back while it still exists. The hotkeys go
// while the window can still give them back to the system: a press after this reaches no player.
// A playback that is waiting (the window may be closing inside its wait) keeps the player alive
// until it has returned, and touches none of the window's parts again.
void Application::mainWindowDestroyed() {
  recorder_.reset();
  cellEditor_.detach();
  rowCommands_.reset();
  if (mainWindow_) registry_.removeAllHotkeys(mainWindow_->window);
  if (player_) player_->stop();
  player_.reset();
  mainWindow_.reset();
}

// A hotkey that does not register would otherwise do nothing without a word: the user learns at
// once which ones and why, and on a desktop without system-wide hotkeys how to bind them, in one
// box. When every hotkey registers, nothing is shown.
void Application::applyHotkeyList() {
  if (!mainWindow_) return;
  // The answer decides where the hotkeys are registered.
  const bool tellUserBinds = offerDesktopShortcuts();
  const std::vector<RefusedHotkey> refused = quintrel::applyHotkeyList(
      mainWindow_->table, mainWindow_->window, registry_, groupsByText_, hotkeyGroups_, *player_);
  hotkeysApplied_ = true;
  // Before the message box, whose events may bring a request to play.
  appliedHotkeys_.applied(mainWindow_->table, hotkeyGroups_);
  std::string text = refusedHotkeysMessage(refused);
  if (tellUserBinds) {
    const std::string userBinds = userBindsText();
    if (!text.empty() && !userBinds.empty()) text += "\n\n";
    text += userBinds;
  }
  if (text.empty()) return;
  mainWindow_->dialogs.showMessage(text, texts::kMessageTitle, MessageIcon::None);
}

bool Application::offerDesktopShortcuts() {
  if (desktopShortcuts_ == nullptr || desktopShortcutsOffered_) return false;
  const DesktopShortcuts::Need need = desktopShortcuts_->need();
  if (need == DesktopShortcuts::Need::Unknown) return false;  // desktopShortcutsKnown follows
  desktopShortcutsOffered_ = true;
  if (need == DesktopShortcuts::Need::None) return false;
  if (need == DesktopShortcuts::Need::CanAdd &&
      mainWindow_->dialogs.ask(texts::kAddGnomeShortcutsQuestion, texts::kMessageTitle,
                               texts::kAddShortcuts, texts::kDoNotAddShortcuts) &&
      desktopShortcuts_->addShortcuts()) {
    return false;
  }
  return true;
}

std::string Application::userBindsText() const {
  const std::vector<std::string> hotkeys = hotkeysToBind(mainWindow_->table);
  const std::string program = desktopShortcuts_->programPath();
  std::vector<std::string> commands;
  commands.reserve(hotkeys.size());
  for (const std::string& hotkey : hotkeys) {
    const std::string command = playCommand(program, listFolder_, codec_.toUtf8(hotkey).text);
    commands.push_back(codec_.fromUtf8(command).text);
  }
  return userBindsMessage(hotkeys, commands, desktopShortcuts_->settings());
}

// The hotkeys of the apply were registered where the desktop's answer was not known yet; a yes to
// the question moves them to the desktop's shortcuts, and otherwise the user learns the commands.
// With no apply in force, the next apply tells.
void Application::desktopShortcutsKnown() {
  if (!mainWindow_ || !hotkeysApplied_) return;
  if (!offerDesktopShortcuts()) return;
  const std::string text = userBindsText();
  if (!text.empty()) {
    mainWindow_->dialogs.showMessage(text, texts::kMessageTitle, MessageIcon::None);
  }
}

// The timer is stopped before the apply: its message box handles events while it is open, and a
// still running timer would apply (and ask) again meanwhile. Each start still gives one apply.
void Application::timerElapsed() {
  if (!mainWindow_) return;
  mainWindow_->timer.setPeriod(0);
  applyHotkeyList();
}

void Application::removeAllHotkeys() {
  if (!mainWindow_) return;
  registry_.removeAllHotkeys(mainWindow_->window);
  appliedHotkeys_.removed();
  hotkeysApplied_ = false;
}

PlayAnswer Application::playHotkeyText(std::string_view text,
                                       const std::function<void()>& accepted) {
  if (!mainWindow_ || !player_) return PlayAnswer::Ended;
  const AppliedHotkeys::Match match = appliedHotkeys_.find(text);
  if (match.answer != PlayAnswer::Accepted) return match.answer;
  accepted();
  // The window may close inside the group's waits, and the player goes with it.
  const std::shared_ptr<ClickPlayer> player = player_;
  switch (player->playHotkeyGroup(match.id, match.modifiers)) {
    case ClickPlayer::Outcome::Played:
      return PlayAnswer::Played;
    case ClickPlayer::Outcome::Ignored:
      return PlayAnswer::Ignored;
    case ClickPlayer::Outcome::WrongClickKind:
      return PlayAnswer::WrongClickKind;
    case ClickPlayer::Outcome::Ended:
      break;
  }
  return PlayAnswer::Ended;
}

void Application::startRecording() {
  if (recorder_) recorder_->startRecording();
}

void Application::stopRecording() {
  // The click on "鼠标记录关" itself is the last one recorded, as the message then says.
  inputHooks_.deliverPending();
  if (recorder_) recorder_->stopRecording();
}

void Application::addRecordedRows() {
  // With recording on, the click on "添加到列表" itself is recorded first and becomes a row too.
  inputHooks_.deliverPending();
  if (recorder_) recorder_->addRecordedRows();
}

bool Application::hotkeyBoxMessage(HotkeyBoxControl& box, unsigned message, int keyCode) {
  return entryBoxes_.handleBoxMessage(box, message, keyCode);
}

void Application::editorKeyPressed(int keyCode) {
  if (rowCommands_) rowCommands_->commitOnEnter(keyCode);
}

void Application::listRightClicked() {
  if (rowCommands_) rowCommands_->showRowMenu();
}

bool Application::closeRequested() {
  if (!mainWindow_) return true;
  // A cell still being edited is stored as if the list had been clicked: closing the window must
  // not lose what was typed.
  if (cellEditor_.isEditing()) mainWindow_->cells.takeFocus();
  return listFile_.saveOnClose(mainWindow_->table, mainWindow_->dialogs);
}

}  // namespace quintrel

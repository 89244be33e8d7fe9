/*
 * Implements the shortcut store over GSettings. One settings object for the media-keys list is
 * held for the store's whole life, and each call that touches a single shortcut makes its own
 * settings object at that path and releases it afterwards. openGSettingsShortcutStore builds the
 * store only after both schemas are found with every key the store uses, so later calls name only
 * keys the schemas have.
 */
#include "platform/gnome/gsettings_shortcut_store.h"

#include <gio/gio.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace quintrel::gnome {
namespace {

constexpr char kMediaKeysSchema[] = "org.gnome.settings-daemon.plugins.media-keys";
constexpr char kShortcutSchema[] = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr char kListKey[] = "custom-keybindings";
constexpr char kNameKey[] = "name";
constexpr char kCommandKey[] = "command";
constexpr char kBindingKey[] = "binding";

// g_settings_get_string returns a newly allocated copy, freed here once it is copied; null becomes
// the empty text.
std::string stringOf(GSettings* settings, const char* key) {
  gchar* value = g_settings_get_string(settings, key);
  std::string text = value != nullptr ? value : "";
  g_free(value);
  return text;
}

class GSettingsShortcutStore final : public CustomShortcutStore {
 public:
  // The store takes over both references, and the destructor releases them.
  GSettingsShortcutStore(GSettings* mediaKeys, GSettingsSchema* shortcutSchema)
      : mediaKeys_(mediaKeys), shortcutSchema_(shortcutSchema) {}
  ~GSettingsShortcutStore() override {
    // Pending writes are synced before the objects go, so changes made just before the program
    // ends still reach the backend.
    g_settings_sync();
    g_object_unref(mediaKeys_);
    g_settings_schema_unref(shortcutSchema_);
  }

  bool writable() const override { return g_settings_is_writable(mediaKeys_, kListKey) != FALSE; }

  std::vector<std::string> paths() const override {
    gchar** values = g_settings_get_strv(mediaKeys_, kListKey);
    std::vector<std::string> paths;
    // The array ends with a null entry; the null check also covers a null array.
    for (gchar** value = values; value != nullptr && *value != nullptr; ++value) {
      paths.emplace_back(*value);
    }
    g_strfreev(values);
    return paths;
  }

  bool setPaths(const std::vector<std::string>& paths) override {
    std::vector<const gchar*> values;
    // The extra slot holds the null entry that ends the array g_settings_set_strv reads.
    values.reserve(paths.size() + 1);
    for (const std::string& path : paths) values.push_back(path.c_str());
    values.push_back(nullptr);
    return g_settings_set_strv(mediaKeys_, kListKey, values.data()) != FALSE;
  }

  CustomShortcut shortcut(const std::string& path) const override {
    // at() returns a new object that this caller owns, released once the three texts are read.
    GSettings* settings = at(path);
    CustomShortcut shortcut{stringOf(settings, kNameKey), stringOf(settings, kCommandKey),
                            stringOf(settings, kBindingKey)};
    g_object_unref(settings);
    return shortcut;
  }

  bool setShortcut(const std::string& path, const CustomShortcut& shortcut) override {
    GSettings* settings = at(path);
    // The three together, so the desktop never sees a binding with another shortcut's command.
    g_settings_delay(settings);
    // Each result is combined after its call, so every key is still set after one of them fails.
    bool stored = g_settings_set_string(settings, kNameKey, shortcut.name.c_str()) != FALSE;
    stored =
        g_settings_set_string(settings, kCommandKey, shortcut.command.c_str()) != FALSE && stored;
    stored =
        g_settings_set_string(settings, kBindingKey, shortcut.binding.c_str()) != FALSE && stored;
    // The keys set in delay mode are written together here, even when one of the sets failed.
    g_settings_apply(settings);
    g_object_unref(settings);
    return stored;
  }

  void clearShortcut(const std::string& path) override {
    GSettings* settings = at(path);
    g_settings_delay(settings);
    // Resetting returns each key to its schema default, and delay mode makes the three resets land
    // together.
    for (const char* key : {kNameKey, kCommandKey, kBindingKey}) g_settings_reset(settings, key);
    g_settings_apply(settings);
    g_object_unref(settings);
  }

  // g_settings_sync blocks until the backend has taken every pending write.
  void flush() override { g_settings_sync(); }

 private:
  GSettings* at(const std::string& path) const {
    // The shortcut schema has no fixed path, so it is opened at path with the default backend. GIO
    // expects such a path to begin and end with a slash, as the folder constant and update()'s "/"
    // give.
    return g_settings_new_full(shortcutSchema_, nullptr, path.c_str());
  }

  GSettings* mediaKeys_;
  GSettingsSchema* shortcutSchema_;
};

bool hasKeys(GSettingsSchema* schema, std::initializer_list<const char*> keys) {
  // A schema that is not installed counts as lacking its keys.
  if (schema == nullptr) return false;
  for (const char* key : keys) {
    if (g_settings_schema_has_key(schema, key) == FALSE) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<CustomShortcutStore> openGSettingsShortcutStore() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return nullptr;
  // TRUE also searches the parent sources. Each lookup returns a new reference, or null when the
  // schema is not found.
  GSettingsSchema* mediaKeys = g_settings_schema_source_lookup(source, kMediaKeysSchema, TRUE);
  GSettingsSchema* shortcut = g_settings_schema_source_lookup(source, kShortcutSchema, TRUE);
  if (!hasKeys(mediaKeys, {kListKey}) || !hasKeys(shortcut, {kNameKey, kCommandKey, kBindingKey})) {
    // Whichever schema was found is released here, since no store takes it over.
    if (mediaKeys != nullptr) g_settings_schema_unref(mediaKeys);
    if (shortcut != nullptr) g_settings_schema_unref(shortcut);
    return nullptr;
  }
  // The settings object keeps its own reference to the schema, so the local one is dropped. The
  // shortcut schema's reference passes to the store.
  GSettings* settings = g_settings_new_full(mediaKeys, nullptr, nullptr);
  g_settings_schema_unref(mediaKeys);
  return std::make_unique<GSettingsShortcutStore>(settings, shortcut);
}

}  // namespace quintrel::gnome

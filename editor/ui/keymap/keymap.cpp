#include "ui/keymap/keymap.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

std::size_t indexOf(KeymapCommand command) {
  return static_cast<std::size_t>(command);
}

// The binding texts of an override, or nothing when it is not a usable override.
std::optional<std::vector<std::string>> overrideBindings(const Json& value) {
  std::vector<std::string> out;
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_array() && !value.empty()) {
    for (const auto& item : value) {
      if (!item.is_string()) return std::nullopt;
      out.push_back(item.get<std::string>());
    }
  } else {
    return std::nullopt;
  }
  for (const auto& binding : out)
    if (!parseKeyCombo(binding)) return std::nullopt;
  return out;
}

}  // namespace

KeymapBindings defaultKeymap() {
  return keymapPreset("zek");
}

KeymapBindings keymapPreset(std::string_view presetId) {
  KeymapBindings out;
  for (const auto& info : keymapCommands()) {
    const auto& bindings = presetBindings(info, presetId);
    out[indexOf(info.command)].assign(bindings.begin(), bindings.end());
  }
  return out;
}

std::string keymapOverrideKey(KeymapCommand command) {
  return "keymap." + std::string(keymapCommandId(command));
}

KeymapBindings resolveKeymap(const Json& extras) {
  KeymapBindings out = defaultKeymap();
  if (!extras.is_object()) return out;
  for (const auto& info : keymapCommands()) {
    auto it = extras.find(keymapOverrideKey(info.command));
    if (it == extras.end()) continue;
    if (auto bindings = overrideBindings(*it)) out[indexOf(info.command)] = std::move(*bindings);
  }
  return out;
}

bool sameCombos(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return a == b;
}

Keymap::Keymap(const Json& extras, KeyPlatform platform)
    : bindings_(resolveKeymap(extras)), platform_(platform) {}

const std::vector<std::string>& Keymap::bindings(KeymapCommand command) const {
  return bindings_[indexOf(command)];
}

bool Keymap::matches(const KeyEvent& event, KeymapCommand command) const {
  for (const auto& binding : bindings(command))
    if (keyComboMatches(binding, event)) return true;
  return false;
}

std::string Keymap::display(KeymapCommand command) const {
  const auto& list = bindings(command);
  return list.empty() ? std::string() : formatKeyCombo(list.front(), platform_);
}

std::string Keymap::accelerator(KeymapCommand command) const {
  const auto& list = bindings(command);
  return list.empty() ? std::string() : keyComboToAccelerator(list.front());
}

}  // namespace zek

#pragma once
// The shell's settings store and string table seen through the engine's seams.
#include <functional>
#include <string>
#include <vector>

#include "controller/seams/settings_reader.hpp"
#include "controller/seams/strings.hpp"
#include "core/util/json.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

class StoreSettings final : public SettingsReader {
 public:
  explicit StoreSettings(const SettingsStore& store) : store_(store) {}
  Json value(std::string_view key) const override { return store_.setting(key); }
  std::string resolvedColor(std::string_view key) const override {
    return store_.resolvedColor(key);
  }

 private:
  const SettingsStore& store_;
};

// The texts of whichever table the interface language chooses at the time of the call.
class TableStrings final : public Strings {
 public:
  explicit TableStrings(std::function<const strings::StringTable&()> table)
      : table_(std::move(table)) {}
  std::string text(std::string_view key, const std::vector<std::string>& args) const override {
    return table_().format(key, std::vector<strings::StringArg>(args.begin(), args.end()));
  }

 private:
  std::function<const strings::StringTable&()> table_;
};

}  // namespace zek

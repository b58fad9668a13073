#pragma once
// Adding and deleting records of a positional list (layers, frames) together with their cels.
// Shared by the layer and frame commands.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/history/cel_commands.hpp"
#include "core/history/list_edits.hpp"

namespace zek {

// `list` is the document's list of records, `owner` the cel field naming a record of it.
template <class T>
EditCommand addRecordsCommand(std::string name, std::vector<T> Document::*list,
                              EntityId Cel::*owner, std::vector<T> records, std::vector<Cel> cels,
                              int index) {
  auto added = std::make_shared<const std::vector<T>>(std::move(records));
  auto celsAdded = std::make_shared<const std::vector<Cel>>(std::move(cels));
  return {std::move(name),
          [=](Document& doc) {
            insertAt(doc.*list, index, *added);
            setCels(doc, *celsAdded);
          },
          [=](Document& doc) {
            std::unordered_set<EntityId> ids;
            for (const auto& r : *added) ids.insert(r.id);
            std::erase_if(doc.*list, [&](const T& r) { return ids.count(r.id) != 0; });
            retainCels(doc, [&](const Cel& c) { return ids.count(c.*owner) == 0; });
          }};
}

template <class T>
EditCommand deleteRecordCommand(std::string name, std::vector<T> Document::*list, T record,
                                int index, std::vector<Cel> cels) {
  auto removed = std::make_shared<const T>(std::move(record));
  auto celsRemoved = std::make_shared<const std::vector<Cel>>(std::move(cels));
  auto places = std::make_shared<std::vector<PlacedCel>>();
  return {std::move(name),
          [=](Document& doc) {
            removeById(doc.*list, removed->id);
            *places = takeCels(doc, *celsRemoved);
          },
          [=](Document& doc) {
            insertAt(doc.*list, index, *removed);
            putBackCels(doc, *places);
          }};
}

}  // namespace zek

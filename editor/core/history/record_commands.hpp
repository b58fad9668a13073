#pragma once
// Adding and deleting records of a positional list (layers, frames) together with their cels.
// Shared by the layer and frame commands.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/history/cel_commands.hpp"
#include "core/history/list_edits.hpp"
#include "core/model/cels.hpp"

namespace zek {

// Deletes every cel of the records with those ids (`owner` names the record in a cel): by key
// when that is fewer lookups than there are cels, else in one walk over the cels.
inline void deleteCelsOf(Document& doc, EntityId Cel::*owner,
                         const std::unordered_set<EntityId>& ids) {
  const bool byLayer = owner == &Cel::layerId;
  const std::size_t others = byLayer ? doc.frames.size() : doc.layers.size();
  if (ids.size() * others >= doc.cels.size()) {
    retainCels(doc, [&](const Cel& c) { return ids.count(c.*owner) == 0; });
    return;
  }
  for (const EntityId& id : ids) {
    if (byLayer) {
      for (const Frame& f : doc.frames) doc.cels.erase(celKey(id, f.id));
    } else {
      for (const Layer& l : doc.layers) doc.cels.erase(celKey(l.id, id));
    }
  }
}

// `list` is the document's list of records, `owner` the cel field naming a record of it.
// Undo takes the records out as they stand (fields changed in place since included) and redo
// puts those back; both cost what the records and their cels are, not the whole document.
template <class T>
EditCommand addRecordsCommand(std::string name, std::vector<T> Document::*list,
                              EntityId Cel::*owner, std::vector<T> records, std::vector<Cel> cels,
                              int index) {
  auto added = std::make_shared<std::vector<T>>(std::move(records));
  auto celsAdded = std::make_shared<const std::vector<Cel>>(std::move(cels));
  return {std::move(name),
          [=](Document& doc) {
            insertAt(doc.*list, index, *added);
            setCels(doc, *celsAdded);
          },
          [=](Document& doc) {
            std::vector<T>& records = doc.*list;
            const std::size_t n = added->size();
            std::unordered_set<EntityId> ids;
            for (const auto& r : *added) ids.insert(r.id);
            // Commands run in stack order, so the records mostly stand where they were put.
            const std::size_t at =
                records.size() < n
                    ? 0
                    : std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)),
                                            records.size() - n);
            bool inPlace = records.size() >= n;
            for (std::size_t k = 0; inPlace && k < n; ++k) {
              inPlace = records[at + k].id == (*added)[k].id;
            }
            if (inPlace) {
              std::move(records.begin() + static_cast<std::ptrdiff_t>(at),
                        records.begin() + static_cast<std::ptrdiff_t>(at + n), added->begin());
              records.erase(records.begin() + static_cast<std::ptrdiff_t>(at),
                            records.begin() + static_cast<std::ptrdiff_t>(at + n));
            } else {
              std::unordered_map<EntityId, T*> byId;
              for (T& kept : *added) byId.emplace(kept.id, &kept);
              for (const T& r : records) {
                if (auto it = byId.find(r.id); it != byId.end()) *it->second = r;
              }
              std::erase_if(records, [&](const T& r) { return ids.count(r.id) != 0; });
            }
            deleteCelsOf(doc, owner, ids);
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

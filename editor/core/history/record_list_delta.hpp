#pragma once
// The change between two states of a list of records with ids (layers, palette variants,
// ramps, slices), kept by id: the records only one side holds, with the
// place each stood in, the records both hold but with other fields, and the order of the ids
// when the change reorders the records both sides hold. Applied in either direction it
// changes only those: a record added, a field changed or a record moved in place since is
// left as it is.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/history/edit_command.hpp"
#include "core/history/list_edits.hpp"
#include "core/history/record_fields.hpp"

namespace zek {

template <class T>
class RecordListDelta {
 public:
  RecordListDelta(const std::vector<T>& before, const std::vector<T>& after) {
    std::unordered_map<EntityId, const T*> inBefore, inAfter;
    for (const T& r : before) inBefore.emplace(r.id, &r);
    for (const T& r : after) inAfter.emplace(r.id, &r);
    before_.only = onlyIn(before, inAfter);
    after_.only = onlyIn(after, inBefore);
    for (const T& r : after) {
      auto it = inBefore.find(r.id);
      if (it != inBefore.end() && !(*it->second == r)) changed_.push_back({*it->second, r});
    }
    // The ids both sides hold, in each side's order.
    std::vector<const EntityId*> common, commonAfter;
    for (const T& r : before) {
      if (inAfter.count(r.id)) common.push_back(&r.id);
    }
    for (const T& r : after) {
      if (inBefore.count(r.id)) commonAfter.push_back(&r.id);
    }
    for (std::size_t i = 0; i < common.size() && !reordered_; ++i) {
      reordered_ = *common[i] != *commonAfter[i];
    }
    if (reordered_) {
      before_.order = idsOf(before);
      after_.order = idsOf(after);
    }
  }

  // Forward: from the before side to the after side; else back. The records it takes out are
  // kept as they stand, with their places, for the way back.
  void apply(std::vector<T>& list, bool forward) {
    Side& from = forward ? before_ : after_;
    const Side& to = forward ? after_ : before_;
    if (!from.only.empty()) {
      std::unordered_map<EntityId, Placed*> leaving;
      for (Placed& p : from.only) leaving.emplace(p.record.id, &p);
      for (std::size_t i = 0; i < list.size(); ++i) {
        auto it = leaving.find(list[i].id);
        if (it == leaving.end()) continue;
        *it->second = placedAt(list, i);
      }
      std::erase_if(list, [&](const T& r) { return leaving.count(r.id) != 0; });
    }
    if (!changed_.empty()) {
      std::unordered_map<EntityId, T*> byId;
      for (T& r : list) byId.emplace(r.id, &r);
      for (const Changed& c : changed_) {
        auto it = byId.find(c.before.id);
        if (it == byId.end()) continue;  // removed since
        changeRecord(*it->second, forward ? c.before : c.after, forward ? c.after : c.before);
      }
    }
    if (reordered_) {
      reorder(list, from, to);
    } else if (!to.only.empty()) {
      insertArrivals(list, to.only);
    }
  }

 private:
  // A record only one side holds, with the ids of the records before and after it on that
  // side (none: it stood first, or last) and its position there.
  struct Placed {
    T record;
    std::optional<EntityId> after, before;
    std::size_t index = 0;
  };
  struct Side {
    std::vector<Placed> only;
    std::vector<EntityId> order;  // every id of the side, kept only when the change reorders
  };
  struct Changed {
    T before, after;
  };
  // Records waiting to be placed after the record of an id (the empty key: at the front).
  using Followers = std::unordered_map<EntityId, std::vector<T>>;

  static Placed placedAt(const std::vector<T>& list, std::size_t i) {
    Placed p{list[i], std::nullopt, std::nullopt, i};
    if (i > 0) p.after = list[i - 1].id;
    if (i + 1 < list.size()) p.before = list[i + 1].id;
    return p;
  }

  static std::vector<Placed> onlyIn(const std::vector<T>& side,
                                    const std::unordered_map<EntityId, const T*>& other) {
    std::vector<Placed> out;
    for (std::size_t i = 0; i < side.size(); ++i) {
      if (!other.count(side[i].id)) out.push_back(placedAt(side, i));
    }
    return out;
  }

  static std::vector<EntityId> idsOf(const std::vector<T>& side) {
    std::vector<EntityId> out;
    out.reserve(side.size());
    for (const T& r : side) out.push_back(r.id);
    return out;
  }

  // The spine in its order, each record followed by the records waiting for it (and those
  // waiting for them), the ones waiting for the front first.
  static std::vector<T> woven(std::vector<T> spine, Followers& followers) {
    std::vector<T> out;
    out.reserve(spine.size());
    std::vector<T> stack;
    const auto follow = [&](const EntityId& id) {
      auto it = followers.find(id);
      if (it == followers.end()) return;
      for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
        stack.push_back(std::move(*r));
      followers.erase(it);
    };
    const auto drain = [&] {
      while (!stack.empty()) {
        T next = std::move(stack.back());
        stack.pop_back();
        out.push_back(std::move(next));
        follow(out.back().id);
      }
    };
    follow(EntityId());
    drain();
    for (T& r : spine) {
      out.push_back(std::move(r));
      follow(out.back().id);
      drain();
    }
    return out;
  }

  // The records this side adds go after the record that stood before them on it; when that
  // one is gone, before the one that stood after them, else to their old position.
  static void insertArrivals(std::vector<T>& list, const std::vector<Placed>& arrivals) {
    std::unordered_set<EntityId> present;
    for (const T& r : list) present.insert(r.id);
    for (const Placed& p : arrivals) present.insert(p.record.id);
    Followers followers;
    for (const Placed& p : arrivals) {
      if (!p.after) {
        followers[EntityId()].push_back(p.record);
      } else if (present.count(*p.after)) {
        followers[*p.after].push_back(p.record);
      } else {
        auto next = p.before ? std::find_if(list.begin(), list.end(),
                                            [&](const T& r) { return r.id == *p.before; })
                             : list.end();
        if (next != list.end()) {
          list.insert(next, p.record);
        } else {
          insertAt(list, static_cast<std::ptrdiff_t>(p.index), p.record);
        }
      }
    }
    list = woven(std::move(list), followers);
  }

  // The records of the change take the order of the side it goes to; a record it does not
  // know (made since) stays after the record it follows now.
  static void reorder(std::vector<T>& list, const Side& from, const Side& to) {
    std::unordered_set<EntityId> known(from.order.begin(), from.order.end());
    known.insert(to.order.begin(), to.order.end());
    std::unordered_map<EntityId, T> records;
    Followers followers;
    EntityId lastKnown;
    for (T& r : list) {
      if (known.count(r.id)) {
        lastKnown = r.id;
        records.emplace(r.id, std::move(r));
      } else {
        followers[lastKnown].push_back(std::move(r));
      }
    }
    for (const Placed& p : to.only) records.emplace(p.record.id, p.record);
    std::vector<T> spine;
    spine.reserve(records.size());
    for (const EntityId& id : to.order) {
      auto it = records.find(id);
      if (it != records.end()) spine.push_back(std::move(it->second));
    }
    list = woven(std::move(spine), followers);
    // Unknown records whose record to follow left the list keep the end.
    for (auto& [id, rest] : followers) {
      for (T& r : rest) list.push_back(std::move(r));
    }
  }

  Side before_, after_;
  std::vector<Changed> changed_;
  bool reordered_ = false;
};

// A command that changes the list `listOf` (Document& -> std::vector<T>&) from `before` to
// `after` by id, as RecordListDelta does.
template <class T, class ListOf>
EditCommand recordListCommand(std::string name, const std::vector<T>& before,
                              const std::vector<T>& after, ListOf listOf) {
  auto delta = std::make_shared<RecordListDelta<T>>(before, after);
  return {std::move(name), [delta, listOf](Document& doc) { delta->apply(listOf(doc), true); },
          [delta, listOf](Document& doc) { delta->apply(listOf(doc), false); }};
}

}  // namespace zek

#pragma once
// The handler that makes agent input into the editor's value, for our reader
// (json_reader.hpp) and for nlohmann::json::sax_parse alike.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bridge/wire.hpp"
#include "core/util/json.hpp"

namespace zek {

// Builds the value from the reader's events. Objects collect their members aside and are
// made once, sorted and at their exact size; lists give back what their growth left over.
class SortedBuilder {
 public:
  Json take() { return std::move(root_); }

  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(Json::number_integer_t v) { return add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return add(v); }
  bool number_float(Json::number_float_t v, const std::string&) { return add(v); }
  bool string(std::string& v) { return add(std::move(v)); }
  bool binary(Json::binary_t& v) { return add(Json::binary(std::move(v))); }

  bool start_object(std::size_t) {
    open();
    stack_.push_back(Frame{true, Json(), {}, {}});
    return true;
  }
  bool key(std::string& k) {
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() {
    std::vector<Member> members = std::move(stack_.back().members);
    stack_.pop_back();
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.first < b.first; });
    Json object = Json::object();
    auto& storage = static_cast<Storage&>(object.get_ref<Json::object_t&>());
    storage.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      // Of repeated keys the last one read stands.
      if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
      storage.emplace_back(std::move(members[i].first), std::move(members[i].second));
    }
    storage.shrink_to_fit();
    return add(std::move(object));
  }
  bool start_array(std::size_t) {
    open();
    stack_.push_back(Frame{false, Json::array(), {}, {}});
    return true;
  }
  bool end_array() {
    Json list = std::move(stack_.back().list);
    stack_.pop_back();
    list.get_ref<Json::array_t&>().shrink_to_fit();
    return add(std::move(list));
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

 private:
  using Member = std::pair<std::string, Json>;
  using Storage = std::vector<Json::object_t::value_type>;

  struct Frame {
    bool object;
    Json list;
    std::vector<Member> members;
    std::string key;
  };

  void open() {
    if (stack_.size() >= kMaxJsonDepth) {
      throw nlohmann::json::out_of_range::create(
          408, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
    }
  }

  bool add(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
    } else if (Frame& top = stack_.back(); top.object) {
      top.members.emplace_back(std::move(top.key), std::move(value));
    } else {
      top.list.get_ref<Json::array_t&>().push_back(std::move(value));
    }
    return true;
  }

  std::vector<Frame> stack_;
  Json root_;
};

}  // namespace zek

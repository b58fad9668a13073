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
//
// It counts the heap bytes of what it holds as it goes (each list's and each object's
// storage, the members collected aside, each text too long to be kept in place), each block
// as the allocator rounds it, and counts a block before it is taken. Given a budget, it
// throws AgentValuesOverBudget instead of taking a block that would hold it past the budget,
// so what it has built never passes the budget. Not counted: the text the reader has just
// made (counted once handed over), and the stack of open values (kMaxJsonDepth at the most).
class SortedBuilder {
 public:
  SortedBuilder() = default;
  explicit SortedBuilder(std::size_t budget) : budget_(budget) {}

  Json take() { return std::move(root_); }
  // The bytes held now, and the most held at once.
  std::size_t held() const { return held_; }
  std::size_t peak() const { return peak_; }

  bool null() { return add(nullptr); }
  bool boolean(bool v) { return add(v); }
  bool number_integer(Json::number_integer_t v) { return add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return add(v); }
  bool number_float(Json::number_float_t v, const std::string&) { return add(v); }
  bool string(std::string& v) {
    charge(block(sizeof(Json::string_t)) + textBlock(v));
    return add(std::move(v));
  }
  bool binary(Json::binary_t& v) {
    charge(block(sizeof(Json::binary_t)) + block(v.capacity()));
    return add(Json::binary(std::move(v)));
  }

  bool start_object(std::size_t) {
    open();
    stack_.push_back(Frame{true, Json(), {}, {}});
    return true;
  }
  bool key(std::string& k) {
    charge(textBlock(k));
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() {
    std::vector<Member> members = std::move(stack_.back().members);
    stack_.pop_back();
    // The sort borrows a buffer for half the members while it runs.
    const std::size_t sortBuffer = storageBlock<std::vector<Member>>((members.size() + 1) / 2);
    charge(sortBuffer);
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.first < b.first; });
    release(sortBuffer);
    charge(block(sizeof(Json::object_t)) + storageBlock<Storage>(members.size()));
    Json object = Json::object();
    auto& storage = static_cast<Storage&>(object.get_ref<Json::object_t&>());
    storage.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      // Of repeated keys the last one read stands (what the others held stays counted).
      if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
      storage.emplace_back(std::move(members[i].first), std::move(members[i].second));
    }
    shrink(storage);
    release(storageBlock<std::vector<Member>>(members.capacity()));
    return add(std::move(object));
  }
  bool start_array(std::size_t) {
    open();
    charge(block(sizeof(Json::array_t)));
    stack_.push_back(Frame{false, Json::array(), {}, {}});
    return true;
  }
  bool end_array() {
    Json list = std::move(stack_.back().list);
    stack_.pop_back();
    shrink(list.get_ref<Json::array_t&>());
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

  // A heap block of `size` bytes as glibc's allocator takes it: a header word, rounded up to
  // 16 bytes, 32 at the least; nothing for nothing.
  static constexpr std::size_t block(std::size_t size) {
    return size == 0 ? 0 : std::max<std::size_t>(32, (size + 8 + 15) / 16 * 16);
  }
  template <class Vector>
  static constexpr std::size_t storageBlock(std::size_t count) {
    return block(count * sizeof(typename Vector::value_type));
  }
  // A text's own block; none for a text short enough to be kept inside the string.
  static std::size_t textBlock(const std::string& text) {
    static const std::size_t inPlace = std::string().capacity();
    return text.capacity() > inPlace ? block(text.capacity() + 1) : 0;
  }

  void charge(std::size_t bytes) {
    if (bytes > budget_ - held_) throw AgentValuesOverBudget(held_ + bytes, budget_);
    held_ += bytes;
    peak_ = std::max(peak_, held_);
  }
  void release(std::size_t bytes) { held_ -= bytes; }

  // Room for one more in `v`, grown as push_back grows it (to twice the size), the new block
  // counted before it is taken while the old one is still held.
  template <class Vector>
  void roomForOne(Vector& v) {
    if (v.size() < v.capacity()) return;
    const std::size_t grown = std::max<std::size_t>(1, 2 * v.capacity());
    charge(storageBlock<Vector>(grown));
    const std::size_t was = storageBlock<Vector>(v.capacity());
    v.reserve(grown);
    release(was);
  }
  // Gives back what the growth left over: a block of the exact size, then the old one goes.
  template <class Vector>
  void shrink(Vector& v) {
    if (v.size() == v.capacity()) return;
    charge(storageBlock<Vector>(v.size()));
    const std::size_t was = storageBlock<Vector>(v.capacity());
    v.shrink_to_fit();
    release(was);
  }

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
      roomForOne(top.members);
      top.members.emplace_back(std::move(top.key), std::move(value));
    } else {
      auto& list = top.list.get_ref<Json::array_t&>();
      roomForOne(list);
      list.push_back(std::move(value));
    }
    return true;
  }

  std::vector<Frame> stack_;
  Json root_;
  std::size_t budget_ = kNoValueBudget;
  std::size_t held_ = 0;
  std::size_t peak_ = 0;
};

}  // namespace zek

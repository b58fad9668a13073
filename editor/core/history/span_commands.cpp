/*
 * Makes the add, remove and update commands for tween spans and frame tags from three shared
 * templates. The record type alone selects the document list, through listOf, and each command
 * holds its own constant copies of the records. Records are found by id when a command runs; a
 * position matters only when a removed record is put back.
 */
#include "core/history/span_commands.hpp"

#include <memory>

#include "core/history/list_edits.hpp"

namespace zek {

namespace {

// Member pointer to the list a record kind lives in.
template <class T>
std::vector<T> Document::*listOf();
// Another record kind needs its own specialisation here, since the primary template has no body.
template <>
std::vector<TweenSpan> Document::*listOf<TweenSpan>() {
  return &Document::tweens;
}
template <>
std::vector<FrameTag> Document::*listOf<FrameTag>() {
  return &Document::tags;
}

// Redo appends the same record with the same id, so later commands that refer to that id still
// find it.
template <class T>
EditCommand appendCommand(const char* name, T record) {
  auto r = std::make_shared<const T>(std::move(record));
  return {name, [r](Document& doc) { (doc.*listOf<T>()).push_back(*r); },
          [r](Document& doc) { removeById(doc.*listOf<T>(), r->id); }};
}

// Undo restores the record passed in, not what the document held at removal, so the caller must
// pass its current content and the index it stood at.
template <class T>
EditCommand removeCommand(const char* name, T record, int index) {
  auto r = std::make_shared<const T>(std::move(record));
  return {name, [r](Document& doc) { removeById(doc.*listOf<T>(), r->id); },
          [r, index](Document& doc) { insertAt(doc.*listOf<T>(), index, *r); }};
}

// Both directions search for the same id, so before and after must both carry it; otherwise the
// next run would not find the record.
template <class T>
EditCommand updateCommand(const char* name, const EntityId& id, T before, T after) {
  auto b = std::make_shared<const T>(std::move(before));
  auto a = std::make_shared<const T>(std::move(after));
  return {name, [id, a](Document& doc) { replaceById(doc.*listOf<T>(), id, *a); },
          [id, b](Document& doc) { replaceById(doc.*listOf<T>(), id, *b); }};
}

}  // namespace

EditCommand addTweenSpanCommand(TweenSpan span) {
  return appendCommand("addTweenSpan", std::move(span));
}
EditCommand removeTweenSpanCommand(TweenSpan span, int index) {
  return removeCommand("removeTweenSpan", std::move(span), index);
}
EditCommand updateTweenSpanCommand(const EntityId& id, TweenSpan before, TweenSpan after) {
  return updateCommand("updateTweenSpan", id, std::move(before), std::move(after));
}

EditCommand addFrameTagCommand(FrameTag tag) {
  return appendCommand("addFrameTag", std::move(tag));
}
EditCommand removeFrameTagCommand(FrameTag tag, int index) {
  return removeCommand("removeFrameTag", std::move(tag), index);
}
EditCommand updateFrameTagCommand(const EntityId& id, FrameTag before, FrameTag after) {
  return updateCommand("updateFrameTag", id, std::move(before), std::move(after));
}

}  // namespace zek

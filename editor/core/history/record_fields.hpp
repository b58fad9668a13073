#pragma once
// The fields of the records that list commands change by id (layers, palette variants, ramps,
// slices). A command owns the fields whose values differ between its two sides; every other
// field stays as later edits left it. A new field of one of these records is added to its
// list here.
#include <tuple>

#include "core/model/document.hpp"

namespace zek {

template <class T>
struct RecordFields;

template <>
struct RecordFields<Layer> {
  static constexpr auto members =
      std::tuple{&Layer::name,        &Layer::visible,   &Layer::opacity, &Layer::kind,
                 &Layer::parentId,    &Layer::collapsed, &Layer::label,   &Layer::locked,
                 &Layer::alphaLocked, &Layer::clipped,   &Layer::outline, &Layer::terrain};
};

template <>
struct RecordFields<PaletteVariant> {
  static constexpr auto members = std::tuple{&PaletteVariant::name, &PaletteVariant::colors};
};

template <>
struct RecordFields<Ramp> {
  static constexpr auto members = std::tuple{&Ramp::name, &Ramp::indices, &Ramp::cycle};
};

template <>
struct RecordFields<Slice> {
  static constexpr auto members =
      std::tuple{&Slice::name, &Slice::x, &Slice::y, &Slice::w, &Slice::h, &Slice::exported};
};

// Moves `record` from one side of a change to the other: a record that still stands as the
// `from` side left it becomes `to` whole; otherwise only the fields in which the two sides
// differ take the `to` values.
template <class T>
void changeRecord(T& record, const T& from, const T& to) {
  if (record == from) {
    record = to;
    return;
  }
  std::apply(
      [&](auto... member) {
        ((from.*member != to.*member ? void(record.*member = to.*member) : void()), ...);
      },
      RecordFields<T>::members);
}

}  // namespace zek

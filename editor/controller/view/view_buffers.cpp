#include <algorithm>
#include <cstring>

#include "controller/view/view_passes.hpp"
#include "core/util/freed_heap.hpp"

namespace zek {

void copyRect(const std::uint8_t* from, Bytes& to, const Rect& rect, int width, int pixelBytes) {
  const auto w = static_cast<std::size_t>(width), bpp = static_cast<std::size_t>(pixelBytes);
  const std::size_t run = static_cast<std::size_t>(rect.w) * bpp;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * w + static_cast<std::size_t>(rect.x)) * bpp;
    if (at + run > to.size()) return;
    if (from) {
      std::memcpy(to.data() + at, from + at, run);
    } else {
      std::memset(to.data() + at, 0, run);
    }
  }
}

std::shared_ptr<Bytes> nextBuffer(SpareBuffer& spare, const std::shared_ptr<const Bytes>& current,
                                  std::size_t size, const Rect& changed, int width,
                                  int pixelBytes) {
  std::shared_ptr<Bytes> out;
  const bool free = spare.buffer && spare.buffer.use_count() == 1 && spare.buffer->size() == size &&
                    (!current || current->size() == size);
  if (free) {
    out = std::move(spare.buffer);
    const bool follows =
        current ? !spare.of.expired() && spare.of.lock() == current : spare.ofZeros;
    if (follows && spare.differs) {
      copyRect(current ? current->data() : nullptr, *out, *spare.differs, width, pixelBytes);
    } else if (current) {
      std::memcpy(out->data(), current->data(), size);
    } else {
      std::fill(out->begin(), out->end(), 0);
    }
  } else {
    out = current ? std::make_shared<Bytes>(*current) : std::make_shared<Bytes>(size, 0);
  }
  // Every buffer the view cache hands out is made as a mutable Bytes and kept as const only
  // while it is handed out, so taking the const away is sound.
  spare.buffer = std::const_pointer_cast<Bytes>(current);
  spare.of = out;
  spare.ofZeros = false;
  spare.differs = changed;
  return out;
}

std::shared_ptr<Bytes> wholeBuffer(SpareBuffer& spare, const std::shared_ptr<const Bytes>& current,
                                   std::size_t size, long holders) {
  const bool spareFree =
      spare.buffer && spare.buffer.use_count() == 1 && spare.buffer->size() == size;
  if (spareFree) {
    std::shared_ptr<Bytes> out = std::move(spare.buffer);
    spare.buffer = std::const_pointer_cast<Bytes>(current);
    spare.of = out;
    spare.ofZeros = false;
    spare.differs.reset();  // anywhere
    return out;
  }
  // The cache made it mutable (see nextBuffer); nothing but the cache sees it change.
  if (current && current.use_count() <= holders && current->size() == size)
    return std::const_pointer_cast<Bytes>(current);
  handBackFreedHeap(size);
  return std::make_shared<Bytes>(size);
}

void retireBuffer(SpareBuffer& spare, const std::shared_ptr<const Bytes>& buffer,
                  const std::optional<Rect>& content) {
  spare.buffer = std::const_pointer_cast<Bytes>(buffer);
  spare.of.reset();
  spare.ofZeros = true;
  spare.differs = content;
  if (!content) spare.buffer.reset();
}

}  // namespace zek

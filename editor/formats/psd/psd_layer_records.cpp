// The layer records of a Photoshop document, their channel pixels and the group tree their
// section dividers describe.

#include <algorithm>
#include <string>

#include "core/util/json.hpp"
#include "core/util/utf16.hpp"
#include "formats/psd/psd_channels.hpp"
#include "formats/psd/psd_descriptor.hpp"
#include "formats/psd/psd_masks.hpp"
#include "formats/psd/psd_read_parts.hpp"

namespace zek::psd {

namespace {

struct Channel {
  int id = 0;
  std::uint32_t length = 0;
};

struct Record {
  PsdLayer layer;
  Rect bounds;
  std::vector<Channel> channels;
  MaskRecord masks;
  bool vectorOff = false;                    // a vector mask block switches it off
  std::optional<std::uint32_t> sectionType;  // 1 open folder, 2 closed folder, 3 end of a group
};

void leaveOut(PsdLayer& layer, const char* what) {
  if (std::find(layer.leftOut.begin(), layer.leftOut.end(), what) == layer.leftOut.end())
    layer.leftOut.emplace_back(what);
}

std::string pascalName(ByteReader& r) {
  const std::uint8_t length = r.u8();
  const std::string_view text = r.text(length);
  r.skip((4 - (length + 1) % 4) % 4);
  return toUtf8(toUtf16(text));
}

std::string unicodeName(ByteReader& r) {
  const std::uint32_t length = r.u32();
  std::u16string text;
  for (std::uint32_t i = 0; i < length && r.ok(); ++i) {
    const char16_t c = r.u16();
    if (c != 0) text.push_back(c);
  }
  return r.ok() ? toUtf8(text) : std::string();
}

// The layer's animation states: metadata "mlst", a descriptor whose "LaSt" lists them.
void readMetadata(ByteReader& r, PsdLayer& layer) {
  const std::uint32_t count = r.u32();
  for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
    r.skip(4);
    const std::string_view key = r.text(4);
    r.skip(4);
    ByteReader data = r.take(r.u32());
    if (key != "mlst" || !r.ok()) continue;
    data.skip(4);  // version
    const Json d = readDescriptor(data);
    if (!data.ok()) continue;  // a damaged state list only loses the animation
    const auto states = d.find("LaSt");
    if (states == d.end() || !states->is_array()) continue;
    for (const Json& s : *states) {
      if (!s.is_object()) continue;
      PsdFrameState state;
      if (auto f = s.find("FrLs"); f != s.end() && f->is_array())
        for (const Json& id : *f) state.frames.push_back(descriptorInt(id, 0));
      if (auto e = s.find("enab"); e != s.end() && e->is_boolean()) state.enable = e->get<bool>();
      if (auto o = s.find("Ofst"); o != s.end() && o->is_object())
        state.offset = PsdOffset{descriptorInt(o->value("Hrzn", Json()), 0),
                                 descriptorInt(o->value("Vrtc", Json()), 0)};
      if (auto b = s.find("blendOptions"); b != s.end() && b->is_object())
        if (auto o = b->find("Opct"); o != b->end() && o->is_number())
          state.opacity = o->get<double>() / 100;
      layer.frameStates.push_back(std::move(state));
    }
  }
}

// Whether an effects descriptor ("lfx2", "lmfx") shows any effect: its master switch is not
// off and one effect (an object, or one of a list of them) is not disabled. A damaged one
// counts as shown.
bool switchedOff(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && !it->get<bool>();
}

bool effectsShown(ByteReader block) {
  block.skip(8);  // the effects' and the descriptor's versions
  const Json d = readDescriptor(block);
  if (!block.ok() || !d.is_object()) return true;
  if (switchedOff(d, "masterFXSwitch")) return false;
  auto enabled = [](const Json& effect) {
    return effect.is_object() && !switchedOff(effect, "enab");
  };
  for (const auto& [key, value] : d.items()) {
    if (enabled(value)) return true;
    if (value.is_array() && std::any_of(value.begin(), value.end(), enabled)) return true;
  }
  return false;
}

// An artboard ("artb", "artd", "abdd") draws a background unless its type is 3, transparent.
bool artboardBackgroundShown(ByteReader block) {
  block.skip(4);  // the descriptor's version
  const Json d = readDescriptor(block);
  if (!block.ok() || !d.is_object()) return true;
  return descriptorInt(d.value("artboardBackgroundType", Json()), 1) != 3;
}

// A vector mask ("vmsk", "vsms") is in use unless its flags (after the version) disable it.
bool vectorMaskShown(ByteReader block) {
  block.skip(4);
  const std::uint32_t flags = block.u32();
  return !block.ok() || (flags & 4) == 0;
}

void readTaggedBlocks(ByteReader& r, Record& record) {
  bool objectEffects = false, oldEffects = false;
  PsdLayer& layer = record.layer;
  while (r.ok() && r.remaining() >= 12) {
    const std::string_view signature = r.text(4);
    if (signature != "8BIM" && signature != "8B64") break;
    const std::string_view key = r.text(4);
    const std::uint32_t length = r.u32();
    ByteReader block = r.take(length);
    if (!r.ok()) break;
    if (key == "luni") {
      std::string name = unicodeName(block);
      if (block.ok()) record.layer.name = std::move(name);
    } else if (key == "lsct" || key == "lsdk") {
      const std::uint32_t type = block.u32();
      if (block.ok()) record.sectionType = type;
    } else if (key == "lclr") {
      const std::uint16_t color = block.u16();
      if (block.ok()) record.layer.color = psdColorName(color);
    } else if (key == "lyid") {
      record.layer.id = static_cast<int>(block.u32());
    } else if (key == "shmd") {
      readMetadata(block, record.layer);
    } else if (key == "lfx2" || key == "lmfx") {
      objectEffects = true;
      if (effectsShown(block)) leaveOut(layer, "layerEffects");
    } else if (key == "lrFX") {
      oldEffects = true;  // written beside "lfx2" by Photoshop, which then says what shows
    } else if (key == "vmsk" || key == "vsms") {
      // Photoshop draws the vector mask into channel -2 (flag bit 3), which is applied.
      const MaskRecord& masks = record.masks;
      if (!vectorMaskShown(block))
        record.vectorOff = true;
      else if (!masks.fromVector || !masks.user || masks.user->disabled)
        leaveOut(layer, "vectorMask");
    } else if (key == "iOpa") {
      const std::uint8_t fill = block.u8();
      if (block.ok() && fill < 255) leaveOut(layer, "fillOpacity");
    } else if (key == "artb" || key == "artd" || key == "abdd") {
      if (artboardBackgroundShown(block)) leaveOut(layer, "artboard");
    }
    // Some writers pad a block of odd length without counting the byte.
    if (length % 2 && r.remaining() > 0) {
      ByteReader peek = r;
      const std::string_view next = peek.text(4);
      if (next != "8BIM" && next != "8B64") r.skip(1);
    }
  }
  if (oldEffects && !objectEffects) leaveOut(layer, "layerEffects");
}

Record readRecord(ByteReader& r) {
  Record record;
  record.bounds = readRect(r);
  const std::uint16_t channels = r.u16();
  for (std::uint16_t c = 0; c < channels && r.ok(); ++c) {
    Channel channel;
    channel.id = r.i16();
    channel.length = r.u32();
    record.channels.push_back(channel);
  }
  if (r.text(4) != "8BIM" && r.ok()) r.failWith("bad blend mode signature in a layer record");
  record.layer.blendMode = psdBlendModeName(r.text(4));
  record.layer.opacity = r.u8() / 255.0;
  record.layer.clipping = r.u8() != 0;
  record.layer.hidden = (r.u8() & 2) != 0;
  r.skip(1);
  ByteReader extra = r.take(r.u32());
  record.masks = readMaskRecord(extra.take(extra.u32()));
  // The real user mask is read only from a channel of its own.
  if (std::none_of(record.channels.begin(), record.channels.end(),
                   [](const Channel& c) { return c.id == -3; }))
    record.masks.real.reset();
  extra.skip(extra.u32());  // blending ranges
  record.layer.name = pascalName(extra);
  if (extra.ok()) readTaggedBlocks(extra, record);
  noteMaskLeftOut(record.masks, record.vectorOff, record.layer.leftOut);
  if (!extra.ok() && r.ok()) r.failWith(extra.error());
  return record;
}

// Planes of id 0, 1, 2 and -1 become the layer's RGBA; -2 and -3 its mask; others are passed
// over.
void readPixels(ByteReader& r, ReadContext& context, Record& record) {
  const std::int64_t w = record.bounds.width(), h = record.bounds.height();
  std::int64_t maskSide = 0;
  for (MaskPlane* plane : {record.masks.plane(-2), record.masks.plane(-3)})
    if (plane) maskSide = std::max({maskSide, plane->bounds.width(), plane->bounds.height()});
  if (w > kMaxLayerSide || h > kMaxLayerSide || maskSide > kMaxLayerSide) {
    r.failWith("layer \"" + record.layer.name + "\" is larger than " +
               std::to_string(kMaxLayerSide) + " pixels a side");
    return;
  }
  // Only what lies on the canvas is kept: a layer or mask reaching past it is cut there.
  auto onCanvas = [&](const Rect& rect) {
    const std::int64_t x0 = std::clamp<std::int64_t>(-rect.left, 0, rect.width());
    const std::int64_t y0 = std::clamp<std::int64_t>(-rect.top, 0, rect.height());
    const std::int64_t x1 = std::clamp<std::int64_t>(context.width - rect.left, x0, rect.width());
    const std::int64_t y1 = std::clamp<std::int64_t>(context.height - rect.top, y0, rect.height());
    return ChannelPart{static_cast<std::size_t>(x0), static_cast<std::size_t>(y0),
                       static_cast<std::size_t>(x1), static_cast<std::size_t>(y1)};
  };
  const ChannelPart part = onCanvas(record.bounds);
  const std::size_t n = (part.x1 - part.x0) * (part.y1 - part.y0);
  std::size_t maskN = 0;
  for (MaskPlane* plane : {record.masks.plane(-2), record.masks.plane(-3)}) {
    if (!plane) continue;
    const ChannelPart p = onCanvas(plane->bounds);
    plane->left = static_cast<int>(plane->bounds.left + static_cast<std::int64_t>(p.x0));
    plane->top = static_cast<int>(plane->bounds.top + static_cast<std::int64_t>(p.y0));
    plane->width = static_cast<int>(p.x1 - p.x0);
    plane->height = static_cast<int>(p.y1 - p.y0);
    maskN += (p.x1 - p.x0) * (p.y1 - p.y0);
  }
  const bool pixels = context.options.pixels;
  if (pixels &&
      !context.budget.take(n * 4 + maskN + combinedMaskBytes(record.masks, record.vectorOff))) {
    r.failWith(kTooManyPixels);
    return;
  }
  PsdImage image{static_cast<int>(record.bounds.left + static_cast<std::int64_t>(part.x0)),
                 static_cast<int>(record.bounds.top + static_cast<std::int64_t>(part.y0)),
                 static_cast<int>(part.x1 - part.x0),
                 static_cast<int>(part.y1 - part.y0),
                 {}};
  image.cut = n == 0 && w * h > 0;
  bool alpha = false;
  for (const Channel& channel : record.channels) {
    ByteReader data = r.take(channel.length);
    if (!r.ok()) return;
    const bool colour = channel.id >= -1 && channel.id <= 2;
    MaskPlane* mask = record.masks.plane(channel.id);
    if (!pixels || !(colour || mask) || channel.length < 2) continue;
    const std::uint16_t compression = data.u16();
    const auto size =
        mask ? std::pair{mask->bounds.width(), mask->bounds.height()} : std::pair{w, h};
    // A zlib channel is inflated whole before it is cut.
    if (compression >= 2 &&
        !context.budget.canTake(static_cast<std::uint64_t>(size.first * size.second))) {
      r.failWith(kTooManyPixels);
      return;
    }
    Status decoded = decodeChannelPart(
        compression, data.bytes(data.remaining()), static_cast<std::size_t>(size.first),
        static_cast<std::size_t>(size.second), mask ? onCanvas(mask->bounds) : part, context.plane,
        context.row);
    if (!decoded) {
      r.failWith("layer \"" + record.layer.name + "\": " + decoded.error());
      return;
    }
    if (mask) {
      mask->values = context.plane;
      continue;
    }
    if (image.rgba.empty()) image.rgba.resize(n * 4);
    const std::size_t c = channel.id == -1 ? 3 : static_cast<std::size_t>(channel.id);
    alpha = alpha || c == 3;
    for (std::size_t i = 0; i < n; ++i) image.rgba[4 * i + c] = context.plane[i];
  }
  record.layer.mask = combinedMask(record.masks, record.vectorOff);
  if (!pixels || (n == 0 && !image.cut)) return;
  if (image.rgba.empty()) image.rgba.resize(n * 4);
  if (!alpha)
    for (std::size_t i = 0; i < n; ++i) image.rgba[4 * i + 3] = 255;
  record.layer.image = std::move(image);
}

// Records run bottom to top; a group's end marker comes first, its folder record last.
std::vector<PsdLayer> buildTree(std::vector<Record>& records) {
  std::vector<std::vector<PsdLayer>> stack(1);
  for (Record& record : records) {
    const auto type = record.sectionType.value_or(0);
    if (type == 3) {
      stack.emplace_back();
      continue;
    }
    PsdLayer layer = std::move(record.layer);
    if (type == 1 || type == 2) {
      layer.isGroup = true;
      layer.opened = type == 1;
      layer.image.reset();
      if (stack.size() > 1) {
        layer.children = std::move(stack.back());
        stack.pop_back();
      }
    }
    stack.back().push_back(std::move(layer));
  }
  // Groups never closed: their layers join the level above.
  while (stack.size() > 1) {
    auto open = std::move(stack.back());
    stack.pop_back();
    for (auto& layer : open) stack.back().push_back(std::move(layer));
  }
  return std::move(stack.front());
}

}  // namespace

void readLayerInfo(ByteReader& r, ReadContext& context, std::vector<PsdLayer>& layers,
                   bool& negativeCount) {
  const std::int16_t count = r.i16();
  negativeCount = count < 0;
  const int n = count < 0 ? -count : count;
  std::vector<Record> records;
  for (int i = 0; i < n && r.ok(); ++i) records.push_back(readRecord(r));
  for (Record& record : records) {
    if (!r.ok()) break;
    readPixels(r, context, record);
  }
  if (r.ok()) layers = buildTree(records);
}

}  // namespace zek::psd

/*
 * Turns a table of SVG shape snippets into tinted menu icons. A request for a pixmap first looks
 * in a cache shared by the whole process; on a miss the name is looked up in the table, its shapes
 * are wrapped in a complete SVG document, and that is rendered in black and then recoloured. The
 * SVG text can also be had by itself, without the cache. An unknown name is no error on either
 * path: it gives an empty text or a fully transparent pixmap.
 */
#include "ui/widgets/line_icons.hpp"

#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <string>
#include <tuple>

namespace zek {

namespace {

// Both views point at string literals, which last as long as the program, so entries can be handed
// around by pointer and nothing needs freeing. A view made from a temporary string would dangle.
struct LineIcon {
  std::string_view name;
  std::string_view shapes;  // the SVG shapes on the 24 × 24 grid
};

constexpr LineIcon kLineIcons[] = {
    {"file-new", R"(<path d="M14 3H6v18h12V7z"/><path d="M14 3v4h4"/><path d="M12 11v6M9 14h6"/>)"},
    {"tiles",
     R"(<rect x="4" y="4" width="7" height="7"/><rect x="13" y="4" width="7" height="7"/>)"
     R"(<rect x="4" y="13" width="7" height="7"/><rect x="13" y="13" width="7" height="7"/>)"},
    {"folder-open", R"(<path d="M3 19V5h6l2 2h7v3"/><path d="M3 19l3-9h15l-3 9z"/>)"},
    {"save", R"(<path d="M4 4h12l4 4v12H4z"/><path d="M8 4v5h7V4"/><path d="M7 20v-6h10v6"/>)"},
    {"save-as", R"(<path d="M11 20H4V4h10l4 4v2"/><path d="M8 4v4h6V4"/>)"
                R"(<path d="M14 21v-3l5-5 3 3-5 5z"/>)"},
    {"tab-close",
     R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M9 9l6 6M15 9l-6 6"/>)"},
    {"image-in",
     R"(<rect x="3" y="7" width="13" height="13" rx="1"/><path d="M3 17l4-4 4 4 2-2 3 3"/>)"
     R"(<path d="M20 3v7M17 7l3 3 3-3"/>)"},
    {"image-out",
     R"(<rect x="3" y="7" width="13" height="13" rx="1"/><path d="M3 17l4-4 4 4 2-2 3 3"/>)"
     R"(<path d="M20 10V3M17 6l3-3 3 3"/>)"},
    {"swatches",
     R"(<rect x="3" y="3" width="8" height="8" rx="1"/><rect x="13" y="3" width="8" height="8" rx="1"/>)"
     R"(<rect x="3" y="13" width="8" height="8" rx="1"/><circle cx="17" cy="17" r="4"/>)"},
    {"film", R"(<rect x="3" y="4" width="18" height="16" rx="2"/>)"
             R"(<path d="M7 4v16M17 4v16M3 9h4M3 15h4M17 9h4M17 15h4"/>)"},
    {"frames", R"(<rect x="8" y="8" width="13" height="13" rx="1"/><path d="M5 16V5h11"/>)"
               R"(<path d="M2 13V2h11"/>)"},
    {"sheet",
     R"(<rect x="3" y="3" width="18" height="18" rx="1"/><path d="M9 3v18M15 3v18M3 9h18M3 15h18"/>)"},
    {"file-out",
     R"(<path d="M14 3H6v18h12V7z"/><path d="M14 3v4h4"/><path d="M12 18v-7M9 14l3-3 3 3"/>)"},
    {"layers", R"(<path d="M12 3l9 5-9 5-9-5z"/><path d="M3 13l9 5 9-5"/>)"},
    {"clock", R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)"},
    {"gear", R"(<circle cx="12" cy="12" r="3.5"/><path d="M12 2v3M12 19v3M2 12h3M19 12h3)"
             R"(M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1"/>)"},
    {"refresh", R"(<path d="M20 11a8 8 0 0 0-14.5-4.5L4 8"/><path d="M4 3v5h5"/>)"
                R"(<path d="M4 13a8 8 0 0 0 14.5 4.5L20 16"/><path d="M20 21v-5h-5"/>)"},
    {"info", R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>)"},
    {"quit", R"(<path d="M10 4H5v16h5"/><path d="M15 8l4 4-4 4M19 12H9"/>)"},
    {"undo", R"(<path d="M9 14L4 9l5-5"/><path d="M4 9h11a5 5 0 0 1 0 10h-3"/>)"},
    {"redo", R"(<path d="M15 14l5-5-5-5"/><path d="M20 9H9a5 5 0 0 0 0 10h3"/>)"},
    {"step-back", R"(<path d="M6 5v14"/><path d="M18 5l-9 7 9 7z"/>)"},
    {"copy", R"(<rect x="8" y="8" width="12" height="12" rx="1"/><path d="M16 8V4H4v12h4"/>)"},
    {"scissors", R"(<circle cx="6" cy="7" r="3"/><circle cx="6" cy="17" r="3"/>)"
                 R"(<path d="M8.5 8.5L20 18M8.5 15.5L20 6"/>)"},
    {"clipboard",
     R"(<rect x="5" y="4" width="14" height="17" rx="1"/><rect x="9" y="2" width="6" height="4" rx="1"/>)"},
    {"clipboard-image",
     R"(<rect x="5" y="4" width="14" height="17" rx="1"/><rect x="9" y="2" width="6" height="4" rx="1"/>)"
     R"(<path d="M8 17l3-3 2 2 3-3"/>)"},
    {"bucket", R"(<path d="M11 3l8 8-7 7-8-8z"/><path d="M4 10h15"/>)"
               R"(<path d="M20 15s2 2.5 2 4a2 2 0 0 1-4 0c0-1.5 2-4 2-4z"/>)"},
    {"transform",
     R"(<rect x="6" y="6" width="12" height="12"/><rect x="3" y="3" width="4" height="4"/>)"
     R"(<rect x="17" y="3" width="4" height="4"/><rect x="3" y="17" width="4" height="4"/>)"
     R"(<rect x="17" y="17" width="4" height="4"/>)"},
    {"layer-copy",
     R"(<path d="M11 3l8 4.5-8 4.5-8-4.5z"/><path d="M3 12l8 4.5 3-1.7"/><path d="M19 14v7M15.5 17.5h7"/>)"},
    {"layer-cut",
     R"(<path d="M11 3l8 4.5-8 4.5-8-4.5z"/><path d="M3 12l8 4.5 3-1.7"/><path d="M16 15l5 5M21 15l-5 5"/>)"},
    {"crop", R"(<path d="M6 2v16h16"/><path d="M2 6h16v16"/>)"},
    {"slice", R"(<rect x="4" y="4" width="16" height="16"/><path d="M4 10h6V4"/>)"},
    {"brush",
     R"(<path d="M18 3l3 3-8 8-3-3z"/><path d="M10 11c-3 0-5 2-5 5 0 2-1 3-2 4h6c3 0 5-2 5-5"/>)"},
    {"flip-h", R"(<path d="M12 3v18"/><path d="M9 7L4 17h5z"/><path d="M15 7l5 10h-5z"/>)"},
    {"flip-v", R"(<path d="M3 12h18"/><path d="M7 9l10-5v5z"/><path d="M7 15l10 5v-5z"/>)"},
    {"mirror-l2r",
     R"(<path d="M12 3v18" stroke-dasharray="2 3"/><rect x="3" y="7" width="6" height="10"/>)"
     R"(<path d="M15 12h6M18 9l3 3-3 3"/>)"},
    {"mirror-r2l",
     R"(<path d="M12 3v18" stroke-dasharray="2 3"/><rect x="15" y="7" width="6" height="10"/>)"
     R"(<path d="M9 12H3M6 9l-3 3 3 3"/>)"},
    {"mirror-t2b",
     R"(<path d="M3 12h18" stroke-dasharray="2 3"/><rect x="7" y="3" width="10" height="6"/>)"
     R"(<path d="M12 15v6M9 18l3 3 3-3"/>)"},
    {"mirror-b2t",
     R"(<path d="M3 12h18" stroke-dasharray="2 3"/><rect x="7" y="15" width="10" height="6"/>)"
     R"(<path d="M12 9V3M9 6l3-3 3 3"/>)"},
    {"canvas-size",
     R"(<rect x="7" y="7" width="10" height="10"/><path d="M3 3l4 4M21 3l-4 4M3 21l4-4M21 21l-4-4"/>)"},
    {"resize", R"(<path d="M4 14V4h10"/><path d="M11 11l9 9M20 14v6h-6"/>)"},
    {"trim",
     R"(<rect x="9" y="9" width="6" height="6"/><path d="M3 3l4 4M21 3l-4 4M3 21l4-4M21 21l-4-4"/>)"
     R"(<path d="M7 4v3H4M17 4v3h3M7 20v-3H4M17 20v-3h3"/>)"},
    {"center", R"(<circle cx="12" cy="12" r="3"/><path d="M12 2v5M12 17v5M2 12h5M17 12h5"/>)"},
    {"sliders",
     R"(<path d="M4 6h10M18 6h2M4 12h4M12 12h8M4 18h12"/>)"
     R"(<circle cx="16" cy="6" r="2"/><circle cx="10" cy="12" r="2"/><circle cx="18" cy="18" r="2"/>)"},
    {"trash",
     R"(<path d="M4 6h16"/><path d="M9 6V4h6v2"/><path d="M6 6l1 14h10l1-14"/><path d="M10 10v6M14 10v6"/>)"},
    {"select-all", R"(<rect x="4" y="4" width="16" height="16" stroke-dasharray="3 3"/>)"},
    {"invert", R"(<circle cx="12" cy="12" r="9"/><path d="M12 3v18M12 8h5M12 12h6M12 16h5"/>)"},
    {"deselect",
     R"(<rect x="4" y="4" width="16" height="16" stroke-dasharray="3 3"/><path d="M9 9l6 6M15 9l-6 6"/>)"},
    {"bookmark", R"(<path d="M6 3h12v18l-6-4-6 4z"/>)"},
    {"zoom-in", R"(<circle cx="10" cy="10" r="7"/><path d="M21 21l-6-6M10 7v6M7 10h6"/>)"},
    {"zoom-out", R"(<circle cx="10" cy="10" r="7"/><path d="M21 21l-6-6M7 10h6"/>)"},
    {"fit", R"(<path d="M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5"/>)"},
    {"actual-size",
     R"(<rect x="3" y="5" width="18" height="14" rx="1"/><path d="M7 10l2-1.5V16M15 10l2-1.5V16"/>)"
     R"(<path d="M12 10.5v.5M12 13.5v.5"/>)"},
    {"window", R"(<rect x="3" y="4" width="18" height="16" rx="2"/><path d="M3 9h18"/>)"},
    {"play", R"(<path d="M7 4l13 8-13 8z"/>)"},
};

// Compares whole names, case included, from the top of the table, so of two entries with the same
// name the first would win. The pointer stays valid, as the table is a constant.
const LineIcon* findLineIcon(std::string_view name) {
  for (const LineIcon& icon : kLineIcons)
    if (icon.name == name) return &icon;
  return nullptr;
}

// Draws the icon anew on each call; lineIconPixmap puts the cache in front of it.
QPixmap drawLineIcon(std::string_view name, const QColor& color, int size, qreal dpr) {
  // The cast drops the fraction: 16 at a ratio of 1.5 gives 24 device pixels, while 15 at 1.25 is
  // 18.75 and gives 18.
  const int device = static_cast<int>(size * dpr);
  QPixmap pixmap(device, device);
  // A new pixmap holds undefined pixels. Clearing it gives the transparent result for an unknown
  // name, and the recolouring below needs alpha 0 wherever no stroke was drawn.
  pixmap.fill(Qt::transparent);
  const QByteArray svg = lineIconSvg(name);
  // The braces also end the painter before the pixmap is changed further and returned.
  if (!svg.isEmpty()) {
    QSvgRenderer renderer(svg);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, device, device));
    // SourceIn replaces the colour of what is drawn but scales it by the alpha already there, so
    // the black strokes become `color` with their smooth edges kept and the background stays
    // clear. As the ink goes on in one pass, a translucent colour does not get darker where
    // strokes cross.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
  }
  // Set after the painting, because a painter on a pixmap with a ratio works in scaled units: at a
  // ratio of 2, the 32-unit target of a 16 px icon would cover 64 device pixels and be cut off.
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

}  // namespace

// The shapes carry no colour or width of their own; they inherit fill, stroke, caps and joins from
// the root element built here. The black stroke is just a mask for drawLineIcon, so other users of
// this text get black lines.
QByteArray lineIconSvg(std::string_view name) {
  const LineIcon* icon = findLineIcon(name);
  if (!icon) return {};
  QByteArray svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" "
      "stroke=\"#000\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-width=\"";
  // `number` ignores the locale and writes 1.9 with a point, as SVG requires, even where the
  // interface language uses a comma.
  svg += QByteArray::number(kLineIconStroke);
  svg += "\">";
  // The length is passed along because a string_view does not promise a terminating zero.
  svg += QByteArray(icon->shapes.data(), static_cast<qsizetype>(icon->shapes.size()));
  svg += "</svg>";
  return svg;
}

// Pixmaps are implicitly shared, so returning one by value copies no pixels, and one already
// handed out outlives the emptying of the cache.
QPixmap lineIconPixmap(std::string_view name, const QColor& color, int size, qreal dpr) {
  // Drawn once for each name, ink, size and pixel ratio, on the interface thread: the inks
  // come from the themes, so the set stays small.
  using Key = std::tuple<std::string, QRgb, int, qreal>;
  // The map has no lock, so calls from two threads at once would corrupt it.
  static std::map<Key, QPixmap> drawn;
  // The key owns a copy of the name, since the caller's view may be gone by the next lookup. The
  // ratio is part of it because 16 px needs 16 device pixels at 1 but 32 at 2, and `rgba` keeps
  // inks apart that differ just in alpha.
  Key key{std::string(name), color.rgba(), size, dpr};
  if (auto found = drawn.find(key); found != drawn.end()) return found->second;
  // A bound on memory: the entry that would be number 1025 empties the whole map first, and icons
  // still in use are drawn again at their next request.
  if (drawn.size() >= 1024) drawn.clear();
  // The drawing uses `name`, not the key that is moved from here. Unknown names are stored too, as
  // transparent pixmaps.
  return drawn.emplace(std::move(key), drawLineIcon(name, color, size, dpr)).first->second;
}

}  // namespace zek

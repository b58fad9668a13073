// The swatch and empty-cell context menus.
#include "core/util/json.hpp"
#include "panels/palette/palette_panel.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/qt_text.hpp"

namespace zek {

namespace {
// The callback may be null: openSwatchMenu passes none for the disabled ramp entry, which has
// nothing to run.
ContextMenuItem item(QString label, std::function<void()> run, bool danger = false) {
  return {.label = std::move(label), .danger = danger, .onSelect = std::move(run)};
}
// The point comes in screen coordinates and is mapped into the anchor's window before the provider
// gets it. Without a provider the call ends quietly and no menu appears.
void openMenu(QWidget* anchor, QPoint globalPos, std::vector<ContextMenuItem> items) {
  auto provider = ContextMenuProvider::of(anchor);
  if (!provider.ok()) return;
  (*provider)->open(anchor->window()->mapFromGlobal(globalPos), std::move(items));
}
}  // namespace

// Entries run after this method has returned, so their callbacks capture the index, colour and
// lists by value and never the local references c and palette.
void PalettePanel::openSwatchMenu(int i, QPoint globalPos) {
  auto& c = s_.document;
  const auto& palette = (*c.view()->palette);
  // Slot 0 gets no menu. With a palette of 5 entries, indices 1 to 4 pass.
  if (i < 1 || i >= static_cast<int>(palette.size())) return;
  const std::string color = palette[i];
  const auto selected =
      palette_rules::validIndices(selection_.indices, static_cast<int>(palette.size()));
  const bool inSelection = std::find(selected.begin(), selected.end(), i) != selected.end();
  const auto& positions = c.view()->palettePositions;
  // The positions list may be shorter than the palette; an index past its end counts as not
  // placed.
  auto placed = [&](int index) {
    return index < static_cast<int>(positions.size()) && positions[index].has_value();
  };

  std::vector<ContextMenuItem> items;
  items.push_back(ContextMenuItem::heading(qs(tf("palette.swatchMenuLabel", {upper(color), i}))));
  items.push_back(item(qs(t("palette.useAsCurrent")), [this, color] { setActiveColor(color); }));
  items.push_back(item(qs(t("palette.selectPixels")), [this, i] {
    const int n = s_.document.selectPaletteIndex(i);
    if (n > 0)
      showNotice(tf("palette.selectPixelsResult", {n}), false);
    else
      showNotice(t("palette.selectPixelsNone"), true);
  }));
  // The state is read again at click time. Switching on first makes this swatch's colour the
  // active one; switching off leaves the active colour alone.
  ContextMenuItem usage = item(qs(t("palette.highlightUsage")), [this, color] {
    const bool on = s_.document.colorUsageOn();
    if (!on) setActiveColor(color);
    s_.document.setColorUsageOn(!on);
  });
  usage.checked = s_.document.colorUsageOn();
  items.push_back(usage);
  items.push_back(item(qs(t("palette.editColorMenu")), [this, i] { openSlotEditor(i); }));
  items.push_back(item(qs(t("palette.replaceWithCurrent")), [this, i] { replaceWithCurrent(i); }));
  const auto& overrides = c.view()->paletteOverrides;
  // Offered when a variant is active and overrides this slot. The overrides list may be shorter
  // than the palette, hence the bounds test before the lookup.
  if (c.view()->activeVariantId && i < static_cast<int>(overrides.size()) && overrides[i]) {
    const std::string baseColor =
        i < static_cast<int>(c.view()->paletteBase.size()) ? c.view()->paletteBase[i] : color;
    // Copied so that the reset goes to the variant that was active when the menu opened. The null
    // colour below asks for the override to be dropped.
    const std::string variant = *c.view()->activeVariantId;
    items.push_back(
        item(qs(tf("palette.variantResetSlot", {upper(baseColor)})), [this, variant, i] {
          showResult(s_.document.paletteActions().setVariantColor(variant, i, nullptr));
        }));
  }
  items.push_back(item(qs(t("palette.nameColor")), [this, i] { openNameDialog(i); }));
  // A null position sends the colour to the tray, while openCellMenu passes x and y to the same
  // call. A colour that has no cell gets no such entry.
  if (placed(i))
    items.push_back(item(qs(t("palette.toTray")), [this, i] {
      showResult(s_.document.paletteActions().placePaletteColor(i, nullptr));
    }));
  if (selected.size() >= 2) {
    items.push_back(item(qs(t("palette.genRamp")), [this] { openRampGenerator(); }));
  } else {
    // Keeps the entry visible but disabled, so the user learns that a ramp needs two selected
    // colours.
    ContextMenuItem need = item(qs(t("palette.genRampNeed2")), nullptr);
    need.disabled = true;
    items.push_back(need);
  }
  items.push_back(ContextMenuItem::separator());
  // The selection counts only if the clicked swatch belongs to it. With 2 and 3 selected, a menu
  // on 7 copies 7 alone; a menu on 3 copies both.
  if (inSelection && selected.size() > 1) {
    items.push_back(item(qs(tf("palette.copySelected", {static_cast<int>(selected.size())})),
                         [this, selected] { copyIndices(selected); }));
  } else {
    items.push_back(item(qs(t("palette.copyColor")), [this, i] { copyIndices({i}); }));
  }
  if (const auto& clip = PaletteColorClipboard::slot()) {
    items.push_back(item(qs(tf("palette.pasteColors", {static_cast<int>(clip->colors.size())})),
                         [this] { paste(); }));
  }
  // Sorting works on colours that have a cell. If 2, 3 and 5 are selected and 5 is in the tray,
  // the list is 2 and 3 and the heading counts two.
  std::vector<int> placedSelected;
  for (int s : selected) {
    if (placed(s)) placedSelected.push_back(s);
  }
  if (inSelection && placedSelected.size() >= 2) {
    items.push_back(ContextMenuItem::separator());
    items.push_back(ContextMenuItem::heading(
        qs(tf("palette.sortLabel", {static_cast<int>(placedSelected.size())}))));
    const std::pair<const char*, const char*> sorts[] = {{"palette.sortHue", "hue"},
                                                         {"palette.sortSaturation", "saturation"},
                                                         {"palette.sortLightness", "lightness"},
                                                         {"palette.sortAlpha", "alpha"},
                                                         {"palette.sortReverse", "reverse"}};
    for (const auto& [label, key] : sorts) {
      const std::string by = key;
      items.push_back(item(qs(t(label)), [this, placedSelected, by] {
        showResult(s_.document.paletteActions().sortPaletteColors(placedSelected, by));
      }));
    }
  }
  items.push_back(ContextMenuItem::separator());
  // Inside a multiple selection two delete entries appear: this one for the whole selection, and
  // the plain one below for the clicked swatch alone.
  if (inSelection && selected.size() > 1) {
    items.push_back(item(
        qs(tf("palette.deleteSelected", {static_cast<int>(selected.size())})),
        [this, selected] { startDelete(selected); }, true));
  }
  items.push_back(item(
      qs(t("common.delete")), [this, i] { startDelete({i}); }, true));
  openMenu(this, globalPos, std::move(items));
}

// Offers placing the current colour in this cell and pasting. If there is neither a current index
// nor a colour clipboard, the list stays empty and no menu opens.
void PalettePanel::openCellMenu(PaletteCell cell, QPoint globalPos) {
  std::vector<ContextMenuItem> items;
  if (auto current = currentIndex()) {
    const int index = *current;
    items.push_back(
        item(qs(tf("palette.placeCurrentHere", {upper(activeColor())})), [this, index, cell] {
          showResult(s_.document.paletteActions().placePaletteColor(
              index, Json{{"x", cell.x}, {"y", cell.y}}));
        }));
  }
  if (const auto& clip = PaletteColorClipboard::slot()) {
    items.push_back(item(qs(tf("palette.pasteColors", {static_cast<int>(clip->colors.size())})),
                         [this] { paste(); }));
  }
  if (!items.empty()) openMenu(this, globalPos, std::move(items));
}

}  // namespace zek

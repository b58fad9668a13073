#pragma once
// The palette, variant and ramp actions of the palette panel, over the palette ops: one part
// of the editor controller, reached as `paletteActions()`. Each action changes the attached
// document and rebuilds the controller's view once at its end; members answering a refusal
// answer none or the op's refusal with its message's name and values, which the palette panel
// shows in the user's language.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controller/actions/action_host.hpp"
#include "controller/actions/live_previews.hpp"
#include "controller/actions/palette_answers.hpp"
#include "core/model/document.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"
#include "ops/op_result.hpp"

namespace zek {

class PaletteActions {
 public:
  // The controller whose attached document the actions change and whose view they rebuild,
  // and the live previews of a slot and a variant shift it keeps beside the others.
  PaletteActions(ActionHost& host, LivePreviews& previews) : host_(host), previews_(previews) {}
  PaletteActions(const PaletteActions&) = delete;
  PaletteActions& operator=(const PaletteActions&) = delete;

  // Colours of the base palette.
  std::optional<Failure> setPaletteColor(int index, const std::string& color);
  std::optional<Failure> addPaletteColor(const std::string& color);
  std::optional<Failure> removePaletteColor(int index, const Json& onUsed);
  // One undo step, all or nothing; a merge target is kept on the same colour throughout.
  std::optional<Failure> removePaletteColors(const std::vector<int>& indices, const Json& onUsed);
  std::optional<Failure> movePaletteColor(int from, int to);
  std::optional<Failure> importPalette(const std::vector<std::string>& colors,
                                       const Json& names = nullptr);
  std::optional<Failure> setPaletteColorName(int index, const Json& name);
  std::optional<Failure> sortPaletteColors(const std::vector<int>& indices, const std::string& key);
  // The index's pixels over the document's distinct images.
  long long paletteUsage(int index) const;

  // The grid: a colour's cell (null: the tray) and the grid's size.
  std::optional<Failure> placePaletteColor(int index, const Json& cell);
  // Several placements ({index, cell or null} each, in order), all of them or, when one is
  // refused, none.
  std::optional<Failure> placePaletteColors(
      const std::vector<std::pair<int, std::optional<PaletteCell>>>& moves);
  std::optional<Failure> setPaletteGridCols(int cols);
  std::optional<Failure> setPaletteGridRows(const Json& rows);

  // Variants. "variant-<n>", copied from the active variant and made active; not an undo step.
  std::optional<EntityId> addVariant();
  std::optional<Failure> renameVariant(const EntityId& variantId, const std::string& name);
  std::optional<Failure> deleteVariant(const EntityId& variantId);
  // An id naming no variant selects the base palette.
  void setActiveVariant(const std::optional<EntityId>& variantId);
  std::optional<Failure> setVariantColor(const EntityId& variantId, int index, const Json& color);
  // The slot as it is seen (through the active variant). Live calls preview in place; the
  // final call is one undo step, and the current and background colours follow the slot.
  std::optional<Failure> setSlotColor(int index, const std::string& color, bool live = false);
  void cancelSlotEdit();
  // An Okhsl shift of the target's colours in the variant; live calls always shift from the
  // colours before the drag.
  std::optional<Failure> shiftVariantColors(const EntityId& variantId, const Json& target,
                                            double dh, double ds, double dl, bool live = false);
  void cancelVariantShift();

  // Ramps. "ramp-<n>", made the active ramp; not an undo step.
  std::optional<EntityId> addRamp(const std::vector<int>& indices);
  std::optional<Failure> renameRamp(const EntityId& rampId, const std::string& name);
  std::optional<Failure> setRampCycle(const EntityId& rampId, const Json& cycle);
  void deleteRamp(const EntityId& rampId);
  // Adds the colours the palette lacks; with makeRamp, a ramp of the colours' indices when
  // there are at least 2.
  GeneratedRamp generatePaletteRamp(const std::vector<std::string>& colors, bool makeRamp);

 private:
  Document& doc() const;
  // The current and background colours that showed the slot take its new colour.
  void followSlot(int index, bool current, bool background);

  ActionHost& host_;
  LivePreviews& previews_;
};

}  // namespace zek

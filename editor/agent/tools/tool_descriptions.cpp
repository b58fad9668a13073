/*
 * Holds the texts that tell an agent what a tool does, when to prefer it and what it answers.
 * buildTools() asks for them while making the tool list, which happens once, so they are not put
 * together again for each call. Defaults such as the screenshot scale of 8 are not part of the
 * schemas, so these texts must follow when a method changes. The op, field and tool names in the
 * prose are plain text that the compiler cannot check. Some characters are written as UTF-8 byte
 * escapes and others directly, so the source has to be compiled as UTF-8.
 */
#include "agent/tools/tool_descriptions.hpp"

#include "agent/catalogue/op_catalogue.hpp"

namespace zek {

// Pairs the fields of the describe answer with the op or tool that uses them, such as ramps with
// shadePixels and reference with zek_set_reference. Renaming a field or an op therefore means
// changing this text too.
std::string describeToolDescription() {
  // Absent and null are told apart on purpose: a missing style field means there are no project
  // rules, while a null paletteNames means the colors have no names. An agent that mixes them up
  // would misread the document.
  return "Get the structure of the document open in Zek Editor: "
         "width/height of the canvas; palette and paletteNames \xE2\x80\x94 index-aligned hex "
         "strings with [0]='transparent', the colors you may draw with under the default "
         "reject policy; paletteNames null = unnamed \xE2\x80\x94 aim single colors by name. "
         "layers, frames, deformers \xE2\x80\x94 their ids and names (layers carry visibility, "
         "locks, kind, parent, label, opacity and outline). "
         "links [{layerId, frameIds}] \xE2\x80\x94 frames sharing one image; editing any of "
         "them edits all. "
         "tweens [{id, layerId, from, to, frameIds, kind, easing}] \xE2\x80\x94 derived, "
         "pixel-locked in-betweens; re-pose via setTweenSpan, unlock via bakeTweenSpan. "
         "tags [{id, name, from, to, frameIds, direction, color}] \xE2\x80\x94 named animation "
         "ranges, the time-axis aim. "
         "ramps [{id, name, indices, colors}] \xE2\x80\x94 named color runs, the color-axis "
         "aim for shadePixels (\"1段暗く\" = shadePixels {ramp: id, step:-1}). "
         "selections [{id, name, pixels, bounds}] \xE2\x80\x94 named shapes; aim masked ops "
         "with mask:{saved:name}. "
         "slices [{id, name, x, y, w, h, export}] \xE2\x80\x94 the space-axis aim; export:false "
         "marks a data region such as a hitbox. "
         "brushes [{id, name, w, h}] \xE2\x80\x94 the user's brush library; stamp them via "
         "drawStroke brush:{kind:'pattern', brushId}. "
         "meta {perspective?, baseSize?, role?} \xE2\x80\x94 what the artwork is; absent = not "
         "declared; set with setDocMeta. "
         "layers[].terrain {tile, baseLayerId, baseX, baseY, cols, rows, cells, error?} "
         "\xE2\x80\x94 a layer of painted cells over a 2:3 base block; paint with paintTerrain "
         "in cell coordinates. "
         "tile 'x'|'y'|'both' \xE2\x80\x94 the canvas is a ring on those axes; absent = a plain "
         "bounded canvas. "
         "activeLayerId, activeFrameId \xE2\x80\x94 what the user is looking at. "
         "selection {count, bounds, points} or null \xE2\x80\x94 the user's way of pointing at "
         "pixels; target it with mask:{selection:true}. "
         "activeColor {fg, bg} \xE2\x80\x94 the user's drawing colors (\"この色で\", "
         "\"いま選んでいる色を基準に\"); fg is global across tabs. "
         "reference {name, imageWidth, imageHeight, placed:{x,y,scale,opacity,above,desaturate,"
         "visible}} or null \xE2\x80\x94 the view-only rough laid under the canvas; place it "
         "with zek_set_reference. "
         "style {paths, rules, canon, templates, note?} \xE2\x80\x94 present when ZEKSTYLE.md "
         "files live in the document's folder or its ancestors; they cascade, the nearest file "
         "winning per key; rules must be followed, canon files imitated, templates copied and "
         "never overwritten; no style field = no project rules. "
         "Call this first to aim every other tool. Every tool takes documentId (a tabs[].id "
         "\xE2\x80\x94 tabs carry {id, title, active, path, dirty}) to target a background "
         "document; omitted = the active tab. Open more files with zek_open_document, save with "
         "zek_save_document, write real files next to the .zek with zek_export_file.";
}

std::string applyOpToolDescription() {
  // The literal ends with a blank line and the catalogue follows directly, so opCatalogue() has to
  // open with its own introduction, the sentence about "op" that the test looks for. Taking the
  // ops from there keeps their list in one place.
  return "Apply one operation to the document open in Zek Editor (undoable, applied live to the "
         "user's editor).\n\n" +
         opCatalogue();
}

std::string applyOpsToolDescription() {
  // Points to zek_apply_op for the op shapes, so the long catalogue is not sent twice in one tool
  // list. results[i] belongs to the op at index i: after three ops that each duplicate a frame,
  // results[0] to results[2] carry the three new frameIds.
  return "Apply several ops as ONE transaction: they become a single undo step, and if any op "
         "fails the whole batch is rolled back. Same op shapes as zek_apply_op. Prefer this when "
         "a change needs multiple ops (e.g. add a layer, then draw on it). Each results[i] "
         "carries the same payload a lone zek_apply_op returns \xE2\x80\x94 changed plus any "
         "generated id (frameId / layerId / tagId / sliceId / rampId / tweenId / deformerId) "
         "\xE2\x80\x94 so \"duplicate 3 frames\" in one transaction hands you the 3 new "
         "frameIds to aim the follow-up ops.";
}

std::string readPixelsToolDescription() {
  // The default format is named here because the schema's enum does not mark one. Index 0 as
  // transparent has to agree with palette [0] in the describe text, since an agent reads the two
  // together.
  return "Read exact pixel data (structured, lossless \xE2\x80\x94 unlike a screenshot). Omit "
         "layerId for the composite of visible layers. format 'index' (default) returns palette "
         "indices plus the palette as hex strings (index 0 = transparent; semi-transparent "
         "colors are 8-digit '#rrggbbaa'); 'hex' returns color strings directly. Values are "
         "identity \xE2\x80\x94 a pixel set to '#00000080' reads back as '#00000080', never "
         "blended.";
}

std::string screenshotToolDescription() {
  // At the default scale of 8, a canvas 32 px wide comes back 256 px wide. The message for a wrong
  // scale names the same default, so both texts have to change together.
  return "Render the composite of one frame as a PNG (your \"eyes\"). Nearest-neighbor "
         "upscaled (scale, default 8) so pixels are visible. Use zek_read_pixels when you need "
         "exact values.";
}

std::string exportSpriteSheetToolDescription() {
  // Repeats the allowed values next to their defaults, so it must agree with the enums in
  // buildTools(). wrap is a bare object in the schema, which leaves its kinds and members to this
  // text. By the auto rule 10 cells give ceil(sqrt(10)) = 4 columns and so 3 rows. Spacing lies
  // around the cells as well as between them: 4 columns of 16 px with spacing 2 have 5 gaps, so 64
  // + 10 = 74 px.
  return "Build a sprite sheet (PNG + TexturePacker/Aseprite-dialect JSON) of the document and "
         "return it as base64 for you to write; prefer zek_export_file {kind:'spritesheet'} when "
         "the sheet should simply be written next to the .zek. The result is one JSON text "
         "block: {png: base64, json: {...}, width, height, columns, rows, cells, frames, "
         "skippedSlices}. Write png decoded and json pretty-printed beside it with matching base "
         "names \xE2\x80\x94 json.meta.image already names the PNG. The layout is a uniform grid "
         "in frame order; frames keys are 0-based numbers of the exported set, meta.frameTags "
         "are renumbered to it, and meta.slices holds every slice including export:false "
         "hitboxes. Options: frameIds (default all frames, in document order); layout "
         "'rows'|'hstrip'|'vstrip' (default 'rows'); wrap {kind:'auto'|'columns'|'maxWidth', "
         "columns?, maxWidth?} for rows only (default auto = ceil(sqrt(cells)) columns); spacing "
         "0|1|2 px between and around cells (default 0); scale 1|2|4|8, pixel replication that "
         "never mints a color (default 1); mergeDuplicates (default false) points identical "
         "frames at one cell; listType 'hash'|'array' (default 'hash'); imageFileName (default "
         "'spritesheet.png'). Big sheets are rejected rather than blowing up the response "
         "\xE2\x80\x94 scale down or export fewer frames if that happens.";
}

std::string setReferenceToolDescription() {
  // The closing example follows from fitting the image: 32 / 1024 = 0.03125, shown as 0.03. The
  // literal is split before that number because 0 is a hex digit and would be taken into the \x88
  // escape. The default opacity of 0.5 and the centered placement are also named in the schema's
  // descriptions, so they have to be kept in step.
  return "Place a reference image (an underlay, 下絵) on the user's canvas for them to draw "
         "over \xE2\x80\x94 the agent-native pixel-over loop: you supply a rough (a sketch, a "
         "generated concept, a photo \xE2\x80\x94 any PNG), the human decides the pixels. "
         "View-only: it never enters layers, the palette, exports, or zek_read_pixels; it IS "
         "saved into the .zek file, and shows under the artwork at the given opacity. The user "
         "can move, hide, or remove it in the GUI \xE2\x80\x94 re-read zek_describe (reference "
         "field) before assuming yours is still there. Placement is in canvas pixels: scale = "
         "canvas px per image px; defaults fit the image inside the canvas, centered, at "
         "opacity 0.5. The image is kept at most 2048px on its long side. Pass png:null to "
         "remove the current reference. Remember the canvas is tiny next to your image "
         "\xE2\x80\x94 a 1024px rough on a 32px canvas lands at scale\xE2\x89\x88"
         "0.03.";
}

std::string undoToolDescription() {
  // Says whose change is undone because there is one history for both: an agent that undoes once
  // too often takes back the user's work.
  return "Undo the last change in Zek Editor (yours or the user's).";
}

std::string redoToolDescription() {
  return "Redo the last undone change in Zek Editor.";
}

std::string openDocumentToolDescription() {
  // Since an open file only has its tab focused, a batch can open each path without searching the
  // tabs first. The returned documentId matters because a call without one goes to the active tab,
  // which the user can change between two calls.
  return "Open a .zek file as a new tab (visible to the user \xE2\x80\x94 agent-opened "
         "documents are ordinary tabs) and return its documentId for targeting other tools. If "
         "the file is already open this focuses its tab instead. Batch workflows (\"recolor "
         "every file in this folder\") = open each file, run ops with its documentId, then "
         "zek_save_document. v1 opens .zek only \xE2\x80\x94 .psd/.ase go through the GUI "
         "import flow.";
}

std::string saveDocumentToolDescription() {
  // Gives the reason with each refusal, so that the agent turns to the user and does not simply
  // try again. Neither case can be solved by the agent alone: the unsaved changes are the user's,
  // and a new document has no path yet.
  return "Save a document back to its own .zek file (overwrite). Guard: if the document carried "
         "unsaved USER changes from before this session first touched it, the save is refused "
         "\xE2\x80\x94 ask the user to save or discard first (their un-checkpointed work is not "
         "yours to commit). A document that has never been saved has no path and is also "
         "refused (the user picks where it lives). Returns {path}.";
}

std::string exportFileToolDescription() {
  // States the rules for each kind that the schema leaves open: 'to' is a folder for 'sequence'
  // but a name ending in .png for 'spritesheet'. The autotile sheet has 8 × 6 = 48 cells for 47
  // tiles, which is why the last one is blank. Sequence files count from 1, unlike the frame keys
  // of the sheet JSON, which count from 0, so the first frame is 001 in one and 0 in the other.
  return "Write real export files next to the document's .zek: into its folder, or subfolders "
         "given with '/'; anywhere else is refused \xE2\x80\x94 this boundary is the deal that "
         "lets exports run without confirmation dialogs. The document must have been saved "
         "once. Kinds: 'png' \xE2\x80\x94 one frame (frameId, default the first); 'gif' "
         "\xE2\x80\x94 the animation (frameIds for a subset such as a tag; color cycles are "
         "exported at phase 0); 'sequence' \xE2\x80\x94 one PNG per frame named "
         "{stem}_{tag}_{001}.png (1-based, zero-padded), 'to' is a folder; 'spritesheet' "
         "\xE2\x80\x94 PNG and JSON written to disk, 'to' must end in .png, options via 'sheet', "
         "writeJson:false skips the JSON; 'autotile' \xE2\x80\x94 the 2:3 base block expanded "
         "into the 47-tile blob sheet of 8 columns \xC3\x97 6 rows (the 48th cell blank), copied "
         "in palette indices; source 'document' or a slice id or name; refused with a reason "
         "when the base is not 2:3, its tile size is odd or the slice is off the canvas; "
         "godot:true adds a Godot 4 TileSet .tres, tiled:true a Tiled tileset .tsx, terrainName "
         "defaults to the document stem. Common options: to, frameIds with tagName, scale "
         "1|2|4|8. Returns {written: [absolute paths]}.";
}

}  // namespace zek

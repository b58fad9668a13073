/*
 * Builds the list of tool definitions that agents are shown: a name, a description and a JSON
 * Schema for the arguments. Small helpers make the pieces of a schema, tool() joins them into one
 * definition, and buildTools() appends the definitions in the order the list keeps. agentTools()
 * builds the list on its first call and hands out the same object from then on. The schemas only
 * inform the caller, since callAgentTool passes arguments on without checking them against these.
 */
#include "agent/tools/agent_tools.hpp"

#include <array>
#include <initializer_list>
#include <string_view>

#include "agent/tools/tool_descriptions.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

// Without a description the key is left out, not set to null or to an empty text.
Json stringSchema(const char* description = nullptr) {
  Json s{{"type", "string"}};
  if (description) s["description"] = description;
  return s;
}

// One source for the wording, so the tools that can be aimed at a tab describe it alike. The test
// compares the text in full and has to change with it.
Json documentIdSchema() {
  return stringSchema(
      "Target document: a tab id from zek_describe.tabs. Omit for the active tab (the one the "
      "user is looking at)");
}

// Also serves for plain objects such as wrap, whose inner members are then told only in prose.
Json typed(const char* type, const char* description = nullptr) {
  Json s{{"type", type}};
  if (description) s["description"] = description;
  return s;
}

// The type and the values are not compared with each other here, so the caller must pass values
// that fit, such as "integer" with 1, 2, 4 and 8.
Json oneOf(const char* type, Json values, const char* description = nullptr) {
  Json s{{"type", type}, {"enum", std::move(values)}};
  if (description) s["description"] = description;
  return s;
}

// itemType is the type of the elements: arrayOf("string") gives {type: "array", items: {type:
// "string"}}.
Json arrayOf(const char* itemType, const char* description = nullptr) {
  Json s{{"type", "array"}, {"items", {{"type", itemType}}}};
  if (description) s["description"] = description;
  return s;
}

// The keys in required have to be keys of properties as well, and nothing here checks that.
Json tool(const char* name, std::string description, Json properties,
          std::initializer_list<const char*> required = {}) {
  Json schema{{"type", "object"}, {"properties", std::move(properties)}};
  // With nothing required the key stays out, as for zek_describe. The test expects it to be
  // absent, not an empty array.
  if (required.size() > 0) {
    schema["required"] = Json::array();
    for (const char* key : required) schema["required"].push_back(key);
  }
  return Json{{"name", name}, {"description", std::move(description)}, {"inputSchema", schema}};
}

Json buildTools() {
  // These two lists are shared by zek_export_spritesheet and zek_export_file, so both tools offer
  // the same steps.
  const Json scales = Json::array({1, 2, 4, 8});
  const Json spacings = Json::array({0, 1, 2});
  Json list = Json::array();
  list.push_back(
      tool("zek_describe", describeToolDescription(), {{"documentId", documentIdSchema()}}));
  // The schema says only that op is an object. The shapes of the ops are in the description, which
  // ends with the op catalogue.
  list.push_back(tool("zek_apply_op", applyOpToolDescription(),
                      {{"op", typed("object",
                                    "One Op object, see the catalog in the tool "
                                    "description")},
                       {"documentId", documentIdSchema()}},
                      {"op"}));
  list.push_back(
      tool("zek_apply_ops", applyOpsToolDescription(),
           {{"ops", arrayOf("object", "Ops applied in order")}, {"documentId", documentIdSchema()}},
           {"ops"}));
  list.push_back(tool("zek_read_pixels", readPixelsToolDescription(),
                      {{"layerId", stringSchema()},
                       {"frameId", stringSchema()},
                       {"format", oneOf("string", Json::array({"index", "hex"}))},
                       {"documentId", documentIdSchema()}}));
  // A range takes the place of the scales list, so any whole number from 1 to 32 fits, 3 included.
  list.push_back(tool("zek_screenshot", screenshotToolDescription(),
                      {{"frameId", stringSchema()},
                       {"scale", {{"type", "integer"}, {"minimum", 1}, {"maximum", 32}}},
                       {"documentId", documentIdSchema()}}));
  list.push_back(tool("zek_export_spritesheet", exportSpriteSheetToolDescription(),
                      {{"frameIds", arrayOf("string")},
                       {"layout", oneOf("string", Json::array({"rows", "hstrip", "vstrip"}))},
                       {"wrap", typed("object")},
                       {"spacing", oneOf("integer", spacings)},
                       {"scale", oneOf("integer", scales)},
                       {"mergeDuplicates", typed("boolean")},
                       {"listType", oneOf("string", Json::array({"hash", "array"}))},
                       {"imageFileName", stringSchema()},
                       {"documentId", documentIdSchema()}}));
  // png is required but may be null, so the schema keeps a forgotten png apart from a request to
  // remove the image. The opacity text is split after \x93 because a hex escape takes in all hex
  // digits that follow it, and the 1 would become part of it.
  list.push_back(tool(
      "zek_set_reference", setReferenceToolDescription(),
      {{"png",
        {{"type", Json::array({"string", "null"})},
         {"description", "Base64 PNG (no data: prefix), or null to remove the current reference"}}},
       {"name", stringSchema("Label shown in the GUI (default \"reference\")")},
       {"x", typed("number", "Left edge in canvas px (default: centered)")},
       {"y", typed("number", "Top edge in canvas px (default: centered)")},
       {"scale", typed("number", "Canvas px per image px (default: fit inside the canvas)")},
       {"opacity", typed("number",
                         "0.05\xE2\x80\x93"
                         "1 (default 0.5)")},
       {"above", typed("boolean",
                       "Show above the artwork instead of under it (to check lines "
                       "through it)")},
       {"desaturate", typed("boolean",
                            "Show desaturated \xE2\x80\x94 keeps the rough from being "
                            "mistaken for placed colors")}},
      {"png"}));
  list.push_back(tool("zek_undo", undoToolDescription(), {{"documentId", documentIdSchema()}}));
  list.push_back(tool("zek_redo", redoToolDescription(), {{"documentId", documentIdSchema()}}));
  // Takes no documentId: the path picks the document, and the answer gives the id for later calls.
  list.push_back(tool("zek_open_document", openDocumentToolDescription(),
                      {{"path", stringSchema("Absolute path to a .zek file")}}, {"path"}));
  list.push_back(tool("zek_save_document", saveDocumentToolDescription(),
                      {{"documentId", documentIdSchema()}}));
  // Only kind is required. Members that belong to certain kinds say so in their descriptions, but
  // the schema does not tie them together, so godot with kind "png" still fits it.
  list.push_back(tool(
      "zek_export_file", exportFileToolDescription(),
      {{"kind",
        oneOf("string", Json::array({"png", "gif", "sequence", "spritesheet", "autotile"}))},
       {"to", stringSchema("Relative to the .zek's folder. File name for png/gif/spritesheet/"
                           "autotile; folder for sequence")},
       {"frameId", stringSchema("png/autotile only: which frame (default the document's first)")},
       {"frameIds", arrayOf("string",
                            "gif/sequence/spritesheet: subset in order (e.g. a "
                            "tag\xE2\x80\x99s frameIds)")},
       {"tagName", stringSchema("Names the subset in generated filenames")},
       {"scale", oneOf("integer", scales)},
       {"sheet", typed("object",
                       "spritesheet only: layout/wrap/spacing/mergeDuplicates/listType "
                       "(same shapes as zek_export_spritesheet)")},
       {"source", stringSchema("autotile only: 'document' (default) or the id (or name) of the "
                               "slice holding the 2:3 base block")},
       {"spacing",
        oneOf("integer", spacings, "autotile only: transparent gap between and around tiles")},
       {"writeJson", typed("boolean", "spritesheet/autotile only: default true")},
       {"godot", typed("boolean",
                       "autotile only: also write a Godot 4 TileSet .tres beside the "
                       "PNG (terrain set + peering bits wired)")},
       {"tiled", typed("boolean",
                       "autotile only: also write a Tiled external tileset .tsx "
                       "beside the PNG (mixed wangset wired)")},
       {"terrainName", stringSchema("autotile+godot only: terrain name in the .tres (default: "
                                    "document stem)")},
       {"documentId", documentIdSchema()}},
      {"kind"}));
  return list;
}

}  // namespace

const Json& agentTools() {
  // A local static is built once, even when several threads make the first call together, and the
  // returned reference stays valid until the program ends.
  static const Json tools = buildTools();
  return tools;
}

}  // namespace zek

#pragma once
#include <QScrollArea>

// Every panel the hookup holds, complete (its pointers to them are guarded).
#include "panels/dock/dock.hpp"
#include "panels/dock/dock_rules.hpp"
#include "panels/dock/side_lists.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "panels/palette/palette_panel.hpp"
#include "panels/props/properties_panel.hpp"
#include "panels/rail/tool_rail.hpp"
#include "ui/strings/string_table.hpp"

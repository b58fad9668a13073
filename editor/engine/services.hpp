#pragma once
// Every service group of the engine.
#include "engine/color_services.hpp"
#include "engine/controller_services.hpp"
#include "engine/document_services.hpp"
#include "engine/export_services.hpp"
#include "engine/file_services.hpp"
#include "engine/op_services.hpp"
#include "engine/view_services.hpp"

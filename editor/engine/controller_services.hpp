#pragma once
// The editor controller: the one editing interface of the shell and the panels.
//
//   EditorController, ControllerSetup        controller/editor_controller.hpp
//   ActionResult                             controller/state/action_result.hpp
//   EditFeedback, InkFeedbackCode            controller/seams/edit_feedback.hpp
//   AgentContext, AgentListener              controller/seams/agent_context.hpp
//   DocumentView                             controller/view/ (the view snapshot)
#include "controller/editor_controller.hpp"
#include "controller/seams/agent_context.hpp"
#include "controller/seams/edit_feedback.hpp"
#include "controller/state/action_result.hpp"

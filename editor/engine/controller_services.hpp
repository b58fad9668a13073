#pragma once
// The editor controller: the one editing interface of the shell and the panels.
//
//   EditorController, ControllerSetup        controller/editor_controller.hpp
//   DocumentView (the view snapshot)         controller/view/document_view.hpp
//   ActionResult                             controller/state/action_result.hpp
//   EditFeedback, InkFeedbackCode            controller/seams/edit_feedback.hpp
#include "controller/editor_controller.hpp"
#include "controller/seams/edit_feedback.hpp"
#include "controller/state/action_result.hpp"
#include "controller/view/document_view.hpp"

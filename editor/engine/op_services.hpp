#pragma once
// The edit-operation language: single ops, transactions, pixel reads and the summary for agents.
//
//   Op, OpResult                             ops/op_result.hpp
//   applyOp, applyOps                        ops/apply_op.hpp
//   readPixels, describeDocument             ops/describe.hpp
#include "ops/apply_op.hpp"
#include "ops/describe.hpp"
#include "ops/op_result.hpp"

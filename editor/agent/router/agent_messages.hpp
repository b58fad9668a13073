#pragma once
// The agent router's own messages; every other failure keeps the text of whoever made it.
#include <initializer_list>
#include <string>

namespace zek {

enum class AgentMessage {
  UnknownMethod,
  TargetingUnavailable,
  UnknownDocumentId,
  BackgroundSelectionMask,
  NoGuiSelection,
  UnknownBrushId,
  OpsNotArray,
  NoOpResult,
  TransactionFailed,
  TransactionTooLarge,
  UnknownFrame,
  FileAccessUnavailable,
  ReferenceUnavailable,
  ScreenshotUnavailable,
  SpriteSheetUnavailable,
  UnknownTool,
  // The document host and its export-path guard.
  HostUnknownDocumentId,
  OpenNotZek,
  SaveNoPath,
  SaveUserChanges,
  SaveUserBusy,
  SaveFailed,
  SaveFailedBecause,
  ExportNoPath,
  UnknownKind,
  BadScale,
  FrameIdsNotList,
  SheetNotPng,
  NoFrames,
  AutotileNotPng,
  BadSpacing,
  TargetNotText,
  TargetNul,
  TargetControl,
  TargetBackslash,
  TargetAbsolute,
  TargetNotPlain,
  // Requests larger than the router takes, and wrong-type targets.
  TooManyOps,
  DocumentIdType,
  TextTooLong,
  ScreenshotScale,
  SheetParamType,
};

// The message with each "{}" replaced by the next argument.
std::string agentMessage(AgentMessage id, std::initializer_list<std::string> args = {});

}  // namespace zek

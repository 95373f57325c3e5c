// The skinned frame's message handling, split by concern: the pre- and
// post-processors of CExtNcFrameImpl hand each message to one of these.
// Each Pre* function answers true when it consumed the message (its result
// then in *pResult).
#pragma once
#include "ExtNcFrameImpl.h"

namespace NcFrameMessages {

// ---- shared helpers (besides the frame's own RepaintFrame,
// InvalidateBridge, InvalidateBridgeHotArea, CaptionButtonFromPoint and
// UpdateCaptionButtonTip) ----
// The joined bridge's window, or null without a bridge or a live window.
HWND GetBridgeHwnd(CExtNcFrameImpl& frame);
// Whether the bridge takes the caption into its own window.
bool IsBridgeCaption(CExtNcFrameImpl& frame);
// The host's own default procedure (the framework window's, else the
// system's).
LRESULT CallHostDefault(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Whether the host is a framework MDI child frame.
bool IsMdiChildFrame(HWND hWnd);
// Whether the composition margins are all zero.
bool AreDwmMarginsEmpty(CExtNcFrameImpl& frame);
// Sets or clears style bits of the host without a frame change.
void ModifyHostStyle(HWND hWnd, LONG_PTR nRemove, LONG_PTR nAdd);
// Cursor position relative to the window's top-left corner, and in screen
// coordinates; (-32767, -32767) for both when it cannot be read.
bool GetCursorPositions(HWND hWnd, POINT& ptWindow, POINT& ptScreen);

// ---- caption buttons ----
bool PreNcMouseMove(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam);
bool PreMouseMove(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam);
bool PreNcLButtonDown(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam);
bool PreLButtonDown(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam);
bool PreLButtonUp(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam);

// ---- non-client size and hit testing ----
bool PreNcCalcSize(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam);
bool PreNcHitTest(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam);

// ---- own move and size loops (consume the button-down with 0) ----
void RunMoveLoop(CExtNcFrameImpl& frame, LPARAM lParam);
void RunSizeLoop(CExtNcFrameImpl& frame, UINT nHitTest, LPARAM lParam);

// ---- system commands ----
bool PreSysCommand(CExtNcFrameImpl& frame, LRESULT* pResult, WPARAM wParam, LPARAM lParam);
void PostSysCommand(CExtNcFrameImpl& frame, WPARAM wParam, LPARAM lParam);

} // namespace NcFrameMessages

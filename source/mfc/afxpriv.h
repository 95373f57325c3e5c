// The framework's docking internals the toolkit builds on: dock bars, dock
// contexts and floating frames, plus the private messages.
#pragma once
#include "afxext.h"
#include "AfxDockBar.h"
#include "AfxMiniFrame.h"

// The customize dialog's command list without flicker (painted through an
// off-screen copy, background never erased) and with skinned scroll bars in
// its non-client area, as the quick access toolbar page shows its lists.
#pragma once
#include "ExtCustomizeCommandListBox.h"
#include "ExtNCSB.h"
#include "ExtWFF.h"

typedef CExtNCSB<CExtWFF<CExtCustomizeCommandListBox, 1, 1, 1>> CExtCustomizeCommandListBoxNCSB;

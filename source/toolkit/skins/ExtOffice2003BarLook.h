// How a toolbar stands toward the Office 2003 bar look: the options that ask
// for it and the kinds of bars that never get the rounded band.
#pragma once
#include <afxwin.h>

class CExtToolControlBar;

namespace office2003 {

// A toolbar that asks for the bar look outside a dock bar, or in an
// ordinary window.
bool AsksForBarLook(const CExtToolControlBar& bar);

// The menu bar and panel bars: the background behind them, never a band.
bool IsMenuOrPanelBar(CExtToolControlBar& bar);

// Whether the toolbar shows the Office look at all: docked in a dock bar,
// asked for, or standing on its own outside a docking frame.
bool ShowsOfficeLook(CExtToolControlBar& bar);

// Rounded corners of toolbars and their chevron tabs: on Windows 95, 98
// and Me radii of 1 to nGrowUpTo grow by 3, so that the coarser round
// regions there still look round.
CSize GrownCornerRadii(CSize sizeRadius, int nGrowUpTo);

}  // namespace office2003

// Whether an entry of a dock bar's bar array is a bar: neither a row end
// (null) nor the placeholder id of a bar away from its place.
#pragma once
#include "AfxDockBar.h"

inline bool IsBarEntry(void* pEntry) { return pEntry != NULL && !CDockBar::IsPlaceHolder(pEntry); }

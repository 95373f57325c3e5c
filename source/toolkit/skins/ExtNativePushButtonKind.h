// What a push button is to the native skin, which picks its theme parts
// (and its menu-bar text colour) by it: a button of the menu bar, a
// toolbar-like button (a toolbar's or a popup menu's scroll button) or a
// plain button (dialogs, the date picker, the tool box, anything else).
#pragma once
#include "ExtBarButton.h"
#include "ExtBarSliderButton.h"
#include "ExtMenuControlBar.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"

enum class ExtNativeButtonKind { plain, toolbar, menuBar };

inline ExtNativeButtonKind ExtNativeButtonKindOf(const CExtPaintManager::PushButtonPaintData& data)
{
    CObject* pHelper = data.m_pHelper;
    if (pHelper == NULL)
        return ExtNativeButtonKind::plain;
    // A slider's own parts (LPARAM 7) are plain buttons.
    if (pHelper->IsKindOf(RUNTIME_CLASS(CExtBarButton)) &&
        !(pHelper->IsKindOf(RUNTIME_CLASS(CExtBarSliderButton)) && data.m_lParam == 7)) {
        CExtToolControlBar* pBar = static_cast<CExtBarButton*>(pHelper)->GetBar();
        if (pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)))
            return ExtNativeButtonKind::menuBar;
        return ExtNativeButtonKind::toolbar;
    }
    if (pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
        return ExtNativeButtonKind::toolbar;
    return ExtNativeButtonKind::plain;
}

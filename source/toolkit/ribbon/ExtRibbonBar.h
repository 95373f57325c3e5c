// The ribbon bar: tabs, quick access buttons, the file button and the
// frame caption around the selected page's groups.
#pragma once
#include "ExtRibbonPage.h"

class CExtRibbonBar : public CExtRibbonPage {
    DECLARE_DYNAMIC(CExtRibbonBar)
public:
    enum : DWORD { barFlagGroupCaptions = 0x02, barFlagPagePopupOnMinimized = 0x04 };

    CExtRibbonBar() {}
    bool AreGroupCaptionsShown() const { return (m_dwRibbonBarFlags & barFlagGroupCaptions) != 0; }
    // The width the extended (Office 2010) layout adds at the right.
    virtual int GetExtendedLayoutExtraWidth() { return 0; }
    // Whether the frame's caption-integration object reports itself active;
    // never in the base.
    virtual bool IsCaptionIntegrationActive() { return false; }
    // Drawn in the frame's caption: no dock bar and caption integration on.
    bool IsDrawnInFrameCaption() { return m_pDockBar == NULL && IsCaptionIntegrationActive(); }

    // A minimized ribbon shows a tab's page in a popup when its tab is
    // clicked (set at first).
    virtual bool IsPagePopupOnMinimized() const { return (m_dwRibbonBarFlags & barFlagPagePopupOnMinimized) != 0; }
    virtual bool SetPagePopupOnMinimized(bool bOn)
    {
        const bool bOld = IsPagePopupOnMinimized();
        m_dwRibbonBarFlags = bOn ? (m_dwRibbonBarFlags | barFlagPagePopupOnMinimized)
                                 : (m_dwRibbonBarFlags & ~(DWORD)barFlagPagePopupOnMinimized);
        return bOld;
    }
    // Opens the page of a tab of the minimized ribbon as a popup; none opens
    // until the bar has its page popup.
    virtual bool ShowPagePopup(CExtBarButton* pTabButton, bool bFromKeyboard)
    {
        (void)pTabButton;
        (void)bFromKeyboard;
        return false;
    }

    DWORD m_dwRibbonBarFlags = barFlagGroupCaptions | barFlagPagePopupOnMinimized;
};

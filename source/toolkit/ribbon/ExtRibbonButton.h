// The buttons of a ribbon page, as far as painting asks them now. The
// ribbon issue gives them their node, layout and drawing.
#pragma once
#include "ExtBarButton.h"

class CExtRibbonPage;

class CExtRibbonButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButton)
public:
    // The size kind of the button's current layout.
    enum : int { sizeKindLarge = 2 };

    CExtRibbonButton() {}
    // Always painted as a ribbon button.
    bool IsPaintedAsRibbonButton() override { return true; }
    // 2: the large layout with the icon above the text.
    virtual int GetRibbonSizeKind() { return 0; }
    // The margins around the icon of a large button.
    virtual void GetRibbonIconMargins(RECT& rcMargins) { ::SetRectEmpty(&rcMargins); }
    // The ribbon page hosting the button, or null.
    CExtRibbonPage* GetRibbonPage();
};

// A group of ribbon buttons; collapsed it shows as one button with the
// group's caption.
class CExtRibbonButtonGroup : public CExtRibbonButton {
    DECLARE_DYNCREATE(CExtRibbonButtonGroup)
public:
    enum : DWORD { groupFlagCollapsed = 0x01 };

    CExtRibbonButtonGroup() {}
    // Collapsed: flag bit 0 set, or the group sits in the quick-access
    // collection.
    virtual bool IsCollapsed();
    // Where the expanded group's caption text goes; empty when not laid out.
    virtual CRect GetCaptionRect() { return m_rcCaption; }

    DWORD m_dwGroupFlags = 0;
    CRect m_rcCaption = CRect(0, 0, 0, 0);
};

// A group whose small buttons sit side by side as one tool strip.
class CExtRibbonButtonToolGroup : public CExtRibbonButtonGroup {
    DECLARE_DYNCREATE(CExtRibbonButtonToolGroup)
public:
    CExtRibbonButtonToolGroup() {}
};

// A tab of the ribbon's tab band; its look follows the selected page of
// the node tree, never the checked style.
class CExtRibbonButtonTabPage : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButtonTabPage)
public:
    CExtRibbonButtonTabPage(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);
};

// The small button in a group's caption that opens the group's dialog.
class CExtRibbonButtonDialogLauncher : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButtonDialogLauncher)
public:
    CExtRibbonButtonDialogLauncher(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);
};

// A ribbon button that shows a gallery.
#include "ExtRibbonGalleryButton.h"

// The ribbon bar's file button at its left end; its top may reach into the
// frame's caption.
class CExtRibbonButtonFile : public CExtRibbonButtonGallery {
    DECLARE_DYNCREATE(CExtRibbonButtonFile)
public:
    CExtRibbonButtonFile() {}
};

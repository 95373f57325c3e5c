// The groups of a ribbon page: a group of ribbon buttons with its caption
// and launcher, collapsing to one button; and the tool group, whose small
// buttons sit side by side as one tool strip.
#pragma once
#include "ExtRibbonButton.h"

// A group of ribbon buttons; collapsed it shows as one button with the
// group's caption.
class CExtRibbonButtonGroup : public CExtRibbonButton {
    DECLARE_DYNCREATE(CExtRibbonButtonGroup)
public:
    enum : DWORD { groupFlagCollapsed = 0x01 };

    CExtRibbonButtonGroup() {}
    // The group's frame and caption, or its collapsed button, by the paint
    // manager; then its children.
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    // Never disabled by command-UI updates.
    void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex) override;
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

// The page container: stacked pages, each with a caption bar that expands or
// collapses it. Its window code comes later; for now it carries what the
// paint manager reads while painting its captions, borders and scroll
// indicator.
#pragma once
#include <afxwin.h>

#include "ExtCmdIcon.h"

class PaintGlyph;

class CExtPageContainerWnd : public CWnd {
    DECLARE_DYNAMIC(CExtPageContainerWnd)
public:
    static UINT g_nMsgQueryCancelResetDragCursor;

    // Container style bits.
    enum : DWORD {
        pcsHorizontal = 0x00000001, // pages side by side, captions stand vertically
        pcsPageBorders = 0x00000020,
        pcsFlatCaptions = 0x00000200,
        pcsExpandGlyphs = 0x00001000,
        pcsCenteredText = 0x00002000,
        pcsTextOtherWay = 0x00010000, // rotated caption text reads top to bottom
    };

    // One page and its caption.
    struct PAGE_ITEM_INFO {
        enum : BYTE { pageExpanded = 0x01, pageHot = 0x04, pagePressed = 0x08 };

        HWND m_hWndPage = NULL;
        BYTE m_nFlags = 0;
        CExtCmdIcon m_icon;
        CString m_strText;
        HFONT m_hFont = NULL; // null: the paint manager's default font
        HFONT m_hFontRotated = NULL;
        int m_nTextExtent = 0; // measured caption text length along the caption
        int m_nTextHeight = 0;

        HWND GetSafeHwnd() const { return m_hWndPage; }
        bool IsEnabled() const { return m_hWndPage != NULL && ::IsWindowEnabled(m_hWndPage); }
        bool IsExpanded() const { return (m_nFlags & pageExpanded) != 0; }
        bool IsHot() const { return (m_nFlags & pageHot) != 0; }
        bool IsPressed() const { return (m_nFlags & pagePressed) != 0; }
        CExtCmdIcon& GetIcon() { return m_icon; }
        const CExtCmdIcon& GetIcon() const { return m_icon; }
        LPCTSTR GetText() const { return m_strText; }
        HFONT GetFont(bool bRotated) const { return bRotated ? m_hFontRotated : m_hFont; }
    };

    DWORD m_dwContainerStyle = 0;

    virtual DWORD GetContainerStyle() const { return m_dwContainerStyle; }
    // The glyph shown in a page's caption for its expanded state; none here.
    virtual const PaintGlyph* OnQueryItemExpandStateGlyph(const PAGE_ITEM_INFO* pPage, bool bExpanded) const
    {
        (void)pPage;
        (void)bExpanded;
        return NULL;
    }
};

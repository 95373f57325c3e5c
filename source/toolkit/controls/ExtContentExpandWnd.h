// A small top-level popup that a control lays over one of its items: it
// shows a clipped item whole (the owner paints the item into it), with red
// decorations around it if asked, or, without content, a red insertion
// marker during drag and drop. It never takes the activation, can hold the
// mouse capture and hand mouse messages to its owner, and can pass OLE drag
// and drop on to the owner's drop target. The owner keeps one object and
// shows and hides it.
#pragma once
#include <afxwin.h>

#include "ExtMouseCaptureSink.h"
#include "ExtPmBridge.h"

class COleDropTarget;
class CExtRedirectOleDropTarget;

class CExtContentExpandWnd : public CWnd, public CExtMouseCaptureSink, public CExtPmBridge {
    DECLARE_DYNCREATE(CExtContentExpandWnd)
public:
    // Behaviour flags.
    enum : DWORD {
        // Mouse messages handed to the owner.
        flagForwardLButtonDown = 0x1,
        flagForwardMButtonDown = 0x2,
        flagForwardRButtonDown = 0x4,
        flagForwardWheel = 0x8,
        flagForwardMouseMove = 0x10,
        flagTransparent = 0x20, // created with WS_EX_TRANSPARENT
        flagContent = 0x40, // the owner paints the item; otherwise a marker
        flagDots = 0x80, // dots along the content's edges, or a dotted marker
        flagCornersOrArrows = 0x100, // corner marks around content, or arrow heads
        flagInvalidateOwnerOnHide = 0x400,
        flagKeepScreenPixels = 0x800, // painting starts from the current pixels
        flagContentHole = 0x1000, // only the decorations show
        flagNoCapture = 0x2000,
        flagForwardLButtonUp = 0x4000,
        flagForwardMButtonUp = 0x8000,
        flagForwardRButtonUp = 0x10000,
        flagForwardLButtonDblClk = 0x20000,
        flagForwardMButtonDblClk = 0x40000,
        flagForwardRButtonDblClk = 0x80000,
        flagReturnOwnerResult = 0x100000,
        flagStayAfterForwarding = 0x200000,
        flagDefaultAfterForwarding = 0x400000,
        flagMouseActivateValue = 0x800000, // WM_MOUSEACTIVATE answers bits 24-26
        flagsDefault = 0x4F,
    };

    // The window class, registered once per process.
    static const wchar_t* const kWindowClassName;
    // Sent to the owner with the address of this request as wParam and 0 as
    // lParam; non-zero means the owner painted its item.
    static UINT g_nMsgPaintItemContent;
    struct PAINT_ITEM_CONTENT_DATA {
        CDC* m_pDC; // the popup's off-screen DC
        CRect m_rcExpandedItem; // the item in the popup's client coordinates
    };

    CExtContentExpandWnd();
    ~CExtContentExpandWnd() override;

    HFONT m_hFont = NULL; // not owned
    bool m_bCreating = false;
    bool m_bVerticalMarker = false;
    CRect m_rcWindow; // screen coordinates; the whole client area
    CRect m_rcContent; // client coordinates
    CWnd* m_pOwner = NULL; // null while hidden
    DWORD m_dwFlags = flagsDefault;
    CRgn m_rgnDecoration, m_rgnWindow, m_rgnContent;
    CBrush m_brushDecoration;
    CExtRedirectOleDropTarget* m_pDropTarget = NULL;

    // Shows the popup over an item (owner client coordinates); with a drop
    // target, drag and drop over the popup goes to it with pTargetWnd as the
    // window (the popup when null). False when the class or the window
    // cannot be made.
    bool ShowExpanded(const CRect& rcItem, CWnd* pOwner, DWORD dwFlags = flagsDefault,
                      COleDropTarget* pDropTarget = NULL, CWnd* pTargetWnd = NULL);
    // Hides and resets; nothing to do when hidden.
    void HideExpanded();

    static bool RegisterWindowClass();

    HWND GetBridgeWindow() const override { return m_hWnd; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Works out the window rectangle, the content rectangle and the regions
    // from the item rectangle in screen coordinates.
    void ComputeGeometry(const CRect& rcItemScreen);
    void ComputeContentGeometry();
    void ComputeMarkerGeometry();
    // Adds a glyph's shape at a client point to the decoration region.
    void AddGlyphShape(int nGlyph, int x, int y);
    // Adds a dot of 4 x 4 pixels centred on a client point.
    void AddDot(int x, int y);
    // Applies a copy of the window region; false when that fails.
    bool ApplyWindowRegion();
    void OnPaint();
    // Hands a mouse message to the owner by the flags; true when the message
    // is done with, its result in lResult.
    bool ForwardMouseMessage(UINT message, WPARAM wParam, LRESULT& lResult);
    // Revokes the drop-target redirection and lets go of this window's
    // reference; OLE keeps the object while a drag still uses it.
    void ReleaseDropTarget();

    // The owner's handle, checked before the owner is used.
    HWND m_hWndOwner = NULL;
};

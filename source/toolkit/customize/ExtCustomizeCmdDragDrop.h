// Command drag and drop in customize mode. A command travels through real
// OLE drag and drop under a clipboard format private to one customized
// window of one thread; the payload is two raw values (the drag source's
// initial node and the dragged node) that a target never follows unless
// they are exactly those of the drag its own site is running.
#pragma once
#include <afxole.h>
#include "ExtCustomizeSite.h"

// The name of a site's command-drag format for the given toolkit version,
// process, thread and customized window ("Dara-VUD-Command-208-…").
CString ExtCustomizeCommandFormatName(DWORD dwVersion, DWORD dwProcessId, DWORD dwThreadId, HWND hWnd);
// Registers the format of the calling process and thread for the window;
// 0 when registration fails.
CLIPFORMAT ExtCustomizeRegisterCommandFormat(HWND hWnd);

// The payload is exactly two 8-byte values.
enum : UINT { kExtCustomizeDragPayloadSize = 16 };
// Offers the payload in the data source under the format; false when out
// of memory or without a format.
bool ExtCustomizeCacheDragData(COleDataSource& dataSource, CLIPFORMAT cfFormat,
                               const CExtCustomizeSite::DragData_t& dragData);
// Reads the two values as numbers, nothing dereferenced; false when the data
// object does not offer the format or its data is not exactly 16 bytes.
bool ExtCustomizeReadDragValues(COleDataObject* pDataObject, CLIPFORMAT cfFormat, ULONGLONG& nInitial,
                                ULONGLONG& nDragged);

// The drop target the site registers on a window that takes dragged
// commands: it hands the window's interface only a payload that names the
// site's running drag. No exception leaves it.
class CExtCustomizeSite::CCmdDropTarget : public COleDropTarget {
public:
    CCmdDropTarget(ICustomizeDropTarget* pCustomizeTarget, CExtCustomizeSite* pSite);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    ICustomizeDropTarget* GetCustomizeDropTarget() const { return m_pCustomizeTarget; }
    CExtCustomizeSite* GetSite() const { return m_pSite; }

    // The site's running drag when the data object carries exactly its two
    // values; false (and an empty payload) otherwise.
    bool ReadPayload(COleDataObject* pDataObject, DragData_t& dragData) const;

protected:
    DROPEFFECT EnterOrOver(bool bEnter, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);

    ICustomizeDropTarget* m_pCustomizeTarget;
    CExtCustomizeSite* m_pSite;
};

// The drop source of a command drag: the toolkit's copy, move and no-drop
// cursors as feedback, the last effect shown and whether Escape ended it.
class CExtCustomizeSite::CCmdDropSource : public COleDropSource {
public:
    enum : UINT { idCursorCopy = 30209, idCursorMove = 30211, idCursorNone = 30212 };

    CCmdDropSource(ICustomizeDropSource* pCustomizeSource, CExtCustomizeSite* pSite);
    ~CCmdDropSource() override;

    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;

    ICustomizeDropSource* GetCustomizeDropSource() const { return m_pCustomizeSource; }
    // The effect of the last feedback (0 before any).
    DROPEFFECT GetLastFeedbackEffect() const { return m_dropEffectLast; }
    bool IsCanceledByEscape() const { return m_bCanceledByEscape; }
    // The cursor shown for an effect; null when it could not be loaded.
    HCURSOR GetFeedbackCursor(DROPEFFECT dropEffect) const;

protected:
    ICustomizeDropSource* m_pCustomizeSource;
    CExtCustomizeSite* m_pSite;
    HCURSOR m_hCursorCopy;
    HCURSOR m_hCursorMove;
    HCURSOR m_hCursorNone;
    DROPEFFECT m_dropEffectLast = DROPEFFECT_NONE;
    bool m_bCanceledByEscape = false;
};

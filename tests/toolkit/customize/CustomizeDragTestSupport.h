// Pieces of the command drag tests: a site whose running drag the test
// sets (the site's own drag start is not used), a window that takes
// dragged commands and records what reaches it, a window commands are
// dragged from, and raw data objects of any content.
#pragma once
#include <afxole.h>
#include "ExtCustomizeCmdDragDrop.h"
#include "ExtCustomizeCmdTreeNode.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace customizetest {

class CDragSite : public CExtCustomizeSite {
public:
    // The format of the window's command drags, as the site registers it.
    void UseFormatOf(HWND hWnd) { m_cfCommand = ExtCustomizeRegisterCommandFormat(hWnd); }
    CLIPFORMAT GetFormat() const { return m_cfCommand; }
    void BeginDrag(ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                   CExtCustomizeCmdTreeNode* pNodeDragged)
    {
        m_pDragSource = pSource;
        m_pDragNodeInitial = pNodeInitial;
        m_pDraggedNode = pNodeDragged;
    }
    void EndDrag() { BeginDrag(NULL, NULL, NULL); }
};

// What a target window is told; answers are set per case.
class CRecordingTarget : public CWnd, public CExtCustomizeSite::ICustomizeDropTarget {
public:
    enum class Throw { nothing, framework, standard };
    std::vector<std::string> events;
    CExtCustomizeSite::DragData_t dataLast;
    DWORD dwKeyStateLast = 0;
    int nDropEffectLast = -1;
    int nAnswer = 2;
    bool bDropAnswer = true;
    Throw throwIn = Throw::nothing;

    int OnCmdDragEnter(const CExtCustomizeSite::DragData_t& data, CPoint point, DWORD dwKeyState) override
    {
        return Record("enter", data, dwKeyState);
    }
    int OnCmdDragOver(const CExtCustomizeSite::DragData_t& data, CPoint point, DWORD dwKeyState) override
    {
        if (events.empty() || events.back() != "over")
            events.push_back("over");
        return Record(NULL, data, dwKeyState);
    }
    void OnCmdDragLeave() override
    {
        events.push_back("leave");
        MaybeThrow();
    }
    bool OnCmdDrop(const CExtCustomizeSite::DragData_t& data, CPoint point, int nDropEffect) override
    {
        events.push_back("drop");
        dataLast = data;
        nDropEffectLast = nDropEffect;
        MaybeThrow();
        return bDropAnswer;
    }
    // The older entry points are not used by the drop objects.
    int OnCustomizeTargetOver(CExtCustomizeCmdTreeNode*, CPoint, DWORD) override
    {
        events.push_back("old-over");
        return 0;
    }
    void OnCustomizeTargetLeave() override { events.push_back("old-leave"); }
    bool OnCustomizeTargetDrop(CExtCustomizeCmdTreeNode*, CPoint, int) override
    {
        events.push_back("old-drop");
        return false;
    }

private:
    int Record(const char* pszEvent, const CExtCustomizeSite::DragData_t& data, DWORD dwKeyState)
    {
        if (pszEvent != NULL)
            events.push_back(pszEvent);
        dataLast = data;
        dwKeyStateLast = dwKeyState;
        MaybeThrow();
        return nAnswer;
    }
    void MaybeThrow()
    {
        if (throwIn == Throw::framework)
            AfxThrowUserException();
        if (throwIn == Throw::standard)
            throw std::runtime_error("target failed");
    }
};

// A window commands are dragged from.
class CRecordingSource : public CWnd, public CExtCustomizeSite::ICustomizeDropSource {
public:
    int nCanMoveCalls = 0;
    bool bCanMove = true;
    std::vector<std::string> completions;

    bool CanMoveCmd() override
    {
        nCanMoveCalls++;
        return bCanMove;
    }
    void OnCmdDragComplete(int nDropEffect, bool bCanceledByEscape, bool* pbKeepActiveButton) override
    {
        (void)pbKeepActiveButton;
        completions.push_back(std::to_string(nDropEffect) + (bCanceledByEscape ? " escape" : ""));
    }
    void OnCustomizeSourceDragComplete(int, bool, bool*) override { completions.push_back("old"); }
};

// Global memory of the given size starting with the two values (as many
// of their bytes as fit).
inline HGLOBAL MakeRawPayload(ULONGLONG nFirst, ULONGLONG nSecond, SIZE_T nSize)
{
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize == 0 ? 1 : nSize);
    BYTE* pBytes = (BYTE*)::GlobalLock(hGlobal);
    const ULONGLONG values[2] = {nFirst, nSecond};
    ::memcpy(pBytes, values, nSize < sizeof(values) ? nSize : sizeof(values));
    ::GlobalUnlock(hGlobal);
    return hGlobal;
}

} // namespace customizetest

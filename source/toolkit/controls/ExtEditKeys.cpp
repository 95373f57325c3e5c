// The edit's keys: the clipboard keys handled by the edit itself (so a
// read-only edit copies where it would cut) and the composition of a
// character typed as Alt plus decimal digits.
#include "ExtEdit.h"
#include "ExtKeyState.h"

namespace {

bool IsKeyDownMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

// Extended-key bit of a key message's lParam.
const LPARAM kExtendedKey = 0x01000000;

// The digit a key gives while composing, or -1. With Num Lock off the
// numeric pad sends navigation keys; only those without the extended-key
// bit come from the pad.
int CompositionDigit(WPARAM wVk, LPARAM lParam)
{
    if (wVk >= '0' && wVk <= '9')
        return int(wVk - '0');
    if (wVk >= VK_NUMPAD0 && wVk <= VK_NUMPAD9)
        return int(wVk - VK_NUMPAD0);
    if ((lParam & kExtendedKey) != 0)
        return -1;
    switch (wVk) {
    case VK_INSERT: return 0;
    case VK_END: return 1;
    case VK_DOWN: return 2;
    case VK_NEXT: return 3;
    case VK_LEFT: return 4;
    case VK_CLEAR: return 5;
    case VK_RIGHT: return 6;
    case VK_HOME: return 7;
    case VK_UP: return 8;
    case VK_PRIOR: return 9;
    default: return -1;
    }
}

}  // namespace

void CExtEditBase::EndComposition()
{
    m_nEditOptions &= ~optionComposing;
    m_nComposedValue = 0;
}

bool CExtEditBase::HandleCompositionKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((m_nEditOptions & optionAltDigits) == 0)
        return false;
    const bool bKeyDown = IsKeyDownMessage(message);
    if (wParam == VK_MENU) {
        if (bKeyDown) {
            if (IsReadOnly()) {
                EndComposition();
                return false;
            }
            if (!IsComposing()) {
                m_nEditOptions |= optionComposing;
                m_nComposedValue = 0;
            }
            return true;
        }
        if (!IsComposing())
            return false;
        const DWORD nValue = m_nComposedValue;
        EndComposition();
        if (nValue > 0 && m_hWnd != NULL) {
            // The system may have composed the same character: only ours
            // is typed.
            MSG msg;
            while (::PeekMessageW(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD)) {
            }
            SendMessage(WM_CHAR, (WPARAM)(nValue & 0xFFFF), 1);
        }
        return false;
    }
    if (!IsComposing())
        return false;
    const int nDigit = CompositionDigit(wParam, lParam);
    if (nDigit < 0) {
        EndComposition();
        return false;
    }
    if ((::GetKeyState(VK_MENU) & 0x8000) == 0) {
        EndComposition();
        return false;
    }
    if (bKeyDown)
        m_nComposedValue = m_nComposedValue * 10 + (DWORD)nDigit;
    return true;
}

bool CExtEditBase::HandleEditKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool bAlt = IsKeyDownNow(VK_MENU), bCtrl = IsKeyDownNow(VK_CONTROL), bShift = IsKeyDownNow(VK_SHIFT);
    const bool bKeyDown = IsKeyDownMessage(message);
    if (!bAlt) {
        const bool bReadOnly = IsReadOnly();
        bool bCopy = false, bCut = false, bDefault = false, bHandled = false;
        if (bCtrl && !bShift) {
            switch (wParam) {
            case 'C':
            case VK_INSERT: bCopy = bHandled = true; break;
            case 'V': bDefault = !bReadOnly, bHandled = true; break;
            case 'X': bCut = bHandled = true; break;
            default: break;
            }
        } else if (bShift && !bCtrl) {
            switch (wParam) {
            case VK_INSERT: bDefault = !bReadOnly, bHandled = true; break;
            case VK_DELETE: bCut = bHandled = true; break;
            default: break;
            }
        }
        if (bHandled) {
            if (bKeyDown) {
                if (bCopy || (bCut && bReadOnly))
                    SendMessage(WM_COPY);
                else if (bCut)
                    SendMessage(WM_CUT);
                else if (bDefault)
                    CEdit::WindowProc(message, wParam, lParam);
            }
            return true;
        }
    }
    return HandleCompositionKey(message, wParam, lParam);
}

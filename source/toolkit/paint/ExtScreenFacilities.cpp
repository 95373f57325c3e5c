#include "ExtScreenFacilities.h"

#include <cstdlib>

namespace {

enum class Answer { unknown, no, yes };

struct Answers {
    Answer read = Answer::unknown;
    Answer blend = Answer::unknown;
};

Answers& Current()
{
    static Answers answers;
    return answers;
}

const wchar_t kProbeClass[] = L"QlmScreenProbe";
// Two pixels square at the primary monitor's top-left corner, for a few
// milliseconds.
const int kProbeSize = 2;
// How long the window system may take to show a probe's pixels.
const DWORD kProbeWaitMs = 400;

COLORREF ReadScreenPixel(int x, int y)
{
    COLORREF color = CLR_INVALID;
    HDC hScreen = ::GetDC(NULL);
    if (hScreen == NULL)
        return color;
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 1, 1);
    if (hMem != NULL && hBitmap != NULL) {
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        // CAPTUREBLT: layered windows are part of what is read.
        if (::BitBlt(hMem, 0, 0, 1, 1, hScreen, x, y, SRCCOPY | CAPTUREBLT))
            color = ::GetPixel(hMem, 0, 0);
        ::SelectObject(hMem, hOld);
    }
    if (hBitmap != NULL)
        ::DeleteObject(hBitmap);
    if (hMem != NULL)
        ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    return color;
}

// Lets the window system show what was drawn, without dispatching any of the
// thread's messages (the caller may be in the middle of opening a menu), until
// the pixel read satisfies the condition or the time is up; the last read.
template <class Condition>
COLORREF WaitForPixel(Condition done)
{
    const DWORD dwStart = ::GetTickCount();
    COLORREF color = ReadScreenPixel(0, 0);
    while (!done(color) && ::GetTickCount() - dwStart < kProbeWaitMs) {
        ::MsgWaitForMultipleObjectsEx(0, NULL, 5, QS_ALLINPUT, 0);
        color = ReadScreenPixel(0, 0);
    }
    return color;
}

bool Near(int a, int b) { return std::abs(a - b) <= 12; }

HWND MakeProbeWindow(DWORD dwExStyle, HWND hWndOwner)
{
    static bool bRegistered = false;
    HINSTANCE hInstance = ::GetModuleHandleW(NULL);
    if (!bRegistered) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInstance;
        wc.lpszClassName = kProbeClass;
        bRegistered = ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }
    return ::CreateWindowExW(dwExStyle | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kProbeClass, L"",
                             WS_POPUP, 0, 0, kProbeSize, kProbeSize, hWndOwner, NULL, hInstance, NULL);
}

void ShowProbe(HWND hWnd)
{
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOREDRAW);
}

// Gives a layered window a black image of the given alpha.
bool SetLayeredBlack(HWND hWnd, BYTE nAlpha)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = kProbeSize;
    bmi.bmiHeader.biHeight = kProbeSize;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hDib = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hDib == NULL || pBits == NULL)
        return false;
    DWORD* pPixels = static_cast<DWORD*>(pBits);
    for (int i = 0; i < kProbeSize * kProbeSize; ++i)
        pPixels[i] = DWORD(nAlpha) << 24; // premultiplied black
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hDib);
    POINT ptDst = {0, 0}, ptSrc = {0, 0};
    SIZE size = {kProbeSize, kProbeSize};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const BOOL bDone = ::UpdateLayeredWindow(hWnd, hScreen, &ptDst, &size, hMem, &ptSrc, 0, &blend, ULW_ALPHA);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    ::DeleteObject(hDib);
    return bDone != FALSE;
}

void Measure(Answers& answers)
{
    answers.read = answers.blend = Answer::no;
    const COLORREF clrBefore = ReadScreenPixel(0, 0);
    // A colour that differs from what the corner shows now.
    const COLORREF clrProbe = GetGValue(clrBefore) > 128 ? RGB(40, 60, 200) : RGB(60, 220, 120);
    HWND hOpaque = MakeProbeWindow(0, NULL);
    if (hOpaque == NULL)
        return;
    ShowProbe(hOpaque);
    if (HDC hDC = ::GetDC(hOpaque)) {
        const RECT rc = {0, 0, kProbeSize, kProbeSize};
        HBRUSH hBrush = ::CreateSolidBrush(clrProbe);
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
        ::ReleaseDC(hOpaque, hDC);
    }
    ::ValidateRect(hOpaque, NULL);
    ::GdiFlush();
    const COLORREF clrShown = WaitForPixel([&](COLORREF c) { return c == clrProbe; });
    if (clrShown == clrProbe) {
        answers.read = Answer::yes;
        HWND hLayered = MakeProbeWindow(WS_EX_LAYERED | WS_EX_TRANSPARENT, hOpaque);
        if (hLayered != NULL) {
            if (SetLayeredBlack(hLayered, 128)) {
                ShowProbe(hLayered);
                const COLORREF clrBlended = WaitForPixel([&](COLORREF c) { return c != clrProbe; });
                // Half of the colour behind; a window system that shows the
                // pixels opaque gives black, one that ignores them the colour.
                if (Near(GetRValue(clrBlended), GetRValue(clrProbe) / 2)
                    && Near(GetGValue(clrBlended), GetGValue(clrProbe) / 2)
                    && Near(GetBValue(clrBlended), GetBValue(clrProbe) / 2))
                    answers.blend = Answer::yes;
            }
            ::DestroyWindow(hLayered);
        }
    }
    ::DestroyWindow(hOpaque);
}

Answers& Measured()
{
    Answers& answers = Current();
    if (answers.read == Answer::unknown || answers.blend == Answer::unknown)
        Measure(answers);
    return answers;
}

} // namespace

bool CExtScreenFacilities::CanReadScreen() { return Measured().read == Answer::yes; }

bool CExtScreenFacilities::BlendsPerPixelAlpha() { return Measured().blend == Answer::yes; }

void CExtScreenFacilities::SetTestAnswers(bool bCanReadScreen, bool bBlendsPerPixelAlpha)
{
    Current().read = bCanReadScreen ? Answer::yes : Answer::no;
    Current().blend = bBlendsPerPixelAlpha ? Answer::yes : Answer::no;
}

void CExtScreenFacilities::ResetTestAnswers() { Current() = Answers(); }

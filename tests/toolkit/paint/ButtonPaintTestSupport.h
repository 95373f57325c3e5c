// Shared pieces of the button painting tests: managers built as the holder
// builds them, the two looks and binding modes as test parameters, and
// pixel comparisons between canvases.
#pragma once
#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "CanvasTestSupport.h"
#include "ExtPaintManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

namespace buttontest {

// A colour that no look paints.
const COLORREF kPaper = RGB(1, 2, 3);

// Managers ready to paint, as the holder readies an installed one.
template <class TManager>
class CReady : public TManager {
public:
    CReady()
    {
        this->InitFontsAndSysColors();
        this->InitTranslatedColors();
        this->InitBlendBrushes();
    }
};
typedef CReady<CExtPaintManager> CReadyBase;
typedef CReady<CExtPaintManagerXP> CReadyXP;

inline std::unique_ptr<CExtPaintManager> MakeManager(bool bXp)
{
    if (bXp)
        return std::unique_ptr<CExtPaintManager>(new CReadyXP);
    return std::unique_ptr<CExtPaintManager>(new CReadyBase);
}

// Test parameters: the look, and whether the visual-styles bindings are there.
struct Mode {
    bool bXp;
    bool bBindings;
};
inline std::string ModeName(const testing::TestParamInfo<Mode>& info)
{
    return std::string(info.param.bXp ? "XP" : "Base") + (info.param.bBindings ? "Themed" : "Classic");
}
const Mode kAllModes[] = {{false, false}, {false, true}, {true, false}, {true, true}};

// A fixture with the mode's bindings and manager.
class ModeTest : public testing::TestWithParam<Mode> {
protected:
    ModeTest()
        : m_bindings(GetParam().bBindings ? painttest::PresentBindings() : painttest::AbsentBindings()),
          m_pm(MakeManager(GetParam().bXp))
    {
    }
    CExtPaintManager& pm() { return *m_pm; }
    bool IsXp() const { return GetParam().bXp; }
    COLORREF Color(int n) { return m_pm->GetColor(n); }

private:
    painttest::ScopedBindings m_bindings;
    std::unique_ptr<CExtPaintManager> m_pm;
};

// A fixture for tests of one look, run with the visual-styles bindings
// present (parameter true) and forced absent.
class BindingsTest : public testing::TestWithParam<bool> {
protected:
    BindingsTest() : m_bindings(GetParam() ? painttest::PresentBindings() : painttest::AbsentBindings()) {}

private:
    painttest::ScopedBindings m_bindings;
};
inline std::string BindingsName(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "Themed" : "Classic";
}

// The bounding box of the pixels that differ between two canvases of the
// same size; empty when none do.
inline CRect DifferenceBox(const mfctest::Canvas& a, const mfctest::Canvas& b, int cx, int cy)
{
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                box.left = std::min(box.left, (LONG)x);
                box.top = std::min(box.top, (LONG)y);
                box.right = std::max(box.right, (LONG)x + 1);
                box.bottom = std::max(box.bottom, (LONG)y + 1);
            }
    return box.left == INT_MAX ? CRect(0, 0, 0, 0) : box;
}

// The bounding box of the pixels of one colour inside a rectangle.
inline CRect ColorBox(const mfctest::Canvas& canvas, COLORREF color, const RECT& rc)
{
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (canvas.Pixel(x, y) == color) {
                box.left = std::min(box.left, (LONG)x);
                box.top = std::min(box.top, (LONG)y);
                box.right = std::max(box.right, (LONG)x + 1);
                box.bottom = std::max(box.bottom, (LONG)y + 1);
            }
    return box.left == INT_MAX ? CRect(0, 0, 0, 0) : box;
}

// Pixels inside rc that differ from the given colour.
inline int CountOther(const mfctest::Canvas& canvas, COLORREF color, const RECT& rc)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += canvas.Pixel(x, y) != color;
    return n;
}

// The DC state a painting operation must leave as it found it.
struct DcState {
    COLORREF clrText, clrBk;
    int nBkMode;
    UINT nTextAlign;
    HGDIOBJ hFont, hBrush, hPen;
    explicit DcState(HDC hDC)
        : clrText(::GetTextColor(hDC)), clrBk(::GetBkColor(hDC)), nBkMode(::GetBkMode(hDC)),
          nTextAlign(::GetTextAlign(hDC)), hFont(::GetCurrentObject(hDC, OBJ_FONT)),
          hBrush(::GetCurrentObject(hDC, OBJ_BRUSH)), hPen(::GetCurrentObject(hDC, OBJ_PEN))
    {
    }
    bool operator==(const DcState& o) const
    {
        return clrText == o.clrText && clrBk == o.clrBk && nBkMode == o.nBkMode && nTextAlign == o.nTextAlign &&
               hFont == o.hFont && hBrush == o.hBrush && hPen == o.hPen;
    }
};

// Sets odd values into the DC so that a painting operation that forgets to
// put them back is seen.
inline void SetOddDcState(HDC hDC)
{
    ::SetTextColor(hDC, RGB(9, 8, 7));
    ::SetBkColor(hDC, RGB(7, 8, 9));
    ::SetBkMode(hDC, OPAQUE);
}

}  // namespace buttontest

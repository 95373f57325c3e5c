// What the tests of the Office 2007 painters share: the classes of the
// Office 2007 and 2010 family, one installed through the holder (fonts and
// colours built), and canvases compared pixel by pixel against a drawing
// the test makes itself.
#pragma once
#include "CanvasTestSupport.h"
#include "ExtPaintManagerSkins.h"
#include "GreyFaceColors.h"

#include <functional>
#include <memory>
#include <vector>

namespace skintest {

// Every class of the family that can be made.
inline const std::vector<const char*>& Office2007Classes()
{
    static const std::vector<const char*> names = {
        "CExtPaintManagerOffice2007_R1",          "CExtPaintManagerOffice2007_R2_LunaBlue",
        "CExtPaintManagerOffice2007_R2_Obsidian", "CExtPaintManagerOffice2007_R2_Silver",
        "CExtPaintManagerOffice2007_R3_LunaBlue", "CExtPaintManagerOffice2007_R3_Obsidian",
        "CExtPaintManagerOffice2007_R3_Silver",   "CExtPaintManagerOffice2007_Blue",
        "CExtPaintManagerOffice2007_Black",       "CExtPaintManagerOffice2007_Silver",
        "CExtPaintManagerOffice2010_R1",          "CExtPaintManagerOffice2010_R2_Blue",
        "CExtPaintManagerOffice2010_R2_Silver",   "CExtPaintManagerOffice2010_R2_Black"};
    return names;
}

// A skin made directly (not through the holder) with its colours built.
template <class TSkin>
class Built : public TSkin {
public:
    Built()
    {
        this->InitSystemColorTables();
        this->InitTranslatedColors();
    }
};

// Makes the class by name, not installed; null when it cannot be made or is
// no TSkin.
template <class TSkin>
std::unique_ptr<TSkin> CreateSkin(const char* sClassName)
{
    std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(sClassName));
    auto* pSkin = dynamic_cast<TSkin*>(pObject.get());
    if (pSkin != nullptr)
        pObject.release();
    return std::unique_ptr<TSkin>(pSkin);
}

// Makes the class by name, not installed, with its colours built; null as
// CreateSkin.
template <class TSkin>
std::unique_ptr<TSkin> CreateBuiltSkin(const char* sClassName)
{
    std::unique_ptr<TSkin> pSkin = CreateSkin<TSkin>(sClassName);
    if (pSkin != nullptr) {
        pSkin->InitSystemColorTables();
        pSkin->InitTranslatedColors();
    }
    return pSkin;
}

// Installs the class through the holder; null when it cannot be made.
inline CExtPaintManagerOffice2007_Impl* InstallOffice2007(const char* sClassName)
{
    auto* pSkin = dynamic_cast<CExtPaintManagerOffice2007_Impl*>(CRuntimeClass::CreateObject(sClassName));
    if (pSkin == NULL || !g_PaintManagerHolder.InstallPaintManager(pSkin))
        return NULL;
    return pSkin;
}

// The grey face at 32 bits, and the default skin back at the end.
// Desktop composition reported on through the holder's bound function.
class ScopedComposition {
public:
    ScopedComposition() : m_pfnOld(g_PaintManagerHolder.m_DWM.m_pfnDwmIsCompositionEnabled)
    {
        g_PaintManagerHolder.m_DWM.m_pfnDwmIsCompositionEnabled = [](BOOL* pb) -> HRESULT {
            *pb = TRUE;
            return S_OK;
        };
    }
    ~ScopedComposition() { g_PaintManagerHolder.m_DWM.m_pfnDwmIsCompositionEnabled = m_pfnOld; }

private:
    decltype(&::DwmIsCompositionEnabled) m_pfnOld;
};

class Office2007PaintTest : public GreyFaceTest {
protected:
    void TearDown() override
    {
        g_PaintManagerHolder.InstallPaintManager(NULL);
        GreyFaceTest::TearDown();
    }
};

// The pixels of a canvas of that size after a drawing.
inline std::vector<COLORREF> Drawn(int cx, int cy, const std::function<void(CDC&)>& draw,
                                   COLORREF clrFill = RGB(255, 255, 255))
{
    mfctest::Canvas canvas(cx, cy, clrFill);
    draw(canvas.DC());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pixels.push_back(canvas.Pixel(x, y));
    return pixels;
}

// How many pixels two drawings of one size differ in.
inline int DifferingPixels(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

}  // namespace skintest

// The later Office 2007 editions: the second release in Luna Blue, Obsidian
// and Silver, the third release of each (the second with a few caption,
// file button and file menu members changed) and the third under its short
// name. Each answers its own style number.
#pragma once
#include "ExtPaintManagerOffice2007.h"

class CExtPaintManagerOffice2007_R2_LunaBlue : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_LunaBlue)
public:
    CExtPaintManagerOffice2007_R2_LunaBlue();
    void InitTranslatedColors() override;
    // The quick access toolbar's row below the ribbon is the edition's own height.
    int RibbonGetMetric(int nMetric, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetSkinStyleId() override { return 29758; }
};

class CExtPaintManagerOffice2007_R2_Obsidian : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Obsidian)
public:
    CExtPaintManagerOffice2007_R2_Obsidian();
    void InitTranslatedColors() override;
    // The quick access toolbar's row below the ribbon is the edition's own height.
    int RibbonGetMetric(int nMetric, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Light text for controls without a colour of their own.
    COLORREF GetControlTextColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Tab-strip button glyphs in white (black on popup menus).
    void PaintTabButton(CDC& dc, const RECT& rcButton, LONG nHitTest, bool bTopLeft, bool bHorizontal, bool bEnabled,
                        bool bHover, bool bPressed, bool bGroupedMode, CObject* pHelperSrc = NULL, LPARAM lParam = 0,
                        bool bNoFrame = false) override;
    int GetSkinStyleId() override { return 29759; }
};

class CExtPaintManagerOffice2007_R2_Silver : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Silver)
public:
    CExtPaintManagerOffice2007_R2_Silver();
    void InitTranslatedColors() override;
    // The quick access toolbar's row below the ribbon is the edition's own height.
    int RibbonGetMetric(int nMetric, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetSkinStyleId() override { return 29760; }
};

class CExtPaintManagerOffice2007_R3_LunaBlue : public CExtPaintManagerOffice2007_R2_LunaBlue {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_LunaBlue)
public:
    CExtPaintManagerOffice2007_R3_LunaBlue();
    int GetSkinStyleId() override { return 29761; }
};

class CExtPaintManagerOffice2007_R3_Obsidian : public CExtPaintManagerOffice2007_R2_Obsidian {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Obsidian)
public:
    CExtPaintManagerOffice2007_R3_Obsidian();
    int GetSkinStyleId() override { return 29762; }
};

class CExtPaintManagerOffice2007_R3_Silver : public CExtPaintManagerOffice2007_R2_Silver {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Silver)
public:
    CExtPaintManagerOffice2007_R3_Silver();
    int GetSkinStyleId() override { return 29763; }
};

class CExtPaintManagerOffice2007_Blue : public CExtPaintManagerOffice2007_R3_LunaBlue {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_Blue)
public:
    CExtPaintManagerOffice2007_Blue() {}
};

class CExtPaintManagerOffice2007_Black : public CExtPaintManagerOffice2007_R3_Obsidian {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_Black)
public:
    CExtPaintManagerOffice2007_Black() {}
};

class CExtPaintManagerOffice2007_Silver : public CExtPaintManagerOffice2007_R3_Silver {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_Silver)
public:
    CExtPaintManagerOffice2007_Silver() {}
};

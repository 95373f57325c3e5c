// Every skin class. The program never creates them; the holder's state
// streams and the class lookup can. The two _Impl classes are not
// serialisable and cannot be created. Skins without a look of their own yet
// are shells here: each names its style and otherwise draws as its base.
#pragma once
#include "ExtPaintManager.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtPaintManagerOffice2003.h"
#include "ExtPaintManagerStudio.h"

class CExtPaintManagerOffice2007_Impl : public CExtPaintManagerOffice2003 {
    DECLARE_DYNAMIC(CExtPaintManagerOffice2007_Impl)
public:
    CExtPaintManagerOffice2007_Impl() {}
};

class CExtPaintManagerOffice2007_R1 : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R1)
public:
    CExtPaintManagerOffice2007_R1() {}
    int GetSkinStyleId() override { return 29757; }
};

class CExtPaintManagerOffice2007_R2_LunaBlue : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_LunaBlue)
public:
    CExtPaintManagerOffice2007_R2_LunaBlue() {}
    int GetSkinStyleId() override { return 29758; }
};

class CExtPaintManagerOffice2007_R2_Obsidian : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Obsidian)
public:
    CExtPaintManagerOffice2007_R2_Obsidian() {}
    int GetSkinStyleId() override { return 29759; }
};

class CExtPaintManagerOffice2007_R2_Silver : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Silver)
public:
    CExtPaintManagerOffice2007_R2_Silver() {}
    int GetSkinStyleId() override { return 29760; }
};

class CExtPaintManagerOffice2007_R3_LunaBlue : public CExtPaintManagerOffice2007_R2_LunaBlue {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_LunaBlue)
public:
    CExtPaintManagerOffice2007_R3_LunaBlue() {}
    int GetSkinStyleId() override { return 29761; }
};

class CExtPaintManagerOffice2007_R3_Obsidian : public CExtPaintManagerOffice2007_R2_Obsidian {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Obsidian)
public:
    CExtPaintManagerOffice2007_R3_Obsidian() {}
    int GetSkinStyleId() override { return 29762; }
};

class CExtPaintManagerOffice2007_R3_Silver : public CExtPaintManagerOffice2007_R2_Silver {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Silver)
public:
    CExtPaintManagerOffice2007_R3_Silver() {}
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

class CExtPaintManagerOffice2010_Impl : public CExtPaintManagerOffice2007_Impl {
    DECLARE_DYNAMIC(CExtPaintManagerOffice2010_Impl)
public:
    CExtPaintManagerOffice2010_Impl() {}
};

class CExtPaintManagerOffice2010_R1 : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R1)
public:
    CExtPaintManagerOffice2010_R1() {}
    int GetSkinStyleId() override { return 29764; }
};

class CExtPaintManagerOffice2010_R2_Blue : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Blue)
public:
    CExtPaintManagerOffice2010_R2_Blue() {}
    int GetSkinStyleId() override { return 29765; }
};

class CExtPaintManagerOffice2010_R2_Silver : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Silver)
public:
    CExtPaintManagerOffice2010_R2_Silver() {}
    int GetSkinStyleId() override { return 29766; }
};

class CExtPaintManagerOffice2010_R2_Black : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Black)
public:
    CExtPaintManagerOffice2010_R2_Black() {}
    int GetSkinStyleId() override { return 29767; }
};

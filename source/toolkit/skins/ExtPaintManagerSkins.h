// The skins as creatable shells: each draws as its base until the skins
// issue gives it its own look. The two _Impl classes are not creatable.
#pragma once
#include "ExtPaintManager.h"

class CExtPaintManagerOffice2003 : public CExtPaintManagerXP {
    DECLARE_SERIAL(CExtPaintManagerOffice2003)
public:
    CExtPaintManagerOffice2003() {}
};

class CExtPaintManagerOffice2003NoThemes : public CExtPaintManagerOffice2003 {
    DECLARE_SERIAL(CExtPaintManagerOffice2003NoThemes)
public:
    CExtPaintManagerOffice2003NoThemes() {}
};

class CExtPaintManagerStudio2005 : public CExtPaintManagerOffice2003 {
    DECLARE_SERIAL(CExtPaintManagerStudio2005)
public:
    CExtPaintManagerStudio2005() {}
};

class CExtPaintManagerStudio2008 : public CExtPaintManagerStudio2005 {
    DECLARE_SERIAL(CExtPaintManagerStudio2008)
public:
    CExtPaintManagerStudio2008() {}
};

class CExtPaintManagerNativeXP : public CExtPaintManager {
    DECLARE_SERIAL(CExtPaintManagerNativeXP)
public:
    CExtPaintManagerNativeXP() {}
};

class CExtPaintManagerOffice2007_Impl : public CExtPaintManagerOffice2003 {
    DECLARE_DYNAMIC(CExtPaintManagerOffice2007_Impl)
public:
    CExtPaintManagerOffice2007_Impl() {}
};

class CExtPaintManagerOffice2007_R1 : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R1)
public:
    CExtPaintManagerOffice2007_R1() {}
};

class CExtPaintManagerOffice2007_R2_LunaBlue : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_LunaBlue)
public:
    CExtPaintManagerOffice2007_R2_LunaBlue() {}
};

class CExtPaintManagerOffice2007_R2_Obsidian : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Obsidian)
public:
    CExtPaintManagerOffice2007_R2_Obsidian() {}
};

class CExtPaintManagerOffice2007_R2_Silver : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R2_Silver)
public:
    CExtPaintManagerOffice2007_R2_Silver() {}
};

class CExtPaintManagerOffice2007_R3_LunaBlue : public CExtPaintManagerOffice2007_R2_LunaBlue {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_LunaBlue)
public:
    CExtPaintManagerOffice2007_R3_LunaBlue() {}
};

class CExtPaintManagerOffice2007_R3_Obsidian : public CExtPaintManagerOffice2007_R2_Obsidian {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Obsidian)
public:
    CExtPaintManagerOffice2007_R3_Obsidian() {}
};

class CExtPaintManagerOffice2007_R3_Silver : public CExtPaintManagerOffice2007_R2_Silver {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R3_Silver)
public:
    CExtPaintManagerOffice2007_R3_Silver() {}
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
};

class CExtPaintManagerOffice2010_R2_Blue : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Blue)
public:
    CExtPaintManagerOffice2010_R2_Blue() {}
};

class CExtPaintManagerOffice2010_R2_Silver : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Silver)
public:
    CExtPaintManagerOffice2010_R2_Silver() {}
};

class CExtPaintManagerOffice2010_R2_Black : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Black)
public:
    CExtPaintManagerOffice2010_R2_Black() {}
};

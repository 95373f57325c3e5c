// The Office 2010 skin base.
#include "ExtPaintManagerOffice2010.h"

CExtPaintManagerOffice2010_Impl::CExtPaintManagerOffice2010_Impl()
{
    // Item texts in normal weight and the system's face.
    m_bItemTextBold = false;
    m_strItemFontFace.Empty();
}

CExtPaintManagerOffice2010_Impl::~CExtPaintManagerOffice2010_Impl() {}

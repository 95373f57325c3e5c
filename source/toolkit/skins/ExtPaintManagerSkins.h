// Every skin class. The program never creates them; the holder's state
// streams and the class lookup can. The two _Impl classes are not
// serialisable and cannot be created.
#pragma once
#include "ExtPaintManager.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtPaintManagerOffice2003.h"
#include "ExtPaintManagerOffice2007.h"
#include "ExtPaintManagerOffice2007Editions.h"
#include "ExtPaintManagerOffice2010.h"
#include "ExtPaintManagerStudio.h"

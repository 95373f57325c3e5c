// OLE drag and drop of the framework.
#pragma once
#include "afxwin.h"
#include "AfxOle.h"

// MFC header name for the OLE date and span classes.
#pragma once
#include "afx.h"

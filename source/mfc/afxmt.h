// MFC header name for the synchronisation classes.
#pragma once
#include "afx.h"

// MFC header name for the collection classes.
#pragma once
#include "afx.h"

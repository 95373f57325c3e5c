#include "ExtPageContainerWnd.h"

IMPLEMENT_DYNAMIC(CExtPageContainerWnd, CWnd)

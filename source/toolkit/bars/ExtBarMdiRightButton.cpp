#include "ExtBarMdiRightButton.h"

IMPLEMENT_DYNCREATE(CExtBarMdiRightButton, CExtBarButton)

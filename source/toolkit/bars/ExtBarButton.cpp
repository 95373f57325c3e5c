#include "ExtBarButton.h"

IMPLEMENT_DYNCREATE(CExtBarButton, CObject)

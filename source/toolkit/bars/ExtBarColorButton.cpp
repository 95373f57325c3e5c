#include "ExtBarColorButton.h"

IMPLEMENT_DYNCREATE(CExtBarColorButton, CExtBarButton)

#include "ExtBarTextFieldButton.h"

IMPLEMENT_DYNCREATE(CExtBarTextFieldButton, CExtBarButton)

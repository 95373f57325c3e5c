#include "ExtEdit.h"

IMPLEMENT_DYNCREATE(CExtEditBase, CEdit)
IMPLEMENT_DYNCREATE(CExtEdit, CExtEditBase)

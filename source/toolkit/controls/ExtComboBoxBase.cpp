#include "ExtComboBoxBase.h"

IMPLEMENT_DYNCREATE(CExtComboBoxBase, CComboBox)

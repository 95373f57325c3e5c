// A toolbar button that shows a text or date field: what painting reads of
// it so far (it is the helper of the text field record). The command bars
// issue completes it with its field, list and editing.
#pragma once
#include "ExtBarButton.h"

class CExtBarTextFieldButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarTextFieldButton)
public:
    CExtBarTextFieldButton() {}
};

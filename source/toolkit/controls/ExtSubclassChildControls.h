// Turns the plain Windows controls among a dialog's direct children into
// the toolkit's controls; each created object deletes itself after its
// window's last message.
#pragma once
#include <windows.h>

void SubclassChildControls(HWND hParent);

// What the toolkit's dialog bases do to a dialog template before a window is
// made from it: the two font rules against the property-sheet font, and the
// right-to-left layout. Each rule is a function of a template and a font, so
// it can be checked without the common controls.
#pragma once
#include <afxwin.h>

// A dialog font as a template names it.
struct SExtTemplateFont {
    CString m_strFace;
    WORD m_nPointSize = 0;
};

// The property-sheet font, read once per process on first need from the
// common controls' property-sheet template (the wizard template when the
// first need is a wizard), in the resource manager's default language.
// False when it cannot be read: no font rule changes a template then.
bool ExtGetPropertySheetFont(bool bWizard, SExtTemplateFont& font);

// The property-sheet font read from a module's dialog template nID.
bool ExtReadTemplateFont(HINSTANCE hModule, UINT nID, WORD nLangId, SExtTemplateFont& font);

// Dialogs: a template whose face and size equal the sheet font's stays; one
// in "MS Sans Serif" or "MS Shell Dlg" at the sheet font's size gets the
// sheet font's face. A new template copy (GlobalFree), or null for no change.
HGLOBAL ExtApplyDialogFontRule(LPCDLGTEMPLATE lpTemplate, const SExtTemplateFont& sheetFont);

// Pages: a template without a font, or whose face or size differs from the
// sheet font's, gets the sheet font. A new copy, or null for no change.
HGLOBAL ExtApplyPageFontRule(LPCDLGTEMPLATE lpTemplate, const SExtTemplateFont& sheetFont);

// A movable copy of the template (GlobalFree); null without memory.
HGLOBAL ExtCopyDialogTemplate(LPCDLGTEMPLATE lpTemplate);

// Adds WS_EX_LAYOUTRTL to a writable template's extended style (at byte 4 of
// a classic template, byte 8 of an extended one).
void ExtSetTemplateRightToLeft(DLGTEMPLATE* pTemplate);

// A template found as a resource: locked, checked to lie within the
// resource's size. Null when missing, short or damaged.
LPCDLGTEMPLATE ExtLockDialogResource(HINSTANCE hModule, HRSRC hResource);

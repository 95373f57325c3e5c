/*
 * Runs TranslateChildText over the dialog's child windows once texts are loaded.
 */
#include "DialogTranslation.h"

#include "LangStrings.h"

bool TranslateDialog(CWnd& dialog)
{
    if (!HasLoadedTexts())
        return false;
    ::EnumChildWindows(dialog.GetSafeHwnd(), TranslateChildText, 0);
    return true;
}

/*
 * Fills the paint records with a defined starting state and then with the caller's values. The
 * button, check/radio and menu-item records have a default constructor that clears flags and marks
 * colours as unset; their longer constructors delegate to it and overwrite only what they have
 * parameters for. The remaining records are filled in one step. A null text becomes an empty one
 * on the way in. The button record also works out two things itself: an alignment code derived
 * from the text alignment, and the reading direction, found through the helper object.
 */
#include "ExtPaintManager.h"

#include "ExtBarButton.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "ExtResourceManager.h"

namespace {

// The literal lives as long as the program, so a record may keep the pointer and nobody has to
// free it. Texts assigned to a record directly do not pass through here.
LPCTSTR TextOrEmpty(LPCTSTR pszText) { return pszText != NULL ? pszText : _T(""); }

}  // namespace

// A record built this way is not ready to paint as an ordinary button: m_bEnabled and
// m_bHorizontal start false, so until the caller sets them it describes a disabled, vertical
// button.
CExtPaintManager::PushButtonPaintData::PushButtonPaintData()
    : m_pHelper(NULL)
    , m_lParam(0)
    , m_pszText(_T(""))
    , m_pIcon(NULL)
    , m_hFont(NULL)
    , m_nSysCmd(0)
    , m_nTextAlign(ExtAlign::Middle)
    , m_nIconAlign(ExtAlign::Middle)
    , m_nFocusMode(0)
    , m_clrTextDisabled(COLORREF(-1))
    , m_clrTextNormal(COLORREF(-1))
    , m_clrTextHover(COLORREF(-1))
    , m_clrTextPressed(COLORREF(-1))
    , m_clrIconTint(COLORREF(-1))
    , m_clrBackground(COLORREF(-1))
    , m_nIconAlignLegacy(5)
{
    // The flags are bit-fields and are cleared in chained assignments. A new flag has to be added
    // to one of these chains, or it starts with an indeterminate value.
    m_bHorizontal = m_bFlat = m_bHover = m_bPressed = m_bChecked = m_bIndeterminate = m_bEnabled =
        m_bDrawBorder = false;
    m_bFocused = m_bDefault = m_bDropDown = m_bTransparent = m_bSeparatedDropDown = m_bNoDropDownArrow =
        m_bDropDownPressed = false;
    m_bWordBreak = false;
    m_bPlainDisabledText = m_bForceRightToLeft = m_bRtlReading = false;
}

CExtPaintManager::PushButtonPaintData::PushButtonPaintData(CObject* pHelper, bool bHorizontal,
                                                           const RECT& rcButton, LPCTSTR pszText,
                                                           CExtCmdIcon* pIcon, bool bFlat, bool bHover,
                                                           bool bPressed, bool bIndeterminate, bool bEnabled,
                                                           bool bDrawBorder, bool bFocused, bool bDefault,
                                                           UINT nTextAlign, HFONT hFont, bool bDropDown,
                                                           int nSysCmd, bool bTransparent)
    : PushButtonPaintData()
{
    // A delegating constructor cannot initialise members itself, so the values are assigned here,
    // over the defaults. Whatever has no parameter, such as m_lParam, m_bChecked, the colours, the
    // icon alignment and the focus mode, keeps its default and is set by the caller afterwards.
    m_pHelper = pHelper;
    m_bHorizontal = bHorizontal;
    m_rcButton = rcButton;
    m_pszText = TextOrEmpty(pszText);
    m_pIcon = pIcon;
    m_bFlat = bFlat;
    m_bHover = bHover;
    m_bPressed = bPressed;
    m_bIndeterminate = bIndeterminate;
    m_bEnabled = bEnabled;
    m_bDrawBorder = bDrawBorder;
    m_bFocused = bFocused;
    m_bDefault = bDefault;
    m_nTextAlign = nTextAlign;
    m_hFont = hFont;
    m_bDropDown = bDropDown;
    m_nSysCmd = nSysCmd;
    m_bTransparent = bTransparent;
    // Computed once from the argument: a later change of m_nTextAlign does not update it.
    m_nIconAlignLegacy = LegacyIconAlign(nTextAlign);
}

// Packs the alignment into a small number: 0, 1 or 2 for the position along the button, plus 4 for
// Middle across it. Center with Middle gives 1 + 4 = 5, End with Top gives 2. Top and Bottom are
// not told apart, and an along value of 3 counts as Start.
UINT CExtPaintManager::PushButtonPaintData::LegacyIconAlign(UINT nTextAlign)
{
    UINT nAlong = nTextAlign & ExtAlign::AlongMask;
    UINT nCode = nAlong == ExtAlign::Center ? 1 : (nAlong == ExtAlign::End ? 2 : 0);
    if ((nTextAlign & ExtAlign::AcrossMask) == ExtAlign::Middle)
        nCode += 4;
    return nCode;
}

// The first source that says yes decides, and the order goes from the cheapest test to the windows
// around the bar. A helper that is neither a popup menu nor a bar button yields false, whatever
// the language layout is.
bool CExtPaintManager::PushButtonPaintData::IsRightToLeft() const
{
    if (m_bForceRightToLeft)
        return true;
    if (m_pHelper == NULL)
        return false;
    // A popup menu's own answer is final; neither the language layout nor a parent window is
    // consulted for it. The IsKindOf test is what makes the static_cast valid.
    if (m_pHelper->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
        return static_cast<CExtPopupMenuWnd*>(m_pHelper)->IsRightToLeft();
    if (!m_pHelper->IsKindOf(RUNTIME_CLASS(CExtBarButton)))
        return false;
    CExtToolControlBar* pBar = static_cast<CExtBarButton*>(m_pHelper)->GetBar();
    if (pBar == NULL)
        return false;
    // The language layout is asked only for a button that sits on a bar, and g_ResourceManager
    // must exist by then because it is used without a null test.
    if ((g_ResourceManager->GetLangLayout() & CExtResourceManager::kLayoutRightToLeft) != 0)
        return true;
    // The extended style can be read only from an existing window, hence the handle test before
    // it. A dock site without the mirrored style does not end the search; the bar's parent is
    // still asked.
    if (pBar->m_pDockSite != NULL && pBar->m_pDockSite->GetSafeHwnd() != NULL &&
        (pBar->m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        return true;
    // GetParent needs a created window, so a bar without one counts as left to right.
    if (pBar->GetSafeHwnd() == NULL)
        return false;
    CWnd* pParent = pBar->GetParent();
    return pParent != NULL && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// State 0 stands for unchecked with the normal look, while m_bEnabled starts false, so a caller
// using this constructor has to set both to match.
CExtPaintManager::CheckRadioPaintData::CheckRadioPaintData()
    : m_nState(0)
    , m_pHelper(NULL)
    , m_lParam(0)
    , m_pszText(_T(""))
    , m_hFont(NULL)
    , m_nTextAlign(ExtAlign::Middle)
    , m_rcTextMargins(1, 1, 1, 1)
    , m_clrTextDisabled(COLORREF(-1))
    , m_clrTextNormal(COLORREF(-1))
    , m_clrTextHover(COLORREF(-1))
    , m_clrTextPressed(COLORREF(-1))
    , m_clrBackground(COLORREF(-1))
{
    m_bGlyphRight = m_bWordBreak = m_bHover = m_bPressed = m_bEnabled = m_bFocused = m_bTransparent = false;
}

CExtPaintManager::CheckRadioPaintData::CheckRadioPaintData(CObject* pHelper, int nState, bool bGlyphRight,
                                                           bool bWordBreak, const RECT& rcItem, LPCTSTR pszText,
                                                           bool bHover, bool bPressed, bool bEnabled,
                                                           bool bFocused, UINT nTextAlign, HFONT hFont,
                                                           bool bTransparent)
    : CheckRadioPaintData()
{
    m_pHelper = pHelper;
    // The state is stored as given and not compared with the flags. For a checked, disabled item
    // the caller passes 1 + 9 = 10 and also false for bEnabled.
    m_nState = nState;
    m_bGlyphRight = bGlyphRight;
    m_bWordBreak = bWordBreak;
    m_rcItem = rcItem;
    m_pszText = TextOrEmpty(pszText);
    m_bHover = bHover;
    m_bPressed = bPressed;
    m_bEnabled = bEnabled;
    m_bFocused = bFocused;
    m_nTextAlign = nTextAlign;
    m_hFont = hFont;
    m_bTransparent = bTransparent;
}

// As with the other default constructors, m_bEnabled starts false. m_bPopupOpen is a plain bool,
// not a bit-field, and is set in the initialiser list.
CExtPaintManager::PAINTMENUITEMDATA::PAINTMENUITEMDATA()
    : m_pHelper(NULL)
    , m_lParam(0)
    , m_nIconAreaWidth(0)
    , m_pszText(_T(""))
    , m_pszAccelText(_T(""))
    , m_pszExtendedText(_T(""))
    , m_pIcon(NULL)
    , m_nCmdId(0)
    , m_hFont(NULL)
    , m_bPopupOpen(false)
    , m_clrIconTint(COLORREF(-1))
    , m_clrText(COLORREF(-1))
{
    m_bPopup = m_bSelected = m_bChecked = m_bRadio = m_bIndeterminate = m_bEnabled = m_bRarelyUsed =
        m_bRarelyUsedPrev = false;
    m_bRarelyUsedNext = m_bNoBackground = m_bGlyphArrow = m_bSplitPopup = m_bHasToggle = m_bToggleChecked =
        false;
}

CExtPaintManager::PAINTMENUITEMDATA::PAINTMENUITEMDATA(CObject* pHelper, const RECT& rcItem,
                                                       const RECT& rcBackground, int nIconAreaWidth,
                                                       LPCTSTR pszText, LPCTSTR pszAccelText, CExtCmdIcon* pIcon,
                                                       bool bPopup, bool bSelected, bool bChecked, bool bRadio,
                                                       bool bIndeterminate, bool bEnabled, bool bRarelyUsed,
                                                       bool bRarelyUsedPrev, bool bRarelyUsedNext, int nCmdId,
                                                       HFONT hFont)
    : PAINTMENUITEMDATA()
{
    // The extended text, the toggle and split flags, the in-place field and the two colours have
    // no parameter here and stay at their defaults until the caller sets them.
    m_pHelper = pHelper;
    m_rcItem = rcItem;
    m_rcBackground = rcBackground;
    m_nIconAreaWidth = nIconAreaWidth;
    m_pszText = TextOrEmpty(pszText);
    m_pszAccelText = TextOrEmpty(pszAccelText);
    m_pIcon = pIcon;
    m_bPopup = bPopup;
    m_bSelected = bSelected;
    m_bChecked = bChecked;
    m_bRadio = bRadio;
    m_bIndeterminate = bIndeterminate;
    m_bEnabled = bEnabled;
    m_bRarelyUsed = bRarelyUsed;
    m_bRarelyUsedPrev = bRarelyUsedPrev;
    m_bRarelyUsedNext = bRarelyUsedNext;
    m_nCmdId = nCmdId;
    m_hFont = hFont;
}

CExtPaintManager::GripperPaintData::GripperPaintData(CObject* pHelper, const RECT& rcGripper, const RECT& rcText,
                                                     bool bActive, bool bFloating, bool bVertical, bool bCaption,
                                                     LPCTSTR pszText, bool bRightToLeft)
    : m_pHelper(pHelper)
    , m_lParam(0)
    , m_rcGripper(rcGripper)
    , m_rcText(rcText)
    , m_pszText(TextOrEmpty(pszText))
    , m_clrCustomText(COLORREF(-1))
    , m_clrCustomBackground(COLORREF(-1))
{
    // There is no default constructor to clear the flags, so each one must be assigned here,
    // including those without a parameter.
    m_bActive = bActive;
    m_bFloating = bFloating;
    m_bVertical = bVertical;
    m_bCaption = bCaption;
    m_bNoBackground = false;
    m_bRightToLeft = bRightToLeft;
    // Custom colours start switched off and both colour fields unset; a caller who wants them sets
    // the flag and the colours after construction.
    m_bCustomColors = false;
}

CExtPaintManager::ControlBarBordersPaintData::ControlBarBordersPaintData(CObject* pHelper, const RECT& rcBar,
                                                                         const RECT& rcClient, bool bActive,
                                                                         bool bFloating, bool bResizable,
                                                                         bool bNoOutline)
    : m_pHelper(pHelper), m_lParam(0), m_rcBar(rcBar), m_rcClient(rcClient)
{
    // These four are all the flags of the record, so nothing is left indeterminate.
    m_bActive = bActive;
    m_bFloating = bFloating;
    m_bResizable = bResizable;
    m_bNoOutline = bNoOutline;
}

CExtPaintManager::ControlBarSeparatorPaintData::ControlBarSeparatorPaintData(CObject* pHelper, int nKind,
                                                                             DWORD dwBorderStyle,
                                                                             const RECT& rcSeparator)
    : m_pHelper(pHelper), m_lParam(0), m_nKind(nKind), m_dwBorderStyle(dwBorderStyle), m_rcSeparator(rcSeparator)
{
}

CExtPaintManager::NcAreaButtonPaintData::NcAreaButtonPaintData(CObject* pHelper, const RECT& rcButton, int nGlyph,
                                                               bool bHover, bool bPressed, bool bEnabled,
                                                               bool bBarResizable, bool bBarActive, bool bFloating)
    : m_pHelper(pHelper), m_lParam(0), m_rcButton(rcButton), m_nGlyph(nGlyph)
{
    // The button's own state and the state of its bar are kept apart: a hovered button on an
    // inactive bar has m_bHover true and m_bBarActive false.
    m_bHover = bHover;
    m_bPressed = bPressed;
    m_bEnabled = bEnabled;
    m_bBarResizable = bBarResizable;
    m_bBarActive = bBarActive;
    m_bFloating = bFloating;
}

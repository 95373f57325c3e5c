/*
 * Fills the records that carry a control's state to the painting of frames, drop-down buttons and
 * text fields. Each constructor copies the state flags and rectangles, sets m_lParam to 0 and
 * gives the remaining members neutral defaults, which a caller can change before painting. Helpers
 * and text are kept as bare pointers, so they must outlive the record.
 */
#include "ExtPaintManager.h"

#include "ExtBarTextFieldButton.h"

CExtPaintManager::ControlFramePaintData::ControlFramePaintData(CObject* pHelper, const RECT& rcClient, bool bFramed,
                                                               bool bHover, bool bEnabled, bool bFocus,
                                                               bool bReadOnly)
    : m_pHelper(pHelper), m_lParam(0), m_rcClient(rcClient), m_bFramed(bFramed), m_bHover(bHover),
      m_bEnabled(bEnabled), m_bFocus(bFocus), m_bReadOnly(bReadOnly)
{
}

// The three colours start at -1, so a caller sets only those it wants to force.
CExtPaintManager::ComboBoxButtonPaintData::ComboBoxButtonPaintData(CObject* pHelper, const RECT& rcClient,
                                                                   bool bHover, bool bPushed, bool bEnabled,
                                                                   bool bButtonAtLeft)
    : m_pHelper(pHelper), m_lParam(0), m_rcClient(rcClient), m_bHover(bHover), m_bPushed(bPushed),
      m_bEnabled(bEnabled), m_clrButtonFace(COLORREF(-1)), m_clrBorder(COLORREF(-1)),
      m_clrHotBorder(COLORREF(-1)), m_bNoOuterBorder(false), m_bButtonAtLeft(bButtonAtLeft)
{
}

// Null text becomes an empty literal, which lets painting use m_pszText untested. DT_NOPREFIX
// makes an ampersand in the text show as typed.
CExtPaintManager::TextFieldPaintData::TextFieldPaintData(CExtBarTextFieldButton* pHelper, LPCTSTR pszText,
                                                         const RECT& rcButton, const RECT& rcTextField,
                                                         bool bComboField, bool bHover, bool bPushed, bool bEnabled)
    : m_pHelper(pHelper), m_lParam(0), m_nDrawTextFlags(DT_SINGLELINE | DT_NOPREFIX),
      m_pszText(pszText != NULL ? pszText : _T("")), m_rcButton(rcButton), m_rcTextField(rcTextField),
      m_bComboField(bComboField), m_bHover(bHover), m_bPushed(bPushed), m_bEnabled(bEnabled)
{
}

// The conversion to CObject needs the full button class, which the header only declares, so the
// body has to be here.
CObject* CExtPaintManager::TextFieldPaintData::HelperObject() const { return m_pHelper; }

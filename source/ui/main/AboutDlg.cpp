/*
 * Fills the About box when it opens, with built-in English texts or with those of a loaded
 * language file. DoDataExchange ties the controls to their members, and OnInitDialog then sets
 * captions, links and colours through those members. Product name, version and addresses are
 * constants in both cases, so a language file changes only the words around them.
 */
#include "AboutDlg.h"

#include "LangStrings.h"
#include "ProgramAddress.h"
#include "ProgramResourceIds.h"

namespace {

const wchar_t kProduct[] = L"Quillmere";
const wchar_t kVersion[] = L"3.0.1";
const wchar_t kRightsPrefix[] = L"Copyright (C) 2026 Quillmere. ";
const wchar_t kWebSiteName[] = L"www.quillmere.org";
const wchar_t kCredit[] = L"https://www.quillmere.org/icons/";
const wchar_t kCreditName[] = L"Quillmere's own drawings";

// The loaded text numbered nId followed by a blank, or empty.
CString LoadedWithBlank(int32_t nId)
{
    const wchar_t* pszText = FindLoadedText(nId);
    if (pszText == nullptr)
        return CString();
    CString str = pszText;
    str += L" ";
    return str;
}

}  // namespace

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_PRODUCT, m_productLabel);
    DDX_Control(pDX, IDC_ABOUT_WEB_LINK, m_webLink);
    DDX_Control(pDX, IDC_ABOUT_CREDIT_LABEL, m_creditLabel);
    DDX_Control(pDX, IDC_ABOUT_CREDIT_LINK, m_creditLink);
    DDX_Control(pDX, IDC_ABOUT_RIGHTS, m_rightsLabel);
}

BOOL CAboutDlg::OnInitDialog()
{
    // This must come first: the base call runs DoDataExchange, and before that the label and link
    // members have no window to set text on.
    CDialog::OnInitDialog();
    // Texts from a language file are joined as data, never used as formats.
    CString strCaption;
    CString strProduct = kProduct;
    strProduct += L", ";
    // The built-in branch yields "Quillmere, Version 3.0.1" and leaves the credit label with the
    // text from the dialog template.
    if (!HasLoadedTexts()) {
        strCaption = L"About ";
        strCaption += kProduct;
        strProduct += L"Version ";
        strProduct += kVersion;
        m_rightsLabel.SetWindowText(kRightsPrefix);
        m_webLink.SetTipText(L"Let us know if any questions or comments");
    } else {
        // The caption tries the loaded text, then the built-in one, then "N/A", because a null
        // pointer must not reach the string.
        const wchar_t* pszAbout = FindLoadedText(7);
        if (pszAbout == nullptr)
            pszAbout = FindBuiltInText(7);
        strCaption = pszAbout != nullptr ? pszAbout : L"N/A";
        strCaption += L" ";
        strCaption += kProduct;
        // A missing text adds nothing, not even its blank, so the label then reads "Quillmere,
        // 3.0.1".
        strProduct += LoadedWithBlank(3070);
        strProduct += kVersion;
        m_rightsLabel.SetWindowText(CString(kRightsPrefix) + LoadedWithBlank(3071));
        m_creditLabel.SetWindowText(LoadedWithBlank(3072));
    }
    SetWindowText(strCaption);
    m_productLabel.SetWindowText(strProduct);
    m_webLink.m_strURL = kProgramWebAddress;
    m_webLink.SetWindowText(kWebSiteName);
    m_creditLink.m_strURL = kCredit;
    m_creditLink.SetWindowText(kCreditName);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    m_productLabel.SetBkColor(clrFace);
    m_rightsLabel.SetBkColor(clrFace);
    m_creditLabel.SetBkColor(clrFace);
    m_webLink.SetBkColor(clrFace);
    m_creditLink.SetBkColor(clrFace);
    // The focus starts on OK, so that Enter closes the box (the links come
    // first in the tab order).
    GotoDlgCtrl(GetDlgItem(IDOK));
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control.
    return FALSE;
}

// The customize dialog's "Options" page: check boxes and the animation
// combo over the process-wide options of popup menus and toolbars. Every
// change is written to its option at once (no Apply step); the button
// "Reset menu and toolbar usage data" forgets the usage counts of the
// page's command profile.
#pragma once
#include <afxwin.h>

#include "ExtResPP.h"

class CExtCustomizePageParms : public CExtResPP {
    DECLARE_DYNCREATE(CExtCustomizePageParms)
public:
    enum : UINT {
        IDD = 30195,
        kStringCaption = 30199,
        kStringResetUsage = 30259,
        idAlwaysFullMenus = 30247,
        idExpandAfterDelay = 30248,
        idResetUsage = 30249,
        idLargeMenuIcons = 30250,
        idLargeToolbarIcons = 30251,
        idMenuScreenTips = 30252,
        idToolbarScreenTips = 30253,
        idShortcutsInTips = 30254,
        idAnimation = 30255,
        idHighlightRarelyUsed = 30256,
        idAnimateExpanding = 30257,
        idMenuShadows = 30258,
    };

    CExtCustomizePageParms();

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Asks whether the usage data may go; a test answers without a box.
    virtual bool ConfirmResetUsage();

    LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    void OnCheckBoxClicked(UINT nID);
    void OnResetUsage();
    void OnAnimationChosen();
    DECLARE_MESSAGE_MAP()

    // Enables or disables the controls by the site's option flags and the
    // options the others depend on.
    void ApplyEnablingRules();

    // Handlers act only while set: clear until the first refresh and
    // during each refresh.
    bool m_bReady = false;
    CButton m_checkAnimateExpanding;
    CButton m_checkMenuShadows;
    CButton m_checkHighlightRarelyUsed;
    CButton m_checkShortcutsInTips;
    CButton m_checkToolbarScreenTips;
    CButton m_checkMenuScreenTips;
    CButton m_checkLargeMenuIcons;
    CButton m_checkLargeToolbarIcons;
    CButton m_checkExpandAfterDelay;
    CButton m_checkAlwaysFullMenus;
    CComboBox m_comboAnimation;
};

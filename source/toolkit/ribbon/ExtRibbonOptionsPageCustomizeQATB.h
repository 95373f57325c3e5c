// The options dialog's page that edits the quick access toolbar: the left
// list offers the commands of one tab, of the file menu or of all of them;
// the right list is the toolbar's command list, filled with Add, emptied
// with Remove, ordered with the arrow buttons and brought back to the
// built-in buttons with Reset. A check box places the toolbar below the
// ribbon, and Customize opens the keyboard page of the customize dialog.
// The page edits its own copy of the quick access collection; the ribbon
// changes only at the dialog's OK.
#pragma once
#include "ExtCheckBox.h"
#include "ExtComboBox.h"
#include "ExtCustomizeCommandListBoxNCSB.h"
#include "ExtRibbonOptionsPage.h"

class CExtRibbonNode;
class CExtRibbonNodeQuickAccessButtonsCollection;

class CExtRibbonOptionsPageCustomizeQATB : public CExtRibbonOptionsPage {
    DECLARE_DYNCREATE(CExtRibbonOptionsPageCustomizeQATB)
public:
    enum : UINT {
        IDD = 30525,
        idChooseLabel = 30530,
        idSourceCombo = 30532,
        idCommandList = 30534,
        idAdd = 30528,
        idRemove = 30529,
        idToolbarLabel = 30531,
        idToolbarCombo = 30533,
        idToolbarList = 30535,
        idReset = 30536,
        idModify = 30537,
        idUp = 30541,
        idDown = 30542,
        idBelowRibbon = 30538,
        idKeyboardLabel = 30539,
        idCustomize = 30540,
        kStringTitle = 30544,
        kStringTabFormat = 30545,
        kStringResetQuestion = 30517,
        kStringResetCaption = 30518,
        // The quick access menu's placement commands of the ribbon bar.
        kCmdPlaceBelow = 30515,
        kCmdPlaceAbove = 30516,
    };

    CExtRibbonOptionsPageCustomizeQATB();
    ~CExtRibbonOptionsPageCustomizeQATB() override;

    // The page's copy of the ribbon's quick access collection; owned, null
    // until the page is filled. The toolbar list's rows are its children.
    CExtRibbonNodeQuickAccessButtonsCollection* m_pWorkingCollection = NULL;
    CConsistentLabel m_wndChooseLabel;
    CExtComboBox m_wndSourceCombo;
    CSimpleButton m_wndAdd;
    CSimpleButton m_wndRemove;
    CConsistentLabel m_wndToolbarLabel;
    CExtComboBox m_wndToolbarCombo;
    CSimpleButton m_wndReset;
    CSimpleButton m_wndModify;
    CSimpleMarlettButton m_wndUp;
    CSimpleMarlettButton m_wndDown;
    CExtCheckBox m_wndBelowRibbon;
    CExtLabel m_wndKeyboardLabel;
    CSimpleButton m_wndCustomize;
    CExtCustomizeCommandListBoxNCSB m_wndCommandList;
    CExtCustomizeCommandListBoxNCSB m_wndToolbarList;

    UINT GetPageTemplateId() const override { return IDD; }
    bool InitFromRibbon() override;
    void ApplyToRibbon() override;
    BOOL OnInitDialog() override;

    // Whether the working list equals the ribbon's built-in quick access
    // buttons, in order (Reset is enabled exactly when it does not).
    bool IsWorkingListDefault();
    // The five editing buttons follow the lists and the working list.
    void UpdateButtons();

    // The command handlers, also for tests.
    void OnSourceChosen();
    void OnAdd();
    void OnRemove();
    void OnUp() { MoveSelectedRow(true); }
    void OnDown() { MoveSelectedRow(false); }
    void OnReset();
    void OnCustomizeKeyboard();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Asks whether the toolbar goes back to its default buttons.
    virtual bool ConfirmReset();
    // Modify stays hidden and the check box is read at OK: neither has a
    // handler.
    void OnListOrComboChanged() { UpdateButtons(); }
    DECLARE_MESSAGE_MAP()

private:
    void StyleControlsForPage();
    void AnchorControls();
    void FillSourceCombo();
    // A fresh working copy of the live collection; false when none can be
    // made.
    bool CopyLiveCollection(bool bDropUserAdded, bool bDropHidden);
    void MoveSelectedRow(bool bUp);
    // The bar's quick access button showing the live node, or null.
    CExtBarButton* FindQatbButtonOfNode(const CExtCustomizeCmdTreeNode* pNode);
};

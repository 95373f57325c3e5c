/*
 * Shows a sync task's preset and its four rules in combo boxes and writes the chosen values back.
 * The combos work with item indexes while the task stores rule values; for the preset and the two
 * "newer" rules both numbers are the same, and the two "only on" rules are translated through
 * small tables. A preset other than custom fills the four combos and disables them, yet they are
 * still read on OK, so the task's stored rules always follow what the combos show. An index of -1
 * stands for no selection and leaves the stored value alone.
 */
#include "DlgTaskRules.h"

#include "LangStrings.h"
#include "TaskRecords.h"
#include "TaskSettingsIds.h"

namespace {
const int kRuleCombos[] = {IDC_RULES_NEWER_LEFT, IDC_RULES_NEWER_RIGHT, IDC_RULES_ONLY_LEFT, IDC_RULES_ONLY_RIGHT};

// Rule values of the "only on" combos' items, in item order.
const int kOnlyLeftRules[] = {0, 1, 3};
// The two tables differ after the first item: value 2 has index 1 here but no index on the left
// side, and value 3 has index 2 on the left but none here.
const int kOnlyRightRules[] = {0, 2, 4};

// Both tables hold three values, which the literal 3 relies on.
int IndexOf(const int* pRules, int nRule)
{
    for (int i = 0; i < 3; i++)
        if (pRules[i] == nRule)
            return i;
    return -1;
}

void FillCombo(HWND hCombo, std::initializer_list<int> texts)
{
    for (int nText : texts)
        ::SendMessageW(hCombo, CB_ADDSTRING, 0, (LPARAM)GetLangString(nText));
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgTaskRules, CTaskSettingsPage)
    ON_CBN_SELCHANGE(IDC_RULES_PRESET, OnPresetChanged)
END_MESSAGE_MAP()

CDlgTaskRules::CDlgTaskRules() : CTaskSettingsPage(IDD_TASK_RULES)
{
}

int CDlgTaskRules::OnlyLeftIndex(int nRule) { return IndexOf(kOnlyLeftRules, nRule); }
int CDlgTaskRules::OnlyRightIndex(int nRule) { return IndexOf(kOnlyRightRules, nRule); }
int CDlgTaskRules::OnlyLeftRule(int nIndex) { return nIndex >= 0 && nIndex < 3 ? kOnlyLeftRules[nIndex] : -1; }
int CDlgTaskRules::OnlyRightRule(int nIndex) { return nIndex >= 0 && nIndex < 3 ? kOnlyRightRules[nIndex] : -1; }

BOOL CDlgTaskRules::OnInitDialog()
{
    CTaskSettingsPage::OnInitDialog();
    FillCombo(::GetDlgItem(m_hWnd, IDC_RULES_PRESET), {139, 90, 91});
    FillCombo(::GetDlgItem(m_hWnd, IDC_RULES_NEWER_LEFT), {92, 94, 93});
    FillCombo(::GetDlgItem(m_hWnd, IDC_RULES_NEWER_RIGHT), {92, 94, 93});
    FillCombo(::GetDlgItem(m_hWnd, IDC_RULES_ONLY_LEFT), {92, 94, 95});
    FillCombo(::GetDlgItem(m_hWnd, IDC_RULES_ONLY_RIGHT), {92, 93, 96});
    if (m_pTask != nullptr) {
        // The item order of the preset combo equals the numbers of the sync kinds, so the kind
        // serves as the index. A larger kind selects nothing, and SaveTask then keeps it.
        SendDlgItemMessage(IDC_RULES_PRESET, CB_SETCURSEL, m_pTask->TaskKind <= 2 ? m_pTask->TaskKind : -1, 0);
        ShowStoredRules();
        EnableRules(m_pTask->TaskKind == TASK_SYNC_CUSTOM);
    }
    return TRUE;
}

void CDlgTaskRules::SetRuleIndexes(int nNewerLeft, int nNewerRight, int nOnlyLeft, int nOnlyRight)
{
    // The order has to match kRuleCombos, which the loop walks in step.
    const int indexes[] = {nNewerLeft, nNewerRight, nOnlyLeft, nOnlyRight};
    for (int i = 0; i < 4; i++)
        SendDlgItemMessage(kRuleCombos[i], CB_SETCURSEL, (WPARAM)indexes[i], 0);
}

void CDlgTaskRules::ShowStoredRules()
{
    // A "newer" value is its own index; the combo shows nothing for others.
    auto newerIndex = [](int nRule) { return nRule <= 2 ? nRule : -1; };
    // The "newer" values 0 to 2 pass unchanged, while the "only on" values go through the tables:
    // a stored left value of 3 selects item 2.
    SetRuleIndexes(newerIndex(m_pTask->RuleNewerLeft), newerIndex(m_pTask->RuleNewerRight),
                   OnlyLeftIndex(m_pTask->RuleOnlyLeft), OnlyRightIndex(m_pTask->RuleOnlyRight));
}

void CDlgTaskRules::EnableRules(BOOL bEnable)
{
    EnableControls(kRuleCombos, 4, bEnable);
}

// Selecting an item by message sends no selection-change notification, so filling the rule combos
// from here starts no further handler.
void CDlgTaskRules::OnPresetChanged()
{
    switch ((int)SendDlgItemMessage(IDC_RULES_PRESET, CB_GETCURSEL, 0, 0)) {
    case TASK_SYNC_TWO_WAY:
        // These are indexes, not rule values: the last two, both 1, are saved as 1 for the left
        // side and 2 for the right.
        SetRuleIndexes(1, 2, 1, 1);
        EnableRules(FALSE);
        break;
    case TASK_SYNC_ONE_WAY:
        // Differs from two-way in the second and fourth combos; index 2 in the last one is saved
        // as value 4.
        SetRuleIndexes(1, 1, 1, 2);
        EnableRules(FALSE);
        break;
    case TASK_SYNC_CUSTOM:
        // Custom starts from the rules stored in the task, not from those the previous preset
        // showed. Choices made under custom and not yet saved are lost by switching to a preset
        // and back.
        ShowStoredRules();
        EnableRules(TRUE);
        break;
    default:
        break;
    }
}

void CDlgTaskRules::DoDataExchange(CDataExchange* pDX)
{
    // Loading is done by OnInitDialog: the combos are filled there first.
    if (!pDX->m_bSaveAndValidate)
        return;
    // A combo without a selection reports CB_ERR, which is -1, the value SaveTask skips.
    DDX_CBIndex(pDX, IDC_RULES_PRESET, m_nPreset);
    DDX_CBIndex(pDX, IDC_RULES_NEWER_LEFT, m_nNewerLeft);
    DDX_CBIndex(pDX, IDC_RULES_NEWER_RIGHT, m_nNewerRight);
    DDX_CBIndex(pDX, IDC_RULES_ONLY_LEFT, m_nOnlyLeft);
    DDX_CBIndex(pDX, IDC_RULES_ONLY_RIGHT, m_nOnlyRight);
}

void CDlgTaskRules::SaveTask()
{
    // The tests for -1 protect stored values that the combos could not show: such a value left an
    // empty combo, and writing its index would put 255 into the byte.
    if (m_nPreset >= 0)
        m_pTask->TaskKind = (uint8_t)m_nPreset;
    if (m_nNewerLeft >= 0)
        m_pTask->RuleNewerLeft = (uint8_t)m_nNewerLeft;
    if (m_nNewerRight >= 0)
        m_pTask->RuleNewerRight = (uint8_t)m_nNewerRight;
    if (m_nOnlyLeft >= 0)
        m_pTask->RuleOnlyLeft = (uint8_t)OnlyLeftRule(m_nOnlyLeft);
    if (m_nOnlyRight >= 0)
        m_pTask->RuleOnlyRight = (uint8_t)OnlyRightRule(m_nOnlyRight);
}

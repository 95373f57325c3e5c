// The ribbon bar's stored state: the page's (the customize site's state and
// the placement and minimized bits), then the quick access toolbar. A
// stored state comes back from the registry or a file, where anyone may
// have changed it: the bar's part is read whole, checked against the bytes
// left, and only then applied.
#include "ExtRibbonBar.h"

#include "ExtCustomizeArchiveObjects.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonNodes.h"

#include <memory>
#include <vector>

namespace {

// The page value's bits.
const DWORD kPageQatbAbove = 0x1;
const DWORD kPageExpanded = 0x2;
// The state of a quick access entry: bit 0 built-in, bit 1 hidden; a
// user-added entry has bit 0 clear.
const DWORD kEntryBuiltIn = 0x1;
const DWORD kEntryHidden = 0x2;
// The fewest bytes a stored node takes: a class reference and the command
// node's own data (three DWORDs, five empty strings, four DWORDs, one
// string and the child count).
const ULONGLONG kMinNodeBytes = 2 + 3 * 4 + 5 + 4 * 4 + 1 + 4;

// What a load read, before anything of the bar changes.
struct LoadedQatbState {
    DWORD dwPage = 0;
    // Pairs of command id and entry state.
    std::vector<DWORD> entries;
    std::vector<std::unique_ptr<CExtRibbonNode>> nodes;
};

[[noreturn]] void RefuseState() { AfxThrowArchiveException(CArchiveException::genericException); }

// A user-added button copies a command or group node; the ribbon's
// structural nodes (file, tabs, the button collections) never become one.
bool IsStructuralNode(const CObject* pNode)
{
    const CRuntimeClass* const structural[] = {
        RUNTIME_CLASS(CExtRibbonNodeFile),
        RUNTIME_CLASS(CExtRibbonNodeTabPage),
        RUNTIME_CLASS(CExtRibbonNodeTabPageCollection),
        RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection),
        RUNTIME_CLASS(CExtRibbonNodeRightButtonsCollection),
        RUNTIME_CLASS(CExtRibbonNodeMdiRightButtons),
    };
    for (const CRuntimeClass* pClass : structural) {
        if (pNode->IsKindOf(pClass))
            return true;
    }
    return false;
}

void StoreQatb(CExtRibbonBar& bar, CArchive& ar)
{
    std::vector<DWORD> entries;
    std::vector<CExtRibbonNode*> nodes;
    DWORD dwBuiltIn = 0;
    for (int i = 0; i < bar.GetQatbButtonCount(); i++) {
        CExtBarButton* pButton = bar.GetQatbButton(i);
        if (pButton == NULL || pButton == bar.m_pQatbExpandButton)
            continue;
        CExtRibbonNode* pNode = DYNAMIC_DOWNCAST(CExtRibbonNode, pButton->GetCmdNode(true));
        if (pNode == NULL)
            continue;
        entries.push_back(pButton->GetCmdID(false));
        if ((pNode->GetFlags() & CExtRibbonBar::nodeFlagUserQatb) != 0) {
            entries.push_back(0);
            nodes.push_back(pNode);
        } else {
            const bool bHidden = (pButton->GetStyle() & CExtBarButton::styleHidden) != 0;
            entries.push_back(bHidden ? kEntryBuiltIn | kEntryHidden : kEntryBuiltIn);
            dwBuiltIn++;
        }
    }
    ar << dwBuiltIn;
    ar.WriteCount(entries.size());
    for (DWORD dwValue : entries)
        ar << dwValue;
    ar << (DWORD)nodes.size();
    for (CExtRibbonNode* pNode : nodes)
        ar.WriteObject(pNode);
}

void ReadQatb(CArchive& ar, LoadedQatbState& state)
{
    ar >> state.dwPage;
    DWORD dwBuiltIn = 0;
    ar >> dwBuiltIn;
    const DWORD_PTR nValues = ar.ReadCount();
    ar.CheckCount(nValues, sizeof(DWORD));
    if (nValues % 2 != 0)
        RefuseState();
    state.entries.resize(nValues);
    size_t nUserEntries = 0;
    for (size_t i = 0; i < nValues; i++) {
        ar >> state.entries[i];
        if (i % 2 == 1 && (state.entries[i] & kEntryBuiltIn) == 0)
            nUserEntries++;
    }
    DWORD dwNodes = 0;
    ar >> dwNodes;
    ar.CheckCount(dwNodes, kMinNodeBytes);
    if (nUserEntries > dwNodes)
        RefuseState();
    for (DWORD i = 0; i < dwNodes; i++) {
        CObject* pObject = ExtCustomizeReadOwnedObject(ar, RUNTIME_CLASS(CExtRibbonNode));
        state.nodes.emplace_back(static_cast<CExtRibbonNode*>(pObject));
        if (IsStructuralNode(pObject))
            RefuseState();
    }
}

void ApplyQatb(CExtRibbonBar& bar, LoadedQatbState& state)
{
    bar.SetQatbAboveRibbon((state.dwPage & kPageQatbAbove) != 0, false);
    bar.SetRibbonExpanded((state.dwPage & kPageExpanded) != 0, false);
    bar.RestoreBuiltInQatb();
    // Built-in entries name the buttons by position: one whose id differs
    // (a changed built-in tree) keeps its own default.
    const int nBuiltInCount = bar.GetQatbButtonCount();
    int nPosition = 0;
    size_t nNextNode = 0;
    for (size_t i = 0; i + 1 < state.entries.size(); i += 2) {
        const UINT nCmdID = state.entries[i];
        const DWORD dwState = state.entries[i + 1];
        if ((dwState & kEntryBuiltIn) != 0) {
            CExtBarButton* pButton = nPosition < nBuiltInCount ? bar.GetQatbButton(nPosition) : NULL;
            if (pButton != NULL && pButton != bar.m_pQatbExpandButton && pButton->GetCmdID(false) == nCmdID &&
                (dwState & kEntryHidden) != 0)
                pButton->ModifyStyle(CExtBarButton::styleHidden, 0);
            nPosition++;
        } else {
            bar.AppendUserQatbButton(state.nodes[nNextNode++].release());
        }
    }
}

} // namespace

// The site treats the bar as its menu bar, whose buttons a loaded state
// rebuilds from the command tree; a ribbon's buttons come from its node
// tree, so the site's part loads with the bar kept out of that.
class CExtRibbonBar::SiteStateLoad {
public:
    explicit SiteStateLoad(CExtRibbonBar& bar) : m_bar(bar), m_pMenuBar(bar.m_pMenuBar) { bar.m_pMenuBar = NULL; }
    ~SiteStateLoad() { m_bar.m_pMenuBar = m_pMenuBar; }
    bool Run(CArchive& ar, bool bThrowOnError) { return m_bar.CExtCustomizeSite::ArchiveState(ar, bThrowOnError); }

private:
    CExtRibbonBar& m_bar;
    CExtMenuControlBar* m_pMenuBar;
};

bool CExtRibbonBar::ArchiveState(CArchive& ar, bool bThrowOnError)
{
    if (ar.IsStoring()) {
        if (!CExtRibbonPage::ArchiveState(ar, bThrowOnError))
            return false;
    } else if (!SiteStateLoad(*this).Run(ar, bThrowOnError)) {
        return false;
    }
    try {
        if (ar.IsStoring()) {
            StoreQatb(*this, ar);
        } else {
            ResetLayoutCache();
            LoadedQatbState state;
            ReadQatb(ar, state);
            ApplyQatb(*this, state);
            RecalcAndRedraw();
        }
        return true;
    } catch (CException* pException) {
        if (bThrowOnError)
            throw;
        pException->Delete();
    } catch (...) {
        if (bThrowOnError)
            throw;
    }
    return false;
}

// A skin that sees the visual-style kind a test gives it. For the Office
// 2003 skin the style then counts as active for kinds 1 to 6, as on a
// themed system whose task-band colours could be read; the variant without
// themes keeps its own answer.
#pragma once
#include "ExtPaintManager.h"
#include "ExtPaintManagerSkins.h"

#include <type_traits>

namespace skintest {

template <class Skin>
class KindProbe : public Skin {
public:
    explicit KindProbe(int nKind) : m_nKind(nKind) {}
    int GetVisualStyleKind() const override { return m_nKind; }
    bool IsVisualStyleActive() const override
    {
        if (std::is_same<Skin, CExtPaintManagerOffice2003NoThemes>::value || this->IsHighContrastFace())
            return Skin::IsVisualStyleActive();
        return m_nKind >= 1 && m_nKind <= 6;
    }
    // What the holder does on install.
    void BuildColors()
    {
        this->InitSystemColorTables();
        this->InitTranslatedColors();
    }
    int m_nKind;
};

}  // namespace skintest

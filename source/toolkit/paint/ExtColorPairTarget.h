// An object that takes a pair of the paint manager's colour indexes as its
// default colours. The ribbon's windows implement it; the paint manager hands
// them the pair its skin prefers.
#pragma once

class IExtColorPairTarget {
public:
    virtual ~IExtColorPairTarget() = default;
    virtual void ApplyColorPair(int nColorIndexFirst, int nColorIndexSecond) = 0;
};

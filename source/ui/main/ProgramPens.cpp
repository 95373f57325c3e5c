/*
 * Builds each pen on its first call and returns that same object afterwards.
 */
#include "ProgramPens.h"

CPen& LightGreyPen()
{
    static CPen pen(PS_SOLID, 1, RGB(0xEA, 0xEA, 0xEA));
    return pen;
}

CPen& WhitePen()
{
    static CPen pen(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
    return pen;
}

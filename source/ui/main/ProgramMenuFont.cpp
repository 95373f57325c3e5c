/*
 * Hands out one shared font object, constructed on the first call.
 */
#include "ProgramMenuFont.h"

CFont& ProgramMenuFont()
{
    static CFont font;
    return font;
}

// Every customization class: the site, the command tree node and the
// screen and key tips.
#pragma once
#include "ExtCustomizeCmdKeyTip.h"
#include "ExtCustomizeCmdScreenTip.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "ExtCustomizeSite.h"

#pragma once

// Rules of the reconciliation (DrvData::init) that a page applies too, to what it has just
// changed, so that the next reconciliation finds nothing left to change.

#include "core/model/DrvData.h"
#include "core/model/RunContext.h"

namespace vorpin {

enum class EintController { Main, Extended, Modem1, Modem2 };

// Gives a line that no driver uses, at the position `index` of its controller, the settings of
// an unused one, where the reconciliation does. Other lines stay as they are.
void settleUnusedEint(Face face, EintController controller, int index, STR_INT_PAIR& line);

// Whether settleUnusedEint takes the settings of a line at "NC" at that position. Elsewhere only a
// line without a name is reset.
bool resetsUnusedEint(Face face, EintController controller, int index);

// Gives the special keys their macros, and each key without a name "NONE".
void fitSpecialKeys(DrvData& board);

}  // namespace vorpin

/*
 * Defines the storage for IPlugView's interface id, which code using IPlugView::iid links against.
 */
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg
{
DEF_CLASS_IID (IPlugView)
}

/*
 * Keeps each drawable in a shared InstanceList from its construction to its destruction.
 */
#include "engine/render/DynamicDrawable.h"

#include "engine/render/InstanceList.h"

namespace engine {

DynamicDrawable::DynamicDrawable() {
    InstanceList<DynamicDrawable>::Add(this);
}
DynamicDrawable::~DynamicDrawable() {
    InstanceList<DynamicDrawable>::Remove(this);
}

void DynamicDrawable::RejoinDrawOrder() {
    // Remove goes first so the old place is given up.
    InstanceList<DynamicDrawable>::Remove(this);
    InstanceList<DynamicDrawable>::Add(this);
}

}  // namespace engine

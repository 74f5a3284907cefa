#pragma once
// The singleton base for components that keep editor-serialised data. Every component here
// serialises through Fields(), so it behaves exactly as SingletonMB and shares its statics.
#include "game/framework/SingletonMB.h"

namespace Vexlo::Tech {

template <class T>
class SerializedSingletonMB : public SingletonMB<T> {};

}  // namespace Vexlo::Tech

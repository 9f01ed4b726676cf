#include "I_Jsonable.h"

// Out of line so that the vtable has one home.
I_Jsonable::~I_Jsonable() = default;

// The stand-in is written in its header; its moc is compiled here, once for
// every test that uses it.
#include "CoreStandIn.h"

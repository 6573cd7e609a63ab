#include "win16.h"

BOOL LumGetTimeZonePlace(double*, double*) { return FALSE; }

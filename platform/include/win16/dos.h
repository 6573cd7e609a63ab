// The MS-DOS date and time services of the C run-time: the computer's clock
// as local wall-clock time, read in two calls.
#ifndef LUMATERRA_WIN16_DOS_H
#define LUMATERRA_WIN16_DOS_H

#include "win16/dos_types.h"

void _dos_getdate(struct _dosdate_t* date);
void _dos_gettime(struct _dostime_t* time);

#endif

// Loaded resources in writable memory of their own.
//
// On Windows 3.1 LoadResource read a resource into a global block of its
// own, and the program draws the day and night marks straight into the
// loaded EARTH picture. Win32 maps resources read-only from the executable
// image, so here LoadResource copies the resource into a moveable global
// block: LockResource then locks that block (GlobalUnlock unlocks it), and
// FreeResource releases it with the last use. Loading the same resource
// again gives the same block until it has been freed as often.
#ifndef LUMATERRA_WINDOWS_RESOURCES_H
#define LUMATERRA_WINDOWS_RESOURCES_H

HGLOBAL LumLoadResource(HINSTANCE instance, HRSRC resource);
LPVOID LumLockResource(HGLOBAL resource);
// FALSE (zero) on success, as FreeResource has it.
BOOL LumFreeResource(HGLOBAL resource);

#define LoadResource LumLoadResource
#define LockResource LumLockResource
#define FreeResource LumFreeResource

#endif

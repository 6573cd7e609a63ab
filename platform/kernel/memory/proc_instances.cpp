// Callable procedure instances and module entries.
#include "platform/kernel/memory/global_memory.h"
#include "win16.h"

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE /*instance*/) {
  if (lum::platform::proc_instances_fail()) return nullptr;
  return procedure;
}

void FreeProcInstance(FARPROC /*procedure*/) {}

// No module exports entries by name here: the program calls none of its own,
// and the only foreign module it asks for (the pen extension) is never
// installed.
FARPROC GetProcAddress(HMODULE /*module*/, LPCSTR /*name*/) { return nullptr; }

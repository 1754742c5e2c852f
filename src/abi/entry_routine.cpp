// The library's entry routine. Windows calls it when the library is loaded or unloaded and
// when a thread of the host starts or ends; it does nothing and reports success every time.
// All state is static and zero at load, so there is nothing to set up. ELF shared objects
// need no such routine.
#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) { return TRUE; }
#endif

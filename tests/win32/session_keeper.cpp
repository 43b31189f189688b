// Keeps the test session's wineserver, and the Wine desktop process with it,
// up between tests: without a running program the server exits a few seconds
// after each test and the next one pays for a new Wine start. Ends with the
// session (wineserver -k).
//
// It also holds the desktop: Wine ends its desktop process (explorer.exe)
// once no program is connected to the desktop, and starts it again for the
// next window, about 100 ms of every program's start that a Windows desktop,
// always there, never costs.
#include <windows.h>

int main()
{
    GetDesktopWindow();
    Sleep(INFINITE);
}

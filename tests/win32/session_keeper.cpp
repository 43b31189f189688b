// Keeps the test session's wineserver, and the Wine desktop process with it,
// up between tests: without a running program the server exits a few seconds
// after each test and the next one pays for a new Wine start. Ends with the
// session (wineserver -k).
#include <windows.h>

int main()
{
    Sleep(INFINITE);
}

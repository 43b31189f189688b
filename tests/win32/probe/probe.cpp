// Reads the counter's window from another process in the same Wine prefix,
// as a test sees it, and prints it as JSON lines:
//
//     probe window   the main window (its name, the name of the control
//                    with the focus, whether it is minimised), then each
//                    control in ID order, which is creation order: name,
//                    id, class, text, screen rectangle, visibility, whether
//                    it is enabled, and for option buttons BM_GETCHECK
//     probe dialog   the program's open message box: caption, text, buttons
//     probe record   the record window, as "window" reads the counter's, and
//                    then each row of its list view (LVM_GETITEMTEXT), with
//                    its screen rectangle and whether it is selected and
//                    focused (LVM_GETITEMSTATE)
//     probe record-dialog  the record window's open message box or task
//                    dialog, as "dialog" reads the counter's
//     probe menu     the open pop-up menu's screen rectangle
//     probe settings the settings window, as "window" reads the counter's
//
// A window's line also names its owner window by its title, whether it is
// above the counter in the z-order, and how many shown windows of the
// program have its title.
//
// Names are what the program gave its windows, read from the window
// property it keeps them in; a test finds a control by its name. Until the
// window has given them (after its first frame), a name reads as "".
// Texts come through WM_GETTEXT: GetWindowTextW on another process's EDIT
// control returns "". Rectangles are [left, top, right, bottom] in screen
// pixels, which under Wine without a virtual desktop are the X root's.
// Exit code 0 when found, 3 when there is nothing to read, 2 on bad usage.
// Not 1 for nothing to read: that is also what Wine's loader returns when it
// cannot start the probe at all, which must not pass for a missing window.
#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The counter's window: its class (kFormWindowClass, ui/win32/form_window.h)
// and its title.
constexpr wchar_t kWindowClass[] = L"Trelvo_counter2.Form";
constexpr wchar_t kTitle[] = L"Trelvo_counter_f";
constexpr wchar_t kRecordTitle[] = L"トレルヴォ 記録";
constexpr wchar_t kSettingsTitle[] = L"トレルヴォ 設定";
// The property that holds a window's name as a global atom (kNameProperty,
// ui/win32/window_names.h).
constexpr wchar_t kNameProperty[] = L"Trelvo.Name";
constexpr UINT kSendTimeoutMs = 2000;
constexpr int kNothingToRead = 3;

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Json(const std::wstring& text)
{
    std::string out = "\"";
    for (unsigned char c : Utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string Json(const RECT& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right, r.bottom);
    return text;
}

// Sent, not read from memory, so it works across processes; a window that
// does not answer in time reads as empty rather than hanging the test.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &length))
        return {};
    std::vector<wchar_t> buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
            SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied))
        return {};
    return std::wstring(buffer.data(), copied);
}

std::wstring NameOf(HWND window)
{
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, kNameProperty)));
    wchar_t name[256] = {};
    if (!atom || !GlobalGetAtomNameW(atom, name, 256))
        return {};
    return name;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

bool IsOptionButton(HWND window)
{
    if (_wcsicmp(ClassOf(window).c_str(), L"Button") != 0)
        return false;
    const LONG kind = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

std::string ControlLine(HWND control)
{
    RECT rect {};
    GetWindowRect(control, &rect);
    std::string line = "{\"kind\": \"control\", \"name\": " + Json(NameOf(control))
        + ", \"id\": " + std::to_string(GetDlgCtrlID(control))
        + ", \"class\": " + Json(ClassOf(control)) + ", \"text\": " + Json(TextOf(control))
        + ", \"rect\": " + Json(rect) + ", \"visible\": " + (IsWindowVisible(control) ? "true" : "false")
        + ", \"enabled\": " + (IsWindowEnabled(control) ? "true" : "false");
    if (IsOptionButton(control)) {
        DWORD_PTR state = 0;
        SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &state);
        line += ", \"checked\": " + std::string(state == BST_CHECKED ? "true" : "false");
    }
    return line + "}";
}

BOOL CALLBACK CollectChild(HWND child, LPARAM into)
{
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
    return TRUE;
}

std::vector<HWND> DirectChildren(HWND parent)
{
    std::vector<HWND> all;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> direct;
    for (HWND child : all)
        if (GetParent(child) == parent)
            direct.push_back(child);
    return direct;
}

// Where `window` stands in the z-order of the top-level windows, 0 at the
// top; -1 when it is not there.
int StackPlace(HWND window)
{
    int place = 0;
    for (HWND top = GetTopWindow(nullptr); top != nullptr; top = GetWindow(top, GW_HWNDNEXT), ++place)
        if (top == window)
            return place;
    return -1;
}

// How many shown top-level windows of the program have `window`'s title.
int ShownAlike(HWND window)
{
    const std::wstring title = TextOf(window);
    int alike = 0;
    for (HWND top = FindWindowExW(nullptr, nullptr, kWindowClass, nullptr); top != nullptr;
         top = FindWindowExW(nullptr, top, kWindowClass, nullptr))
        alike += IsWindowVisible(top) && TextOf(top) == title ? 1 : 0;
    return alike;
}

int PrintWindow(HWND window)
{
    DWORD pid = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &pid);
    GUITHREADINFO gui {};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(thread, &gui);
    RECT frame {};
    GetWindowRect(window, &frame);
    RECT client {};
    GetClientRect(window, &client);
    POINT origin { 0, 0 };
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    const bool ownFocus = gui.hwndFocus && GetParent(gui.hwndFocus) == window;
    const int focusId = ownFocus ? GetDlgCtrlID(gui.hwndFocus) : 0;
    const std::wstring focusName = ownFocus ? NameOf(gui.hwndFocus) : std::wstring();
    const HWND counter = FindWindowW(kWindowClass, kTitle);

    std::printf("{\"kind\": \"window\", \"name\": %s, \"class\": %s, \"title\": %s, \"pid\": %lu, "
                "\"rect\": %s, \"client\": %s, \"foreground\": %s, \"active\": %s, \"focus_id\": %d, "
                "\"focus_name\": %s, \"topmost\": %s, \"iconic\": %s, \"owner\": %s, \"above_counter\": %s, "
                "\"alike\": %d}\n",
        Json(NameOf(window)).c_str(), Json(ClassOf(window)).c_str(), Json(TextOf(window)).c_str(), pid,
        Json(frame).c_str(), Json(client).c_str(), GetForegroundWindow() == window ? "true" : "false",
        gui.hwndActive == window ? "true" : "false", focusId, Json(focusName).c_str(),
        (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? "true" : "false",
        IsIconic(window) ? "true" : "false",
        Json(GetWindow(window, GW_OWNER) ? TextOf(GetWindow(window, GW_OWNER)) : std::wstring()).c_str(),
        counter && StackPlace(window) >= 0 && StackPlace(window) < StackPlace(counter) ? "true" : "false",
        ShownAlike(window));

    // Creation order is control ID order.
    std::vector<HWND> controls = DirectChildren(window);
    std::stable_sort(controls.begin(), controls.end(),
        [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
    for (HWND control : controls)
        std::printf("%s\n", ControlLine(control).c_str());
    return 0;
}

struct DialogSearch {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM into)
{
    auto* search = reinterpret_cast<DialogSearch*>(into);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window) && ClassOf(window) == L"#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

int PrintDialog(HWND counter)
{
    DialogSearch search { 0, nullptr };
    GetWindowThreadProcessId(counter, &search.pid);
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return kNothingToRead;
    RECT frame {};
    GetWindowRect(search.found, &frame);
    std::wstring text;
    for (HWND child : DirectChildren(search.found))
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && !TextOf(child).empty())
            text += TextOf(child);
    std::printf("{\"kind\": \"dialog\", \"title\": %s, \"text\": %s, \"rect\": %s, \"foreground\": %s}\n",
        Json(TextOf(search.found)).c_str(), Json(text).c_str(), Json(frame).c_str(),
        GetForegroundWindow() == search.found ? "true" : "false");
    for (HWND child : DirectChildren(search.found))
        if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0 && IsWindowVisible(child))
            std::printf("%s\n", ControlLine(child).c_str());
    return 0;
}

// The open pop-up menu (a right-click's): its window's rectangle. Its items
// are not read: Wine keeps a menu from any process but its own.
int PrintMenu()
{
    HWND menu = nullptr;
    do
        menu = FindWindowExW(nullptr, menu, L"#32768", nullptr);
    while (menu && !IsWindowVisible(menu));
    if (!menu)
        return kNothingToRead;
    RECT frame {};
    GetWindowRect(menu, &frame);
    std::printf("{\"kind\": \"menu\", \"rect\": %s}\n", Json(frame).c_str());
    return 0;
}

// A list view's rows, read as another program must read them: the item
// record and its text buffer live in the list's own process.
int PrintListRows(HWND window)
{
    for (HWND control : DirectChildren(window)) {
        if (_wcsicmp(ClassOf(control).c_str(), WC_LISTVIEWW) != 0)
            continue;
        DWORD pid = 0;
        GetWindowThreadProcessId(control, &pid);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (!process)
            return 1;
        constexpr int kChars = 256;
        auto* remote = static_cast<char*>(
            VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
        // A row's rectangle is asked for in the item record's place, used by
        // one message at a time.
        auto* remoteRect = reinterpret_cast<RECT*>(remote);
        const HWND header = reinterpret_cast<HWND>(SendMessageW(control, LVM_GETHEADER, 0, 0));
        const int columns = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        const int rows = int(SendMessageW(control, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < rows && row < 50; ++row) {
            std::string line = "{\"kind\": \"row\", \"cells\": [";
            for (int column = 0; column < columns; ++column) {
                LVITEMW item {};
                item.iSubItem = column;
                item.cchTextMax = kChars;
                item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
                WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
                SendMessageW(control, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote));
                wchar_t text[kChars] {};
                ReadProcessMemory(process, remote + sizeof(LVITEMW), text, sizeof text, nullptr);
                text[kChars - 1] = L'\0';
                line += (column ? ", " : "") + Json(text);
            }
            RECT rect { LVIR_BOUNDS, 0, 0, 0 };
            WriteProcessMemory(process, remoteRect, &rect, sizeof rect, nullptr);
            SendMessageW(control, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remoteRect));
            ReadProcessMemory(process, remoteRect, &rect, sizeof rect, nullptr);
            MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&rect), 2);
            const auto state = UINT(SendMessageW(control, LVM_GETITEMSTATE, row, LVIS_SELECTED | LVIS_FOCUSED));
            std::printf("%s], \"rect\": %s, \"selected\": %s, \"focused\": %s}\n", line.c_str(), Json(rect).c_str(),
                (state & LVIS_SELECTED) ? "true" : "false", (state & LVIS_FOCUSED) ? "true" : "false");
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
        CloseHandle(process);
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what != L"window" && what != L"dialog" && what != L"record" && what != L"record-dialog"
        && what != L"menu" && what != L"settings") {
        std::fprintf(stderr, "usage: probe window|dialog|record|record-dialog|menu|settings\n");
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY); // UTF-8 bytes and \n as they are
    if (what == L"record") {
        const HWND record = FindWindowW(kWindowClass, kRecordTitle);
        if (!record)
            return kNothingToRead;
        const int result = PrintWindow(record) == 0 ? PrintListRows(record) : 1;
        std::fflush(stdout);
        return result;
    }
    if (what == L"menu") {
        const int result = PrintMenu();
        std::fflush(stdout);
        return result;
    }
    if (what == L"record-dialog") {
        const HWND record = FindWindowW(kWindowClass, kRecordTitle);
        if (!record)
            return kNothingToRead;
        const int result = PrintDialog(record);
        std::fflush(stdout);
        return result;
    }
    if (what == L"settings") {
        const HWND settings = FindWindowW(kWindowClass, kSettingsTitle);
        if (!settings)
            return kNothingToRead;
        const int result = PrintWindow(settings);
        std::fflush(stdout);
        return result;
    }
    const HWND counter = FindWindowW(kWindowClass, kTitle);
    if (!counter)
        return kNothingToRead;
    const int result = what == L"window" ? PrintWindow(counter) : PrintDialog(counter);
    std::fflush(stdout);
    return result;
}

#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

struct IAccPropServices;

namespace Trelvo_counter2::win32 {

// What a screen reader is told about a control beyond what the stock
// control says itself: a push button's fixed name while its face blinks, a
// value field's meaning with its text as the value. Kept by Windows'
// accessibility annotation service for the control's window, so the stock
// MSAA object of each control stays in charge of everything else. Where the
// service is missing, the controls keep their stock names.
//
// The service (and COM, on the window's thread) starts only when Start() is
// called, once the window's first frame is drawn: until then what is set is
// kept here and handed over then, so the first frame waits for none of it.
class AccessibleAnnotations {
public:
    AccessibleAnnotations() = default;
    ~AccessibleAnnotations();
    AccessibleAnnotations(const AccessibleAnnotations&) = delete;
    AccessibleAnnotations& operator=(const AccessibleAnnotations&) = delete;

    // KeyboardShortcut: the key that presses the control ("Alt+S"), read
    // with it.
    enum class Property { Name, Value, Description, KeyboardShortcut };
    void Put(HWND control, Property property, const std::wstring& text);
    // Before the control's window goes.
    void Forget(HWND control);

    void Start();
    bool Started() const { return started_; }

    // What the control has been given for `property` (tests).
    std::optional<std::wstring> Get(HWND control, Property property) const;

private:
    void HandOver(HWND control, Property property, const std::wstring& text);

    std::map<std::pair<HWND, Property>, std::wstring> given_;
    bool started_ = false;
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};

// An alert has appeared in the control (the focus-loss warning).
void AnnounceAlert(HWND control);

} // namespace Trelvo_counter2::win32

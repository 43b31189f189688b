#include "accessibility.h"

#include <initguid.h>
#include <oleacc.h>

namespace Trelvo_counter2::win32 {

AccessibleAnnotations::AccessibleAnnotations()
{
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(
            CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

AccessibleAnnotations::~AccessibleAnnotations()
{
    if (services_)
        services_->Release();
}

void AccessibleAnnotations::SetName(HWND control, const std::wstring& name)
{
    if (services_ && control)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
}

void AccessibleAnnotations::SetValue(HWND control, const std::wstring& value)
{
    if (services_ && control)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_VALUE, value.c_str());
}

void AccessibleAnnotations::SetDescription(HWND control, const std::wstring& description)
{
    if (services_ && control)
        services_->SetHwndPropStr(
            control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION, description.c_str());
}

void AccessibleAnnotations::SetKeyboardShortcut(HWND control, const std::wstring& keys)
{
    if (services_ && control)
        services_->SetHwndPropStr(
            control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_KEYBOARDSHORTCUT, keys.c_str());
}

void AccessibleAnnotations::Forget(HWND control)
{
    if (!services_ || !control)
        return;
    MSAAPROPID properties[] = { PROPID_ACC_NAME, PROPID_ACC_VALUE, PROPID_ACC_KEYBOARDSHORTCUT, PROPID_ACC_DESCRIPTION };
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 4);
}

void AnnounceAlert(HWND control)
{
    if (control)
        NotifyWinEvent(EVENT_SYSTEM_ALERT, control, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace Trelvo_counter2::win32

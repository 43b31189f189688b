/*
 * Keeps the accessible texts of controls in a map and mirrors them to the MSAA annotation service.
 * Put writes the map first, Start replays it into the service, and Forget clears both, so Get
 * answers from the map even where the service could not be created. Start and the destructor
 * belong on one thread, since COM is initialised per thread.
 */
#include "accessibility.h"

#include <initguid.h>
#include <oleacc.h>

namespace Trelvo_counter2::win32 {

namespace {

const MSAAPROPID& PropertyId(AccessibleAnnotations::Property property)
{
    switch (property) {
    case AccessibleAnnotations::Property::Name:
        return PROPID_ACC_NAME;
    case AccessibleAnnotations::Property::Value:
        return PROPID_ACC_VALUE;
    case AccessibleAnnotations::Property::Description:
        return PROPID_ACC_DESCRIPTION;
    case AccessibleAnnotations::Property::KeyboardShortcut:
        break;
    }
    return PROPID_ACC_KEYBOARDSHORTCUT;
}

} // namespace

AccessibleAnnotations::~AccessibleAnnotations()
{
    // Released before CoUninitialize, which may unload the in-process server behind the pointer.
    if (services_)
        services_->Release();
    if (comStarted_)
        CoUninitialize();
}

void AccessibleAnnotations::Start()
{
    if (started_)
        return;
    started_ = true;
    // S_FALSE, on a thread already initialised, also counts as success and needs its own
    // CoUninitialize; RPC_E_CHANGED_MODE must not be balanced.
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(
            CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
        services_ = static_cast<IAccPropServices*>(services);
    for (const auto& [key, text] : given_)
        HandOver(key.first, key.second, text);
}

void AccessibleAnnotations::Put(HWND control, Property property, const std::wstring& text)
{
    if (!control)
        return;
    // A later text for the same pair replaces the earlier, so Start hands over only the latest.
    given_[{ control, property }] = text;
    if (started_)
        HandOver(control, property, text);
}

void AccessibleAnnotations::HandOver(HWND control, Property property, const std::wstring& text)
{
    if (services_)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PropertyId(property), text.c_str());
}

std::optional<std::wstring> AccessibleAnnotations::Get(HWND control, Property property) const
{
    const auto found = given_.find({ control, property });
    if (found == given_.end())
        return std::nullopt;
    return found->second;
}

void AccessibleAnnotations::Forget(HWND control)
{
    if (!control)
        return;
    for (auto it = given_.begin(); it != given_.end();)
        it = it->first.first == control ? given_.erase(it) : std::next(it);
    if (!services_)
        return;
    // Must list every property PropertyId can return, with the count passed below matching.
    MSAAPROPID properties[] = { PROPID_ACC_NAME, PROPID_ACC_VALUE, PROPID_ACC_KEYBOARDSHORTCUT, PROPID_ACC_DESCRIPTION };
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 4);
}

void AnnounceAlert(HWND control)
{
    if (control)
        NotifyWinEvent(EVENT_SYSTEM_ALERT, control, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace Trelvo_counter2::win32

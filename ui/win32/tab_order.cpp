/*
 * Sorts the controls by tab index and gives their windows the same stacking order. The caller
 * keeps the last order applied, and an equal one ends the work before any window is touched.
 */
#include "tab_order.h"

#include "child_control.h"

#include <windows.h>

#include <algorithm>

namespace Trelvo_counter2::win32 {

std::vector<ChildControl*> InTabOrder(const std::vector<std::unique_ptr<ChildControl>>& controls)
{
    std::vector<ChildControl*> ordered;
    ordered.reserve(controls.size());
    for (const auto& control : controls)
        ordered.push_back(control.get());
    // The sort must be stable: a plain one could swap controls of equal index.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const ChildControl* a, const ChildControl* b) { return a->TabIndex() < b->TabIndex(); });
    return ordered;
}

void StackByTabIndex(const std::vector<std::unique_ptr<ChildControl>>& controls,
    std::vector<const ChildControl*>& stacked)
{
    const std::vector<ChildControl*> ordered = InTabOrder(controls);
    std::vector<const ChildControl*> wanted(ordered.begin(), ordered.end());
    if (wanted == stacked)
        return;
    HWND above = HWND_TOP;
    // The first window goes to the top and each next one right behind the one before: indexes 2,
    // 0, 1 are stacked 0, 1, 2. A control without a window leaves `above` alone, so the chain
    // holds.
    for (const ChildControl* control : wanted) {
        if (!control->Handle())
            continue;
        SetWindowPos(control->Handle(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        above = control->Handle();
    }
    stacked = std::move(wanted);
}

} // namespace Trelvo_counter2::win32

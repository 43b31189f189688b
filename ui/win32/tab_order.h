#pragma once

#include <memory>
#include <vector>

namespace Trelvo_counter2::win32 {

class ChildControl;

// Stacks the controls' windows in the order of their tab indexes, the order
// in which Tab (GetNextDlgTabItem) and the dialog manager go through them.
// Controls of equal index, or none, keep the order they were made in; those
// with none come last. `stacked` is the order the windows are stacked in now
// (at first the order they were made in) and becomes the new one: windows
// are moved only when the order changes, so a form whose tab indexes follow
// the order of making costs its first showing nothing.
void StackByTabIndex(const std::vector<std::unique_ptr<ChildControl>>& controls,
    std::vector<const ChildControl*>& stacked);

} // namespace Trelvo_counter2::win32

#pragma once

#include <memory>
#include <vector>

namespace Trelvo_counter2::win32 {

class ChildControl;

// The controls in the order of their tab indexes: controls of equal index,
// or none, keep the order they were made in; those with none come last.
std::vector<ChildControl*> InTabOrder(const std::vector<std::unique_ptr<ChildControl>>& controls);

// Stacks the controls' windows in the order of their tab indexes, the order
// in which Tab (GetNextDlgTabItem) and the dialog manager go through them.
// `stacked` is the order the windows are stacked in now
// and becomes the new one: windows are moved only when the order changes.
void StackByTabIndex(const std::vector<std::unique_ptr<ChildControl>>& controls,
    std::vector<const ChildControl*>& stacked);

} // namespace Trelvo_counter2::win32

#pragma once

#include "control_adapter.h"
#include "text_box.h"

namespace Trelvo_counter2::forms::qt {

// A one-line text box, with no context menu: undo, paste and the like serve
// nobody counting with the space bar, and an open menu would take the keys
// meant for counting.
// - A read-only box shows a value the program writes (the count): its text
//   narrows to fit whole after every write.
// - A box that Tab skips takes no focus from a click either.
class TextBoxAdapter final : public ControlAdapter<forms::TextBox, Trelvo_counter2::TextBox> {
public:
    explicit TextBoxAdapter(Trelvo_counter2::TextBox* box);

    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetTabStop(bool stop) override;
    void SetReadOnly(bool readOnly) override;
    void SetMaxLength(int length) override;
    void SetTextAlign(HorizontalAlignment alignment) override;
    void DisableInputMethod() override;
    void Announce(const std::string& message) override;
    void SetDescription(const std::string& description) override;
};

} // namespace Trelvo_counter2::forms::qt

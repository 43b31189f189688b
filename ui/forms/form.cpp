#include "form.h"

namespace Trelvo_counter2::forms {

Form::Form()
    : peer_(NewFormPeer(*this))
{
}

Form::~Form()
{
    Dispose();
}

void Form::Dispose()
{
    peer_.reset();
}

void MessageBox::Show(Form& owner, const std::string& text, const std::string& caption)
{
    owner.Peer().ShowMessage(text, caption);
}

} // namespace Trelvo_counter2::forms

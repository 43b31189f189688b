/*
 * Hands each call on to the window's platform peer, which a Form makes at construction and owns
 * until Dispose.
 */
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
    // Resetting an empty pointer does nothing, so the destructor may repeat a derived class's
    // call.
    peer_.reset();
}

void MessageBox::Show(Form& owner, const std::string& text, const std::string& caption)
{
    owner.Peer().ShowMessage(text, caption);
}

bool MessageBox::AskYesNo(Form& owner, const std::string& text, const std::string& caption)
{
    return owner.Peer().AskYesNo(text, caption);
}

std::optional<std::string> SaveFileDialog::Show(Form& owner, const SaveFileRequest& request)
{
    return owner.Peer().ChooseSaveFile(request);
}

} // namespace Trelvo_counter2::forms

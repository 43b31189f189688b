/*
 * Shows the shell's save dialog and returns the chosen path in UTF-8, or nullopt when the user
 * cancels or the dialog cannot be made, shown or read. COM is held on the thread for the length of
 * the call. The file types, name and options are set before the dialog is shown, since Show
 * returns only once it is closed.
 */
#include "save_file_dialog.h"

#include "com_ptr.h"
#include "wide_text.h"

#include <shlobj.h>
#include <shobjidl.h>

namespace Trelvo_counter2::win32 {

namespace {

// The dialog is a COM object of the window's thread, which may not have
// started COM yet.
class ComOnThisThread {
public:
    ComOnThisThread()
        : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    {
    }
    ~ComOnThisThread()
    {
        if (started_)
            CoUninitialize();
    }
    ComOnThisThread(const ComOnThisThread&) = delete;
    ComOnThisThread& operator=(const ComOnThisThread&) = delete;

private:
    bool started_;
};

// The documents folder, where the dialog starts unless the user saved
// somewhere else before.
void StartInDocuments(IFileSaveDialog& dialog)
{
    PWSTR documents = nullptr;
    // Without the folder the dialog still opens, just where it would by itself.
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents)))
        return;
    ComPtr<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(documents, nullptr, IID_IShellItem, folder.put_void())))
        dialog.SetDefaultFolder(folder.get());
    CoTaskMemFree(documents);
}

} // namespace

std::optional<std::string> ChooseSaveFile(HWND owner, const forms::SaveFileRequest& request)
{
    // Declared before the COM pointers so that it is destroyed after them: they must release their
    // objects before CoUninitialize runs.
    const ComOnThisThread com;
    ComPtr<IFileSaveDialog> dialog;
    if (FAILED(CoCreateInstance(
            CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileSaveDialog, dialog.put_void())))
        return std::nullopt;
    const std::wstring title = Widen(request.title);
    const std::wstring typeName = Widen(request.typeName);
    const std::wstring extension = Widen(request.extension);
    // The extension comes without its dot: "txt" gives "*.txt".
    const std::wstring pattern = L"*." + extension;
    const COMDLG_FILTERSPEC types[] = { { typeName.c_str(), pattern.c_str() } };
    dialog->SetFileTypes(1, types);
    dialog->SetDefaultExtension(extension.c_str());
    dialog->SetTitle(title.c_str());
    dialog->SetFileName(Widen(request.proposedName).c_str());
    FILEOPENDIALOGOPTIONS options = 0;
    // The dialog's default options are read first and added to, so that SetOptions does not clear
    // them.
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_NOREADONLYRETURN);
    StartInDocuments(*dialog.get());
    if (FAILED(dialog->Show(owner)))
        return std::nullopt; // cancelled, or no dialog to show
    ComPtr<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.put())))
        return std::nullopt;
    PWSTR path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::nullopt;
    // Narrow makes its own copy, so the shell's buffer can be freed before returning.
    std::string result = Narrow(path);
    CoTaskMemFree(path);
    return result;
}

} // namespace Trelvo_counter2::win32

#pragma once

namespace Trelvo_counter2 {

// Qt's own texts in the system's language: the buttons and labels of the
// save dialog and of a message box (保存, キャンセル under a Japanese
// locale). The program's own texts are Japanese already; Qt's would be
// English without this. Where the language has no translation installed
// (Debian's qt6-translations-l10n), Qt's English stays.
void InstallQtTranslations();

} // namespace Trelvo_counter2

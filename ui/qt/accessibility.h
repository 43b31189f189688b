#pragma once

class QString;
class QWidget;

namespace Trelvo_counter2 {

// What a screen reader learns of the window beyond Qt's defaults:
// - the window is a frame and the illustration an image;
// - a value field (a label marked with MarkValueField) is named by what it
//   shows, and its current text is read through the text interface, so the
//   clock ticking or a time changing raises no name change;
// - the focus warning (MarkWarning) is a notification, showing only while
//   its colours let it be seen.
// Installed once, before the window is built.
void InstallAccessibility();

void MarkValueField(QWidget* label);
void MarkWarning(QWidget* label);
// A drawing read as a chart: its name and its description.
void MarkChart(QWidget* surface);

// The focus warning has started, or ended: one event each, which a screen
// reader announces; the blinking in between raises none.
void AnnounceWarning(QWidget* label, bool started);

// Gives the control a new description and has the screen reader speak it
// at once, through a notification the control holds. Told even when the
// text is the same as before: a second workout starts with the same words.
void AnnounceDescription(QWidget* control, const QString& description);

} // namespace Trelvo_counter2

// The program file's resources, shared by the resource script and the code.
// Icon group 1 is the program file's own icon (the one a desktop shows for
// the .exe); it must stay the first icon group of the file.
#pragma once

#define TRELVO_PROGRAM_ICON 1
// The window's resource set (Trelvo_counter2.MainForm.resources):
#define TRELVO_WINDOW_ICON 2              // "$this.Icon"
#define TRELVO_ILLUSTRATION 3             // "pictureBox1.Image", 1824 x 2496
#define TRELVO_ILLUSTRATION_522X849 4     // the same, made for the box at up to 3x
#define TRELVO_ILLUSTRATION_174X283 5     // the same, made for the box at 1x

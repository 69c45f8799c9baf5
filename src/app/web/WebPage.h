#pragma once
// What the game asks of its page (library_page.js) and of the store's mirror (library_storage.js).

extern "C" {
// Opens an https address in a new tab, with no way back to the game's page.
void ms_page_open_url(const char* url);
// The Web Share sheet with the text, or the clipboard and a note saying whether it was copied.
void ms_page_share(const char* text);
void ms_page_leave_full_screen();
int ms_page_online();
// A line on screen for a few seconds (sticky: until tapped away).
void ms_page_note(const char* text, int sticky);
// The on-screen controls as the mission shows them: hidden unless `live`; the buttons' rectangles
// and the stick in CSS pixels from the top left; the stick only while `stickShown`.
void ms_page_controls(int live, const float* fire, const float* reload, const float* pause, int stickShown,
                      float stickX, float stickY, float knobX, float knobY, float stickRadius, int firing);
// How long the last frame's step and drawing took, for the page's figures.
void ms_page_frame_times(double stepMs, double drawMs);
// The renderer draws into the canvas from now on.
void ms_page_renderer_ready();
// The autoplay or the measure the page ran instead of the game is over, with its exit status.
void ms_page_autoplay_done(int status);
// Writes what the frames so far changed in the data folder to IndexedDB.
void ms_storage_save();
}

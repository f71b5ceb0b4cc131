#pragma once
// The page's side of the web backend: functions written in JavaScript (WebBridge.js, linked
// as an Emscripten library) that the C++ side calls. Strings are UTF-8; a returned string is
// malloc'd and the caller frees it.

#include <cstddef>
#include <cstdint>

extern "C" {

// --- local storage -------------------------------------------------------------------------
// Texts go as bytes with a length (generalized UTF-8 of the page's strings), so that NUL and
// unpaired surrogates survive the way.
/// The text stored under `key` (its length in *length), or null: with *status 0 when there is
/// none, 1 when it is longer than `maxBytes` (then it is not copied out), 2 when storage
/// cannot be read (then nothing is known of what it holds).
char* weave_storage_read(const char* key, size_t maxBytes, size_t* length, int* status);
/// 0 when stored, 1 when the quota is full, 2 when storage is unavailable.
int weave_storage_write(const char* key, const char* text, size_t length);
/// Moves what `key` holds to the next key of `base`, `base`.1, … (the copy read back before the
/// original goes) and returns that key; null with *status as for a write when it could not.
char* weave_storage_set_aside(const char* key, const char* base, int* status);
/// Stores `text` under the next key of `base`, `base`.1, … (none when it equals the newest
/// copy) and returns that key; null with *status as for a write when nothing could be stored.
char* weave_storage_put_aside(const char* base, const char* text, size_t length, int* status);

// --- one tab at a time ----------------------------------------------------------------------
/// Tells the page's tab lock (index.html) whom to call when another tab takes the game over:
/// weave_tab_moved(save), exported by the app.
void weave_tab_attach(void);

// --- platform services ---------------------------------------------------------------------
/// Milliseconds since 1970 UTC and the local zone's offset from UTC in minutes (east positive).
void weave_clock(double* utcMilliseconds, double* offsetMinutes);
/// Opens an address in a new tab with no link back to the game.
void weave_open_url(const char* url);
/// Keeps 8-bit RGBA pixels, rows top first, as a PNG the page encodes, under `path`
/// (replacing an earlier one); 0 when the page cannot.
int weave_keep_screenshot(const char* path, int width, int height, const uint8_t* rgba);
/// Whether the page keeps a screenshot under `path`.
int weave_has_screenshot(const char* path);
/// Hands text, address and the screenshot kept under `filePath` (if any) to the Web Share
/// API; where the browser cannot share (or cannot share files), copies the text and address
/// to the clipboard and downloads the picture instead.
void weave_share(const char* title, const char* text, const char* url, const char* filePath);

// --- page ----------------------------------------------------------------------------------
/// Sound starts only after a user gesture: resumes the sound's audio context on the next one
/// (WebAudio.js, with the sound device).
void weave_audio_unlock_on_gesture();
/// Suspends or resumes the sound's audio context (the page hidden or shown again).
void weave_audio_suspend(bool suspended);
/// Calls fn(arg) from a task of its own after `ms` milliseconds.
void weave_page_later(void (*fn)(void*), void* arg, int ms);
/// The page's safe-area insets in CSS pixels (all 0 where the page gives none).
void weave_safe_area(double* left, double* top, double* right, double* bottom);
/// The first frame was drawn: the page drops its loading indicator.
void weave_page_first_frame();
/// How far the start has come, 0..1: the page's loading bar.
void weave_page_progress(double fraction);
/// Something the game cannot run without failed: the page shows `message`.
void weave_page_fatal(const char* message);

// --- phone features ------------------------------------------------------------------------
/// Whether the browser has the Vibration API on a touch screen (a phone, a tablet).
bool weave_can_vibrate();
void weave_vibrate(int milliseconds);
/// Whether the browser reports prefers-reduced-motion: reduce.
bool weave_prefers_reduced_motion();
/// Whether the browser offered to install the game and the offer is not spent yet.
bool weave_install_offered();
/// Shows the browser's install prompt; the offer is spent whatever the answer.
void weave_install_prompt();
/// Whether the page has a privacy panel to open again (window.weavePrivacy, which the ad
/// client sets up where the site's ads ask for consent).
bool weave_privacy_offered();
void weave_privacy_open();
/// Holds the screen awake (true) or lets it sleep; nothing where the Wake Lock API is missing.
void weave_wake_lock(bool awake);
/// From now on the back gesture and button call weave_back() (which the game exports) and
/// leave the page only when it answers 1.
void weave_back_attach();
}

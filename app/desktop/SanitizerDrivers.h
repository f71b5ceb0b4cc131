#pragma once

/// In sanitizer builds, loads the GL driver's libraries so that they stay mapped until the
/// process ends (see SanitizerDrivers.cpp); elsewhere it does nothing. Call before the window
/// opens.
void keepGlDriverLoaded();

#pragma once
// One game per data folder, for every command that plays on one (`weave play`, `weave sim
// --data-dir`): the folder's lock taken before the store is read, and what writes killed
// half-way left behind removed while it is held.

#include <string>

#include "engine/platform/DataFolderLock.h"

/// Takes the lock on `dataDir` for `program` ("weave play"). When another game holds it, says
/// so in one line and returns false; a folder that cannot be locked is played anyway, with a
/// warning.
bool takeDataFolder(weave::DataFolderLock& lock, const std::string& dataDir, const char* program);

#pragma once

#include "core/Category.h"

class CleanerStore;

namespace Cli {

// Runs the store's scan of one category and waits for it on the event loop, as the app would.
void scanAndWait(CleanerStore &store, Category category);

} // namespace Cli

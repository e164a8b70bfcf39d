#pragma once

#include "platform/resources.h"

// The dialog templates and string table of the application.
const ResourceTable& WakefinResources();

#pragma once

// The program's resources, as the platform layer takes them.

#include "platform/resource_loader.h"

// The dialog templates and string table of the application.
const ResourceTable& WakefinResources();

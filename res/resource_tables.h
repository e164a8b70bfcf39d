#pragma once

#include "platform/resource_loader.h"

// The dialog templates and string table of the application.
const ResourceTable& WakefinResources();

#include "tests/support/live_dialog.h"

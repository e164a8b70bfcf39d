# the browser tests (filled below)

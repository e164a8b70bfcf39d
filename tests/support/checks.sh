# The checks of a test script, sourced by it: each says "ok" or "FAIL" with
# what the command printed, and `finish` ends the script with the count.
check_output=$(mktemp)
failures=0
passes=0
check() { # name, command...
    local name=$1
    shift
    if "$@" >"$check_output" 2>&1; then
        echo "ok   $name"
        passes=$((passes + 1))
    else
        echo "FAIL $name"
        sed 's/^/     /' "$check_output"
        failures=$((failures + 1))
    fi
}
finish() {
    rm -f "$check_output"
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
    exit
}

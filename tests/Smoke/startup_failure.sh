#!/usr/bin/env bash
# Without a usable window the game stops at once with a clear error line on
# the engine's logger and a non-zero exit code, instead of running on a dead window.
set -uo pipefail
game="$1"

expect_clean_failure() {
    local description="$1" expected="$2"
    shift 2
    local output status
    output="$(timeout 30 "$@" "$game" 2>&1)"
    status=$?
    if (( status == 0 || status == 124 )); then
        echo "$description: expected a quick non-zero exit, got $status" >&2
        echo "$output" >&2
        return 1
    fi
    if ! grep -q "Vantor: $expected" <<<"$output"; then
        echo "$description: missing the line \"$expected\"" >&2
        echo "$output" >&2
        return 1
    fi
    echo "$description: exit $status with \"$expected\""
}

failed=0
expect_clean_failure "no display" "Could not initialise GLFW" env -u DISPLAY || failed=1
expect_clean_failure "no 4.3 context" "Could not create a window with an OpenGL 4.3 core context" \
    env MESA_GL_VERSION_OVERRIDE=3.3 MESA_GLSL_VERSION_OVERRIDE=330 || failed=1
exit "$failed"

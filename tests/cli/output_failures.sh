#!/usr/bin/env bash
# globturn-table when its standard output cannot take the table: a full disk is an error with
# its reason; a reader that stops early (| head) ends it quietly by the usual SIGPIPE.
# Usage: output_failures.sh GLOBTURN_TABLE
set -uo pipefail
table=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for arguments in "" "--help"; do
    # shellcheck disable=SC2086
    "$table" $arguments >/dev/full 2>"$err"
    status=$?
    [ "$status" = 1 ] || fail "'$arguments' >/dev/full: exit status $status"
    [ "$(cat "$err")" = "globturn-table: cannot write the table: No space left on device" ] ||
        fail "'$arguments' >/dev/full: standard error '$(cat "$err")'"
done

# A long table into a reader that takes one line: ended by SIGPIPE (128 + 13), nothing said.
first=$("$table" --increment 0.0005 2>"$err" | head -n 1)
status=${PIPESTATUS[0]}
[ "$first" = "Incremental Sphere Turning Data" ] || fail "| head: first line '$first'"
[ "$status" = 141 ] || fail "| head: exit status $status, not 141 (SIGPIPE)"
[ ! -s "$err" ] || fail "| head: standard error '$(cat "$err")'"
echo "output failures: 3 passed"

#!/usr/bin/env bash
# Whether a module the program loads finds every symbol it takes from the program: the dynamic
# loader binds the module, put in before the program, against the program's exports without running
# either. The same module in front of a program that exports nothing must miss symbols, or the check
# would pass for a module that takes nothing (or for a loader that checks nothing).
set -euo pipefail
program=$1
module=$2
loader=$(readelf -l "$program" | sed -n 's/.*interpreter: \(.*\)]$/\1/p')
bare=$(mktemp -d /tmp/module-links.XXXXXX)
trap 'rm -rf "$bare"' EXIT
# LD_PRELOAD splits its list at spaces: the module is named through a link whose path has none.
ln -s "$module" "$bare/module.so"
missing() {
    LD_TRACE_LOADED_OBJECTS=1 LD_WARN=yes LD_BIND_NOW=yes LD_PRELOAD="$bare/module.so" "$loader" "$1" 2>&1 |
        grep 'undefined symbol' || true
}
unresolved=$(missing "$program")
if [ -n "$unresolved" ]; then
    echo "$module takes symbols the program does not export:"
    echo "$unresolved"
    exit 1
fi
printf 'int main() { return 0; }\n' > "$bare/none.c"
cc -o "$bare/none" "$bare/none.c"
if [ -z "$(missing "$bare/none")" ]; then
    echo "the check found nothing missing before a program without exports"
    exit 1
fi
echo "all symbols of $module found in $program"

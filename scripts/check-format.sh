#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as Debian's clang-format writes it with
# the project's .clang-format, and names the files; `scripts/check-format.sh --fix`
# rewrites them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
unformatted=()
for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "not formatted (scripts/check-format.sh --fix rewrites them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "formatting: ${#files[@]} files as clang-format writes them"
